// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Glasses and figures written as pictures, one string a row: '.' is empty, a digit or a letter
// is a tile ('8' a vanishing cell, 'a' = 10 and so on). Rows not given are empty.

#include "model/figlass.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace zorblet::test {

inline int TileOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return 10 + (c - 'a');
    return 0;
}

inline char CharOf(int tile)
{
    if (tile == 0)
        return '.';
    if (tile > 0 && tile < 10)
        return static_cast<char>('0' + tile);
    if (tile >= 10 && tile < 36)
        return static_cast<char>('a' + tile - 10);
    return '?';
}

// Fills the bottom rows of a glass with the picture; the last string is the bottom row.
inline void PaintBottom(TStatGlass &glass, const std::vector<std::string> &rows)
{
    const int first = glass.Height - static_cast<int>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            glass.SetCell(static_cast<int>(c), first + static_cast<int>(r), TileOf(rows[r][c]));
    }
}

// The glass rows from firstRow to the bottom as strings.
inline std::vector<std::string> Picture(const TStatGlass &glass, int firstRow = 0)
{
    std::vector<std::string> rows;
    for (int r = firstRow; r < glass.Height; ++r) {
        std::string line;
        for (int c = 0; c < glass.Width; ++c)
            line += CharOf(glass.GetCell(c, r));
        rows.push_back(line);
    }
    return rows;
}

// The cells of a figure as absolute (x, y) positions, in list order.
inline std::vector<tagPOINT> CellsOf(const TFig &figure)
{
    std::vector<tagPOINT> cells;
    for (const TFigPoint &point : figure.Points)
        cells.push_back({figure.X + point.X, figure.Y + point.Y});
    return cells;
}

inline std::vector<tagPOINT> Offsets(const TStatFig &figure)
{
    std::vector<tagPOINT> cells;
    for (const TFigPoint &point : figure.Points)
        cells.push_back({point.X, point.Y});
    return cells;
}

} // namespace zorblet::test

namespace zorblet {
inline void PrintTo(const tagPOINT &p, std::ostream *os)
{
    *os << "(" << p.x << "," << p.y << ")";
}
} // namespace zorblet
