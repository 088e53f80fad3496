// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keys still held from what came before must not act on what comes next: a player who holds an
// arrow or Space when the game gives way to the menu or to the name dialog would otherwise move
// through the menu, press its buttons or type over the proposed name. Here are the keys that are
// down, and a barrier that lets no event of such a key through until it has been released.

#include "platform/core/timer.h"

#include <cstdint>
#include <set>

class QEvent;
class QKeyEvent;

namespace zorblet {

// A key of the keyboard by its place, whatever it types: the platform's code of the key where
// there is one (under X11 the keycode, the same on release as on press whatever the layout and
// the modifiers do), otherwise Qt's key.
using TPhysicalKey = std::uint64_t;
using TPhysicalKeys = std::set<TPhysicalKey>;
TPhysicalKey PhysicalKeyOf(const QKeyEvent &event);

// The keys that are down now, kept from every key event the program gets. The auto-repeat
// of a held key keeps it down; only its real release takes it away.
class TKeysDown
{
public:
    // Takes note of a key press or release; other events change nothing.
    void Track(const QEvent &event);
    // Forgets every key: keys released while the program did not have the keyboard never tell.
    void Clear() { m_keys.clear(); }
    const TPhysicalKeys &Keys() const { return m_keys; }

private:
    TPhysicalKeys m_keys;
};

// Ignores the keys that were down at one moment until each of them has been released: their
// auto-repeat and their release itself. A press that is not an auto-repeat ends the ignoring
// of its key, for the key must have been released unseen. Raised with a settling time, it also
// ignores every key pressed during that time, in the same way. Other keys go through.
class TKeyBarrier
{
public:
    TKeyBarrier();

    // From now on ignores the keys held, and those pressed in the next settleMs milliseconds
    // (on the timer engine that was current when the barrier was made). The keys ignored
    // before are forgotten: those still down are among the keys held.
    void Raise(const TPhysicalKeys &held, int settleMs = 0);
    // Whether the event must not reach the widgets: a press, release or shortcut override of
    // a key being ignored. The release of an ignored key ends its ignoring. A shortcut override
    // that is kept back is accepted, so that no shortcut acts on the key either.
    bool Blocks(QEvent &event);

    bool Settling() const { return m_settle.Enabled(); }
    const TPhysicalKeys &Ignored() const { return m_ignored; }

private:
    TPhysicalKeys m_ignored;
    // Runs only while the settling time lasts.
    TTimer m_settle;
};

} // namespace zorblet
