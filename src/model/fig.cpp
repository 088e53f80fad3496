// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/fig.h"

#include "model/figs.h"
#include "model/records.h"

#include <algorithm>

namespace zorblet {

// Holds the cells of a shape as offsets from an origin, turns and scores the shape, places it in a
// glass, and writes and reads its binary record. TPoints keeps the cells, TStatFig adds an
// orientation and a score table indexed by completed rows, and TFig adds a position to which the
// offsets are relative. SetCells has to come before SetScores, because it creates the table that
// SetScores fills. Copying goes through the Assign methods, which turn marks into tiles. Load
// reads the fields in the order in which Save writes them.
TPoints::TPoints(const TPoints &other)
{
    Assign(other);
}

int TPoints::IndexOf(std::int32_t x, std::int32_t y) const
{
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i].X == x && m_points[i].Y == y)
            return static_cast<int>(i);
    }
    return -1;
}

int TPoints::AddPoint(const TFigPoint &point)
{
    const int index = IndexOf(point.X, point.Y);
    if (index >= 0) {
        // SetValue leaves a mark in place unless the value is 0: a cell with Tile 2 and Mark 9
        // that is given 5 gets Tile 5 but still shows 9.
        Items(index).Cell.SetValue(point.Cell.Value());
        return index;
    }
    TFigPoint added{point.X, point.Y, {}};
    // Only the shown value is taken, so a point with Tile 2 and Mark 9 is stored with Tile 9 and
    // Mark 0.
    added.Cell.Tile = point.Cell.Value();
    m_points.push_back(added);
    return Count() - 1;
}

int TPoints::AddPoint(tagPOINT point)
{
    const int index = IndexOf(point.x, point.y);
    if (index >= 0)
        return index;
    m_points.push_back(TFigPoint{point.x, point.y, {}});
    return Count() - 1;
}

// Repeated positions collapse into one, so Count() can end up below points.size(): (0, 0), (0, 1),
// (0, 0) gives two cells.
void TPoints::SetPoints(std::span<const tagPOINT> points)
{
    m_points.clear();
    for (const tagPOINT &point : points)
        AddPoint(point);
}

TPoints &TPoints::Assign(const TPoints &source)
{
    // Without this branch clear() would empty the source before the loop below could read it.
    if (&source == this) {
        // Copying onto itself still turns marks into tiles, as any copy does.
        for (TFigPoint &point : m_points)
            point.Cell = TGlassCell{point.Cell.Value(), 0};
        return *this;
    }
    m_points.clear();
    m_points.reserve(source.m_points.size());
    for (const TFigPoint &point : source.m_points)
        AddPoint(point);
    return *this;
}

void TPoints::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_points.erase(m_points.begin() + index);
}

TStatFig::TStatFig(const TStatFig &source)
{
    Assign(source);
}

TStatFig &TStatFig::Assign(const TStatFig &source)
{
    // Scores are read from the source before anything changes, so that a self-assignment
    // rebuilds the table from the old entries.
    std::vector<std::int32_t> scores(static_cast<std::size_t>(source.Points.Count()) + 1);
    // ScoreFor gives 0 where the source has no table or a short one, so the copy gets a full table
    // in either case.
    for (std::size_t i = 0; i < scores.size(); ++i)
        scores[i] = source.ScoreFor(static_cast<int>(i));

    Kind = source.Kind;
    StateCount = source.StateCount;
    State = source.State;
    Points.Assign(source.Points);
    // Two source points that were moved onto one position merge in Points.Assign, and the table is
    // then cut to the smaller count.
    scores.resize(static_cast<std::size_t>(Points.Count()) + 1);
    Scores = std::move(scores);
    return *this;
}

void TStatFig::SetCells(std::span<const tagPOINT> cells)
{
    Points.SetPoints(cells);
    State = 0;
    // One entry for each row count from 0 up to the number of cells, so four cells give five
    // entries. Kind and StateCount are left alone.
    Scores = std::vector<std::int32_t>(static_cast<std::size_t>(Points.Count()) + 1, 0);
}

void TStatFig::SetScores(std::span<const int> scores)
{
    if (!Scores)
        return;
    // The smallest of the three limits the copy: five scores for a shape of two cells fill entries
    // 0 to 2, and the rest are dropped.
    const std::size_t count = std::min(
        {scores.size(), Scores->size(), static_cast<std::size_t>(Points.Count()) + 1});
    std::copy_n(scores.begin(), count, Scores->begin());
}

int TStatFig::ScoreFor(int rows) const
{
    if (!Scores || rows < 0 || rows > Points.Count())
        return 0;
    // Points is public and can grow after the table was made, so the cell count alone does not
    // bound the index.
    if (static_cast<std::size_t>(rows) >= Scores->size())
        return 0;
    return (*Scores)[static_cast<std::size_t>(rows)];
}

int TStatFig::Rotate(int quarterTurns)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 % 4 is -1,
    // adding 4 gives 3, and 3 % 4 stays 3.
    int q = ((quarterTurns % 4) + 4) % 4;
    // A shape whose orientations were never set (or came damaged from a file) does not turn:
    // there is no orientation to count it in.
    if (StateCount <= 1)
        return 0;
    if (StateCount == 2) {
        // A two-orientation shape flips between the same two positions whichever way it is
        // turned.
        if (q % 2 == 1)
            q = State != 0 ? 3 : 1;
        else
            q = 0;
    }
    // With two orientations, State 0 takes 1 turn to State 1, and State 1 takes 3 turns to (1 + 3)
    // % 2 = 0. Together that is a full circle, so the cells return exactly to where they were.
    State = (State + q) % StateCount;
    TurnPoints(Points, q);
    return q;
}

void TurnPoints(TPoints &points, int quarterTurns)
{
    const int q = ((quarterTurns % 4) + 4) % 4;
    for (TFigPoint &point : points) {
        // Each new coordinate comes from an old one, so both are read before either is
        // overwritten.
        const std::int32_t x = point.X;
        const std::int32_t y = point.Y;
        switch (q) {
        // Rows count downward, so (1, 0) going to (0, -1) moves from the right to the top; case 3
        // takes it back to (1, 0).
        case 1:
            point.X = y;
            point.Y = -x;
            break;
        case 2:
            point.X = -x;
            point.Y = -y;
            break;
        case 3:
            point.X = -y;
            point.Y = x;
            break;
        default:
            break;
        }
    }
}

TFig::TFig(const TFig &source)
    : TStatFig()
{
    Assign(source);
}

// Not virtual: called through a TStatFig reference, Assign copies the shape alone. The previous
// position comes along here, so MoveBack works on the copy as on the source.
TFig &TFig::Assign(const TFig &source)
{
    TStatFig::Assign(source);
    X = source.X;
    Y = source.Y;
    PrevX = source.PrevX;
    PrevY = source.PrevY;
    Reserved = source.Reserved;
    return *this;
}

void TFig::SetColor(int value)
{
    for (TFigPoint &point : Points)
        point.Cell.SetValue(value);
}

int TFig::Color() const
{
    // The first cell speaks for the whole figure, and a figure without cells has colour 0.
    return Points.Count() > 0 ? Points.Items(0).Cell.Value() : 0;
}

// Only the position before the latest move is kept: after two moves MoveBack undoes the second,
// and calling it again changes nothing.
void TFig::MoveBy(int dx, int dy)
{
    PrevX = X;
    PrevY = Y;
    X += dx;
    Y += dy;
}

void TFig::MoveTo(int x, int y)
{
    PrevX = X;
    PrevY = Y;
    X = x;
    Y = y;
}

void TFig::MoveBack()
{
    X = PrevX;
    Y = PrevY;
}

void TFigPoint::Save(TStream &stream, int version) const
{
    if (!VersionAccepted(version, 101, CurrentFormatVersion, "TStatFig", true))
        return;
    WriteInt32(stream, X);
    WriteInt32(stream, Y);
    WriteInt32(stream, Cell.Value());
}

void TFigPoint::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, 101, CurrentFormatVersion, "TStatFig", false))
        return;
    X = ReadInt32In(stream, -MaxCellOffset, MaxCellOffset, "cell offset out of range");
    Y = ReadInt32In(stream, -MaxCellOffset, MaxCellOffset, "cell offset out of range");
    Cell = TGlassCell{ReadInt32In(stream, 0, MaxCellValue, "cell value out of range"), 0};
}

void TStatFig::Save(TStream &stream, int version) const
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TStatFig", true))
        return;
    WriteInt32(stream, State);
    WriteInt32(stream, Kind);
    WriteInt32(stream, StateCount);
    WriteInt32(stream, Points.Count());
    for (int i = 0; i < Points.Count(); ++i) {
        const TFigPoint &point = Points.Items(i);
        WriteInt32(stream, ScoreFor(i));
        if (version == 100) {
            WriteInt32(stream, point.X);
            WriteInt32(stream, point.Y);
        } else {
            point.Save(stream, version);
        }
    }
}

void TStatFig::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TStatFig", false))
        return;
    // The header values stay in locals until they and the remaining length have been checked; the
    // members are first written after that.
    const std::int32_t state = ReadInt32(stream);
    const std::int32_t kind = ReadInt32In(stream, 0, CatalogueSize - 1, "unknown figure kind");
    const std::int32_t stateCount = ReadInt32(stream);
    Expect(stateCount == 1 || stateCount == 2 || stateCount == 4, "impossible orientation count");
    Expect(state >= 0 && state < stateCount, "orientation out of range");
    const int cells = ReadInt32In(stream, 0, MaxFigureCells, "impossible number of cells");
    // Points, X and Y take 4 bytes each; from format 101 on the cell value adds 4 more.
    const int entrySize = version == 100 ? 12 : 16;
    Expect(Remaining(stream) >= std::int64_t{cells} * entrySize, "figure cut short");

    State = state;
    Kind = kind;
    StateCount = stateCount;
    Points.Clear();
    std::vector<std::int32_t> scores(static_cast<std::size_t>(cells) + 1);
    for (int i = 0; i < cells; ++i) {
        scores[static_cast<std::size_t>(i)] = ReadInt32In(stream,
                                                          0,
                                                          MaxFigurePoints,
                                                          "figure points out of range");
        TFigPoint point;
        if (version == 100) {
            point.X = ReadInt32In(stream, -MaxCellOffset, MaxCellOffset, "cell offset out of range");
            point.Y = ReadInt32In(stream, -MaxCellOffset, MaxCellOffset, "cell offset out of range");
        } else {
            point.Load(stream, version);
        }
        // A position repeated in the record merges into one cell. The table then has entries to
        // spare, which ScoreFor does not reach because it stops at the cell count.
        Points.AddPoint(point);
    }
    // The file leaves out the points for completing as many rows as the figure has cells; they
    // come from the catalogue figure of the same kind.
    scores.back() = ObtainCatalogue().Items(kind).ScoreFor(cells);
    Scores = std::move(scores);
}

void TFig::Save(TStream &stream, int version) const
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TFig", true))
        return;
    // The qualified call runs the base version; a plain Save would call this override again
    // without end.
    TStatFig::Save(stream, version);
    WriteInt32(stream, X);
    WriteInt32(stream, Y);
    WriteInt32(stream, PrevX);
    WriteInt32(stream, PrevY);
    WriteInt32(stream, Reserved);
    // Format 100 stores no cell values, so the first cell's value stands for them all: a figure
    // with cells 2 and 3 comes back with 2 in both.
    if (version == 100)
        WriteInt32(stream, Color());
}

void TFig::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TFig", false))
        return;
    TStatFig::Load(stream, version);
    const auto position = [&stream] {
        return ReadInt32In(stream,
                           -MaxFigurePosition,
                           MaxFigurePosition,
                           "figure position out of range");
    };
    X = position();
    Y = position();
    PrevX = position();
    PrevY = position();
    Reserved = ReadInt32(stream);
    // This has to follow the base Load, since SetColor writes only to cells that are already
    // there.
    if (version == 100)
        SetColor(ReadInt32In(stream, 0, MaxCellValue, "figure colour out of range"));
}

} // namespace zorblet
