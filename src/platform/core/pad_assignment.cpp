// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/pad_assignment.h"

#include "platform/core/settings.h"

namespace zorblet {

namespace {

// Maps connected pads to players and keeps that choice in the settings store, one integer per
// player under these names, which Load and Store index alike.
const std::array<std::string, 2> ValueNames = {"Player1", "Player2"};

} // namespace

int TPadAssignment::PlayerOf(int slot, int playerCount) const
{
    if (slot < 0)
        return -1;
    // Comes before the pads are looked at, so slot 5 steers the player even when Pads[0] is None.
    if (playerCount == 1)
        return 0;
    for (int player = 0; player < playerCount && player < 2; ++player) {
        const TPlayerPad pad = Pads[static_cast<std::size_t>(player)];
        // None has the value 2, so without the first test a third pad, in slot 2, would steer a
        // player who keeps to the keyboard.
        if (pad != TPlayerPad::None && static_cast<int>(pad) == slot)
            return player;
    }
    return -1;
}

bool TPadAssignment::Valid() const
{
    // Both players may have None; only a shared real pad is refused.
    return Pads[0] == TPlayerPad::None || Pads[0] != Pads[1];
}

TPadAssignment TPadAssignment::Load(TSettingsStore &store)
{
    TPadAssignment assignment;
    for (std::size_t player = 0; player < 2; ++player) {
        if (const auto value = ReadIntInRange(store,
                                              GamepadsKeyPath,
                                              ValueNames[player],
                                              static_cast<int>(TPlayerPad::First),
                                              static_cast<int>(TPlayerPad::None)))
            assignment.Pads[player] = static_cast<TPlayerPad>(*value);
    }
    // Defaults can clash with stored values: if Player1 is missing and Player2 is 0, both get
    // First, and the default pair is returned.
    return assignment.Valid() ? assignment : TPadAssignment{};
}

bool TPadAssignment::Store(TSettingsStore &store) const
{
    bool stored = true;
    // WriteInt stands left of &&, so the second value is still written after the first is refused.
    for (std::size_t player = 0; player < 2; ++player)
        stored = store.WriteInt(GamepadsKeyPath,
                                ValueNames[player],
                                static_cast<std::int32_t>(Pads[player]))
                 && stored;
    return stored;
}

} // namespace zorblet
