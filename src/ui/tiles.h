#pragma once

// The cell tiles: 17 squares of 18 × 18. Image 0 is black and never drawn; images 1 to 8 are
// the plain set for palette displays, 9 to 16 the bevelled full-colour set. Within each set the
// tile for value t (1 to 7 the figures, 8 a vanishing row) is image t + base − 1.

#include "ui/image_list.h"

namespace zorblet {

inline constexpr int TileSize = 18;
inline constexpr int TileCount = 17;
inline constexpr int PlainTileBase = 1;
inline constexpr int FullColourTileBase = 9;

// The face colour of an image of the tile list.
QColor TileColour(int index);

TImageList MakeTileList();

} // namespace zorblet
