// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/stat_glass.h"

#include "model/records.h"

#include <algorithm>

namespace zorblet {

TStatGlass &TStatGlass::Assign(const TStatGlass &source)
{
    if (&source == this)
        return *this;
    SetSize(source.Width, source.Height);
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i].SetValue(source.m_cells[i].Value());
    Groups.Assign(source.Groups);
    return *this;
}

void TStatGlass::SetSize(int width, int height)
{
    FreeCells();
    if (width <= 0 || height <= 0)
        return;
    Width = width;
    Height = height;
    m_cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), {});
}

void TStatGlass::FreeCells()
{
    m_cells.clear();
    m_cells.shrink_to_fit();
    Width = 0;
    Height = 0;
}

void TStatGlass::SetCell(int column, int row, int value)
{
    if (column < 0 || column >= Width || row < 0 || row >= Height)
        return;
    m_cells[Index(column, row)].SetValue(value);
}

void TStatGlass::PutFigure(const TFig &figure)
{
    for (const TFigPoint &point : figure.Points)
        SetCell(figure.X + point.X, figure.Y + point.Y, point.Cell.Value());
}

bool TStatGlass::StepFigure(TFig &figure)
{
    figure.MoveBy(0, 1);
    if (Fits(figure))
        return false;
    figure.MoveBack();
    PutFigure(figure);
    return true;
}

int TStatGlass::DropFigure(TFig &figure, bool deep) const
{
    const int startY = figure.Y;
    if (!deep) {
        // Ends as soon as a cell meets something: the floor blocks every figure with cells.
        for (;;) {
            figure.MoveBy(0, 1);
            if (!Fits(figure)) {
                figure.MoveBack();
                break;
            }
        }
        return figure.Y - startY;
    }

    if (startY >= Height)
        return 0;
    // Search upward from below the floor. Positions where even the lowest cell is above the top
    // row cannot fit, so the search need not go higher than that (a figure far above the glass
    // would otherwise make it long).
    int lowestOffset = 0;
    for (const TFigPoint &point : figure.Points)
        lowestOffset = std::max(lowestOffset, point.Y);
    const int highestUseful = std::max(startY, -lowestOffset);
    const int startX = figure.X;
    figure.MoveTo(startX, Height);
    while (figure.Y > highestUseful && !Fits(figure))
        figure.MoveBy(0, -1);
    if (figure.Y != startY && !Fits(figure))
        figure.MoveTo(startX, startY);
    return figure.Y - startY;
}

void TStatGlass::RotateFigure(TFig &figure, int quarterTurns) const
{
    // A turn changes only the orientation and the cell offsets, so undoing it by the opposite
    // turn restores the figure exactly, looks and marks included.
    const std::int32_t state = figure.State;
    const int applied = figure.Rotate(quarterTurns);
    if (Fits(figure))
        return;
    TurnPoints(figure.Points, 4 - applied);
    figure.State = state;
}

void TStatGlass::MoveFigure(TFig &figure, int dx, int dy, bool slide) const
{
    figure.MoveBy(dx, dy);
    if (Fits(figure))
        return;
    figure.MoveBack();
    if (!slide)
        return;
    figure.MoveBy(dx, dy != 0 ? dy : 1);
    if (!Fits(figure))
        figure.MoveBack();
}

int TStatGlass::FindFullRow(int firstRow) const
{
    for (int row = std::max(firstRow, 0); row < Height; ++row) {
        bool full = true;
        for (int column = 0; column < Width && full; ++column)
            full = m_cells[Index(column, row)].Value() != 0;
        if (full)
            return row;
    }
    return -1;
}

void TStatGlass::RemoveRow(int row)
{
    if (row < 0 || row >= Height)
        return;
    const auto rowBegin = [this](int k) {
        return m_cells.begin() + static_cast<std::ptrdiff_t>(Index(0, k));
    };
    // Both words move: a marked row stays marked as it comes down.
    for (int k = row; k >= 1; --k)
        std::copy(rowBegin(k - 1), rowBegin(k - 1) + Width, rowBegin(k));
    for (int column = 0; column < Width; ++column)
        m_cells[Index(column, 0)].SetValue(0);
}

bool TStatGlass::FindLooseGroups()
{
    if (m_cells.empty())
        return false;
    Groups.Clear();

    // One scan, row by row, labelling each filled cell with the group of its upper or left
    // neighbour; label k names group k - 1. When both neighbours carry different groups, the
    // upper group moves into the left one and is left empty, to be dropped at the end.
    std::vector<int> previous(static_cast<std::size_t>(Width), 0);
    std::vector<int> current(static_cast<std::size_t>(Width), 0);
    for (int row = 0; row < Height; ++row) {
        for (int column = 0; column < Width; ++column) {
            const auto l = static_cast<std::size_t>(column);
            current[l] = 0;
            if (GetCell(column, row) == 0)
                continue;
            const int up = previous[l];
            const int left = column > 0 ? current[l - 1] : 0;
            const tagPOINT cell{column, row};
            if (left == 0 && up == 0) {
                Groups.AddNew().Points.AddPoint(cell);
                current[l] = Groups.Count();
            }
            if (left != 0) {
                current[l] = left;
                Groups.Items(left - 1).Points.AddPoint(cell);
            }
            if (up != 0 && up != left) {
                if (current[l] != 0) {
                    const int into = current[l];
                    TPoints &target = Groups.Items(into - 1).Points;
                    TPoints &source = Groups.Items(up - 1).Points;
                    for (const TFigPoint &point : source)
                        target.AddPoint(point);
                    source.Clear();
                    std::replace(previous.begin(), previous.end(), up, into);
                    std::replace(current.begin(), current.begin() + column, up, into);
                } else {
                    current[l] = up;
                    Groups.Items(up - 1).Points.AddPoint(cell);
                }
            }
        }
        std::swap(previous, current);
    }

    // Keep only the groups that still have cells and do not rest on the bottom row.
    for (int i = 0; i < Groups.Count();) {
        const TPoints &points = Groups.Items(i).Points;
        const bool onFloor = std::any_of(points.begin(), points.end(), [this](const TFigPoint &p) {
            return p.Y == Height - 1;
        });
        if (points.Count() == 0 || onFloor)
            Groups.Delete(i);
        else
            ++i;
    }
    return Groups.Count() > 0;
}

void TStatGlass::DropLooseGroups()
{
    if (Groups.Count() == 0)
        return;
    // Groups lower in the glass come later in the list, so walking it backwards lets each group
    // settle on the ones beneath; further passes catch groups that could fall only after others.
    bool moved = true;
    while (moved) {
        moved = false;
        for (int i = Groups.Count() - 1; i >= 0; --i) {
            TFig &group = Groups.Items(i);
            for (TFigPoint &point : group.Points) {
                const int column = group.X + point.X;
                const int row = group.Y + point.Y;
                point.Cell.SetValue(GetCell(column, row));
                SetCell(column, row, 0);
            }
            if (DropFigure(group, false) > 0)
                moved = true;
            PutFigure(group);
        }
    }
}

void TStatGlass::Save(TStream &stream, int version) const
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TStatGlass", true))
        return;
    WriteInt32(stream, Width);
    WriteInt32(stream, Height);
    for (const TGlassCell &cell : m_cells)
        WriteInt32(stream, cell.Value());
}

void TStatGlass::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TStatGlass", false))
        return;
    FreeCells();
    const int width = ReadInt32In(stream, 1, MaxGlassWidth, "glass width out of range");
    const int height = ReadInt32In(stream, 1, MaxGlassHeight, "glass height out of range");
    Expect(Remaining(stream) >= std::int64_t{4} * width * height, "glass grid cut short");
    SetSize(width, height);
    for (TGlassCell &cell : m_cells)
        cell.SetValue(ReadInt32In(stream, 0, MaxCellValue, "cell value out of range"));
}

} // namespace zorblet
