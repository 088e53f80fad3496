// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the glasses are drawn beyond the game itself: the outline of where the falling figure
// would land, and the set of tiles. Neither is part of a game or of any saved file.

#include <cstdint>

namespace zorblet {

enum class TTileSet : std::uint8_t {
    Standard,   // the game's own colours
    ColourBlind // colours that stay apart under the common colour-vision deficiencies, and a
                // mark per figure shape inside each tile
};

struct TViewSettings
{
    bool Ghost = false;
    TTileSet Tiles = TTileSet::Standard;

    friend bool operator==(const TViewSettings &, const TViewSettings &) = default;
};

} // namespace zorblet
