// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/key_barrier.h"

#include <QKeyEvent>

namespace zorblet {

TPhysicalKey PhysicalKeyOf(const QKeyEvent &event)
{
    if (event.nativeScanCode() != 0)
        return (TPhysicalKey{1} << 32) | event.nativeScanCode();
    return static_cast<TPhysicalKey>(static_cast<std::uint32_t>(event.key()));
}

void TKeysDown::Track(const QEvent &event)
{
    if (event.type() == QEvent::KeyPress) {
        m_keys.insert(PhysicalKeyOf(static_cast<const QKeyEvent &>(event)));
    } else if (event.type() == QEvent::KeyRelease) {
        const auto &key = static_cast<const QKeyEvent &>(event);
        if (!key.isAutoRepeat())
            m_keys.erase(PhysicalKeyOf(key));
    }
}

TKeyBarrier::TKeyBarrier()
{
    m_settle.SetEnabled(false);
    m_settle.SetOnTimer([this] { m_settle.SetEnabled(false); });
}

void TKeyBarrier::Raise(const TPhysicalKeys &held, int settleMs)
{
    m_ignored = held;
    m_settle.SetEnabled(false);
    if (settleMs > 0) {
        m_settle.SetInterval(settleMs);
        m_settle.SetEnabled(true);
    }
}

bool TKeyBarrier::Blocks(QEvent &event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto &keyEvent = static_cast<const QKeyEvent &>(event);
    const TPhysicalKey key = PhysicalKeyOf(keyEvent);
    bool ignored = m_ignored.count(key) != 0;
    // A held key comes back only as its auto-repeat. A new press of a key being ignored means
    // that its release was lost on the way (one that came while a dialog was opening, or just
    // after one closed, goes to no window of the program): it is a press like any other.
    if (ignored && type != QEvent::KeyRelease && !keyEvent.isAutoRepeat() && !Settling()) {
        if (type == QEvent::KeyPress)
            m_ignored.erase(key);
        ignored = false;
    }
    switch (type) {
    case QEvent::ShortcutOverride:
        if (!ignored && !Settling())
            return false;
        event.accept();
        return true;
    case QEvent::KeyPress:
        if (!ignored && !Settling())
            return false;
        m_ignored.insert(key);
        return true;
    default:
        if (!ignored)
            return false;
        if (!keyEvent.isAutoRepeat())
            m_ignored.erase(key);
        return true;
    }
}

} // namespace zorblet
