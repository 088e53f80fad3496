// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Cells and figures: the pieces that fall in a glass, and the loose groups it lets fall.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zorblet {

class TStream;

// A plain cell position (column, row).
struct tagPOINT
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const tagPOINT &, const tagPOINT &) = default;
};

// One cell of a figure or of a glass. Mark, when non-zero, is shown in place of Tile: the game
// marks a row that is about to vanish without losing the tiles underneath.
struct TGlassCell
{
    std::int32_t Tile = 0;
    std::int32_t Mark = 0;

    int Value() const { return Mark != 0 ? Mark : Tile; }

    // Storing 0 empties the cell completely; any other value replaces the tile and leaves a
    // mark in place.
    void SetValue(int value)
    {
        Tile = value;
        if (value == 0)
            Mark = 0;
    }
};

struct TFigPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    TGlassCell Cell;

    // Position and value of the cell, in the records of format 101 and later.
    void Save(TStream &stream, int version) const;
    void Load(TStream &stream, int version);
};

// The cells of a figure, each position at most once, in the order of first insertion.
class TPoints
{
public:
    TPoints() = default;
    TPoints(const TPoints &other);
    TPoints &operator=(const TPoints &other) { return Assign(other); }

    int Count() const { return static_cast<int>(m_points.size()); }
    TFigPoint &Items(int index) { return m_points[static_cast<std::size_t>(index)]; }
    const TFigPoint &Items(int index) const { return m_points[static_cast<std::size_t>(index)]; }

    // A position already present keeps its index; this overload then takes the new value.
    int AddPoint(const TFigPoint &point);
    // A position already present is left as it is; a new one gets an empty cell.
    int AddPoint(tagPOINT point);
    void SetPoints(std::span<const tagPOINT> points);
    // Copies positions and values; marks arrive as tiles.
    TPoints &Assign(const TPoints &source);
    void Delete(int index);
    void Clear() { m_points.clear(); }

    auto begin() { return m_points.begin(); }
    auto end() { return m_points.end(); }
    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

private:
    int IndexOf(std::int32_t x, std::int32_t y) const;

    std::vector<TFigPoint> m_points;
};

// A shape: its cells, its orientation and the points it scores for completing rows.
class TStatFig
{
public:
    TStatFig() = default;
    TStatFig(const TStatFig &source);
    TStatFig &operator=(const TStatFig &source) { return Assign(source); }
    virtual ~TStatFig() = default;

    // Copies the shape; each copied cell takes the source's value as its tile, without mark,
    // and the score table is rebuilt with one entry per row count the copy can complete.
    TStatFig &Assign(const TStatFig &source);

    void SetCells(std::span<const tagPOINT> cells);
    void SetScores(std::span<const int> scores);
    int ScoreFor(int rows) const;

    // Turns the cells about the origin by quarter turns: 1 counter-clockwise on screen, 3
    // clockwise. Returns the quarter turns actually applied (0 to 3), which a two-orientation
    // shape and a symmetric one reduce; turning by the complement undoes it exactly.
    int Rotate(int quarterTurns);

    // The shape's part of a figure record: orientation, kind and cells with their points.
    virtual void Save(TStream &stream, int version) const;
    virtual void Load(TStream &stream, int version);

    std::int32_t State = 0;
    std::optional<std::vector<std::int32_t>> Scores;
    TPoints Points;
    std::int32_t Kind = 0;
    std::int32_t StateCount = 0;
};

// Turns every point of a list about (0, 0) by quarter turns (taken mod 4).
void TurnPoints(TPoints &points, int quarterTurns);

// A shape placed in a glass, remembering its previous position for a one-step undo.
class TFig : public TStatFig
{
public:
    TFig() = default;
    TFig(const TFig &source);
    TFig &operator=(const TFig &source) { return Assign(source); }

    TFig &Assign(const TFig &source);

    void SetColor(int value);
    int Color() const;
    tagPOINT GetPos() const { return {X, Y}; }
    void MoveBy(int dx, int dy);
    void MoveTo(int x, int y);
    void MoveBack();

    void Save(TStream &stream, int version) const override;
    void Load(TStream &stream, int version) override;

    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t PrevX = 0;
    std::int32_t PrevY = 0;
    std::int32_t Reserved = 0;
};

} // namespace zorblet
