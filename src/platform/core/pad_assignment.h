// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which gamepad steers which player, as kept in the settings. The pads are counted in the
// order they were connected: the first pad, the second pad.

#include "platform/core/settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace zorblet {

// Where the assignment is kept, beside the game's other settings.
inline const std::string GamepadsKeyPath = RegistryKeyPath + "\\Gamepads";

// A player's pad: the first or the second one connected, or none (the player keeps to the
// keyboard).
enum class TPlayerPad : std::int32_t { First = 0, Second = 1, None = 2 };

struct TPadAssignment
{
    // Players 1 and 2 (the right glass and the left one).
    std::array<TPlayerPad, 2> Pads{TPlayerPad::First, TPlayerPad::Second};

    // The player the pad in this slot steers in a game of playerCount players, or -1. In a
    // one-player game every pad steers the one player, whichever player it is given to.
    int PlayerOf(int slot, int playerCount) const;
    // Two players given the same pad cannot both have it.
    bool Valid() const;
    bool operator==(const TPadAssignment &) const = default;

    // The assignment kept in the store; a value that is missing or out of range counts as its
    // default, and one that gives both players the same pad makes the whole default.
    static TPadAssignment Load(TSettingsStore &store);
    // False when the store refused a value.
    bool Store(TSettingsStore &store) const;
};

} // namespace zorblet
