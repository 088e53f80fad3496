// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The glass: a grid of cells with the rules for testing, moving, turning, dropping and fixing
// figures, removing full rows and letting loose groups fall. It knows nothing of time or score.

#include "model/figs.h"

#include <vector>

namespace zorblet {

class TStatGlass
{
public:
    TStatGlass() = default;
    TStatGlass(int width, int height) { SetSize(width, height); }
    TStatGlass(const TStatGlass &source) { Assign(source); }
    TStatGlass &operator=(const TStatGlass &source) { return Assign(source); }
    virtual ~TStatGlass() = default;

    // Copies size and cell values (marks arrive as tiles) and the loose groups.
    TStatGlass &Assign(const TStatGlass &source);
    void SetSize(int width, int height);
    void FreeCells();

    // Everything outside the grid reads as -1, so walls, floor and the space above the top
    // all block a figure.
    int GetCell(int column, int row) const
    {
        if (column < 0 || column >= Width || row < 0 || row >= Height)
            return -1;
        return m_cells[Index(column, row)].Value();
    }
    void SetCell(int column, int row, int value);

    // Direct access to both words of a cell inside the grid (row, then column).
    TGlassCell &Cells(int row, int column) { return m_cells[Index(column, row)]; }
    const TGlassCell &Cells(int row, int column) const { return m_cells[Index(column, row)]; }

    bool Fits(const TFig &figure) const
    {
        if (figure.Points.Count() == 0)
            return false;
        for (const TFigPoint &point : figure.Points) {
            if (GetCell(figure.X + point.X, figure.Y + point.Y) != 0)
                return false;
        }
        return true;
    }

    void PutFigure(const TFig &figure);
    // One row of fall; when the row below is blocked the figure is fixed into the grid and
    // true is returned.
    bool StepFigure(TFig &figure);
    // Returns the rows moved. A plain drop falls straight down; a deep drop takes the lowest
    // place in the column where the figure fits, even under an overhang.
    int DropFigure(TFig &figure, bool deep) const;
    void RotateFigure(TFig &figure, int quarterTurns) const;
    // With slide, a sideways step blocked in the figure's rows is tried once more a row lower.
    void MoveFigure(TFig &figure, int dx, int dy, bool slide) const;

    int FindFullRow(int firstRow) const;
    void RemoveRow(int row);
    bool FindLooseGroups();
    void DropLooseGroups();

    // The grid record: size, then every cell's value row by row. Loose groups are not kept.
    virtual void Load(TStream &stream, int version);
    virtual void Save(TStream &stream, int version) const;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    TFigs Groups;

private:
    std::size_t Index(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(Width)
               + static_cast<std::size_t>(column);
    }

    std::vector<TGlassCell> m_cells;
};

} // namespace zorblet
