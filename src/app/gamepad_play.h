// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pads in a game: each pad's buttons become its player's commands to the play session,
// with the game's own key repeat, so that a held direction or button acts like a held key.

#include "app/keys.h"
#include "platform/core/pad_assignment.h"
#include "platform/sdl/gamepads.h"

#include <array>
#include <memory>
#include <optional>

namespace zorblet {

class TPlaySession;
enum class TCommand : std::uint8_t;

// The command a pad's button gives the falling figure, or nothing for Start and Back.
std::optional<TCommand> CommandOfPadButton(TPadButton button);

class TGamepadPlay
{
public:
    explicit TGamepadPlay(TPlaySession &session);
    TGamepadPlay(const TGamepadPlay &) = delete;
    TGamepadPlay &operator=(const TGamepadPlay &) = delete;
    ~TGamepadPlay();

    void SetAssignment(const TPadAssignment &assignment) { m_assignment = assignment; }
    const TPadAssignment &Assignment() const { return m_assignment; }
    // How a held button of this player's pads repeats: as that player's held keys do. A button
    // held already keeps the repeat it went down with.
    void SetRepeat(int player, const TKeyRepeat &repeat);
    // The player the pad in this slot steers in the session's game, or -1: in a game against
    // the computer, the pad of either player steers the person.
    int PlayerOf(int slot) const;

    // A button of the pad in this slot went down or up during a game. Start pauses and
    // resumes, Back goes to the menu, the others steer the pad's player.
    void Button(int slot, TPadButton button, bool down);
    // Every held button of every pad steers nothing any more.
    void Release();
    // The pad in this slot is gone: what it held goes.
    void PadLost(int slot);

private:
    // The player whose pad this is, by the assignment, or -1. Its held buttons repeat as that
    // player's keys.
    int OwnerOf(int slot) const;
    // The player whose glass the pads of this player steer.
    int GlassOf(int player) const;
    // Each player's held buttons, repeated like held keys. A held button's code carries its
    // pad's slot as well as the command, so that two pads of one player hold apart.
    std::array<std::unique_ptr<TKeys>, MaxPlayers> m_repeat;
    TPlaySession &m_session;
    TPadAssignment m_assignment;
};

} // namespace zorblet
