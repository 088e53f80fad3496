// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The cell tiles: 25 squares of 18 × 18. Image 0 is black and never drawn; images 1 to 8 are
// the plain set for palette displays, 9 to 16 the bevelled full-colour set, 17 to 24 the
// bevelled colour-blind set. Within each set the tile for value t (1 to 7 the figures, 8 a
// vanishing row) is image t + base − 1. Image TileCount + i is the ghost outline drawn for
// tile image i, transparent but for its ring, so that an outline costs what a tile costs.

#include "ui/image_list.h"

#include <QRectF>

namespace zorblet {

inline constexpr int TileSize = 18;
inline constexpr int TileCount = 25;
inline constexpr int PlainTileBase = 1;
inline constexpr int FullColourTileBase = 9;
inline constexpr int ColourBlindTileBase = 17;
inline constexpr int GhostImageBase = TileCount;
inline constexpr int ImageCount = 2 * TileCount;
// Tile values of the seven figures and of a vanishing row.
inline constexpr int FigureTileCount = 7;
inline constexpr int VanishingTile = 8;

// The face colour of an image of the tile list.
QColor TileColour(int index);

TImageList MakeTileList();

// The mark inside a colour-blind tile: a pattern of 5 × 5 squares of 2 × 2 pixels, centred in
// the tile; bit 5 * row + column is set where the pattern is drawn. Every figure has its own.
inline constexpr int MarkGrid = 5;
inline constexpr int MarkSquare = 2;
inline constexpr int MarkOffset = (TileSize - MarkGrid * MarkSquare) / 2;
std::uint32_t TileMark(int tileValue);

// The logical rectangle whose edges fall on the nearest device pixel edges, so that it is
// filled crisply at any device pixel ratio.
QRectF DevicePixelRect(const QRectF &logical, qreal ratio);

// The colour of the outline showing where a figure with tile image `index` would land: a
// light tint of the face, bright enough to stand out on the dark glass whatever the face.
QColor GhostColour(int index);

} // namespace zorblet
