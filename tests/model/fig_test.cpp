// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glass_picture.h"

#include <gtest/gtest.h>

#include <array>

namespace zorblet {
namespace {

using test::Offsets;

// Value reports the mark while it is non-zero and the tile otherwise. With tile 3 and mark 8,
// writing 5 changes only the tile beneath, so 8 still shows; writing 0 empties both.
TEST(GlassCell, MarkShowsOverTileAndOnlyZeroClearsIt)
{
    TGlassCell cell{3, 8};
    EXPECT_EQ(cell.Value(), 8);
    cell.SetValue(5);
    EXPECT_EQ(cell.Tile, 5);
    EXPECT_EQ(cell.Mark, 8) << "a non-zero value leaves the mark";
    EXPECT_EQ(cell.Value(), 8);
    cell.SetValue(0);
    EXPECT_EQ(cell.Tile, 0);
    EXPECT_EQ(cell.Mark, 0);
    EXPECT_EQ(cell.Value(), 0);
}

TEST(Points, RepeatedPositionKeepsIndexAndOnlyThePointOverloadOverwrites)
{
    TPoints points;
    EXPECT_EQ(points.AddPoint(tagPOINT{1, 2}), 0);
    EXPECT_EQ(points.AddPoint(TFigPoint{3, 4, {6, 0}}), 1);

    // Position (1, 2) is already at index 0, so this call adds nothing and only replaces the looks
    // there with tile 5.
    EXPECT_EQ(points.AddPoint(TFigPoint{1, 2, {5, 0}}), 0);
    EXPECT_EQ(points.Items(0).Cell.Tile, 5);

    EXPECT_EQ(points.AddPoint(tagPOINT{3, 4}), 1);
    EXPECT_EQ(points.Items(1).Cell.Tile, 6) << "the plain-position overload changes nothing";
    EXPECT_EQ(points.Count(), 2);
}

TEST(Points, NewPointTakesTheValueAsTileWithoutMark)
{
    TPoints points;
    // The looks are flattened on the way in: the pair {2, 8} shows 8 through its mark, so 8
    // becomes the tile, the mark is cleared and the tile 2 is lost.
    points.AddPoint(TFigPoint{0, 0, {2, 8}});
    EXPECT_EQ(points.Items(0).Cell.Tile, 8);
    EXPECT_EQ(points.Items(0).Cell.Mark, 0);
}

TEST(Points, SetPointsSkipsRepeatsAndKeepsFirstOrder)
{
    TPoints points;
    points.AddPoint(tagPOINT{9, 9});
    // (0, 1) comes twice, so four positions give three points. The point (9, 9) added before is
    // gone, since SetPoints replaces the old list.
    const std::array<tagPOINT, 4> cells{{{0, 1}, {2, 3}, {0, 1}, {4, 5}}};
    points.SetPoints(cells);
    ASSERT_EQ(points.Count(), 3);
    EXPECT_EQ((tagPOINT{points.Items(0).X, points.Items(0).Y}), (tagPOINT{0, 1}));
    EXPECT_EQ((tagPOINT{points.Items(1).X, points.Items(1).Y}), (tagPOINT{2, 3}));
    EXPECT_EQ((tagPOINT{points.Items(2).X, points.Items(2).Y}), (tagPOINT{4, 5}));
}

TEST(Points, DeleteRemovesOnlyThatPoint)
{
    TPoints points;
    points.AddPoint(tagPOINT{0, 0});
    points.AddPoint(tagPOINT{1, 0});
    points.AddPoint(tagPOINT{2, 0});
    points.Delete(1);
    ASSERT_EQ(points.Count(), 2);
    EXPECT_EQ(points.Items(1).X, 2);
}

// Gives every position field its own value, so a copy that mixed up or forgot one of them would be
// noticed. The fields are written directly because MoveTo would set the previous position itself.
TFig MarkedFigure()
{
    TFig figure = ObtainCatalogue().Items(3);
    figure.Points.Items(1).Cell.Mark = 8;
    figure.X = 4;
    figure.Y = 7;
    figure.PrevX = 3;
    figure.PrevY = 6;
    figure.Reserved = 42;
    figure.Rotate(1);
    return figure;
}

TEST(Figure, CopyTurnsMarksIntoTilesAndSharesNothing)
{
    const TFig source = MarkedFigure();
    TFig copy(source);

    EXPECT_EQ(copy.Kind, 3);
    EXPECT_EQ(copy.StateCount, 4);
    EXPECT_EQ(copy.State, 1);
    EXPECT_EQ(Offsets(copy), Offsets(source));
    // The mark 8 was what this cell showed, so the copy keeps it as a plain tile. Cell 0 had no
    // mark and keeps the T's tile, 3 + 1 = 4.
    EXPECT_EQ(copy.Points.Items(1).Cell.Tile, 8);
    EXPECT_EQ(copy.Points.Items(1).Cell.Mark, 0);
    EXPECT_EQ(copy.Points.Items(0).Cell.Tile, 4);
    EXPECT_EQ((std::array{copy.X, copy.Y, copy.PrevX, copy.PrevY, copy.Reserved}),
              (std::array{4, 7, 3, 6, 42}));
    ASSERT_TRUE(copy.Scores.has_value());
    // The index is the number of rows a landing completes, from 0 up to the cell count, so four
    // cells need five entries. A T can fill three rows at most, hence 0 in the last.
    EXPECT_EQ(*copy.Scores, (std::vector<std::int32_t>{3, 7, 15, 200, 0}));

    copy.Points.Items(0).X = 99;
    (*copy.Scores)[1] = 1234;
    EXPECT_NE(source.Points.Items(0).X, 99);
    EXPECT_EQ(source.ScoreFor(1), 7);
}

TEST(Figure, AssignOverwritesAnEarlierShapeCompletely)
{
    TFig target = ObtainCatalogue().Items(0);
    target.MoveTo(5, 5);
    target.Assign(MarkedFigure());
    EXPECT_EQ(target.Kind, 3);
    EXPECT_EQ(target.Points.Count(), 4);
    EXPECT_EQ(target.GetPos(), (tagPOINT{4, 7}));
    EXPECT_EQ(target.Points.Items(1).Cell.Mark, 0);
}

TEST(Figure, CopyOfAShapeWithoutScoresGetsAZeroTable)
{
    TFig group;
    group.Points.AddPoint(tagPOINT{0, 0});
    group.Points.AddPoint(tagPOINT{1, 0});
    ASSERT_FALSE(group.Scores.has_value());
    const TFig copy(group);
    ASSERT_TRUE(copy.Scores.has_value());
    EXPECT_EQ(*copy.Scores, (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(Figure, ScoresAreBoundedByTheCellCount)
{
    TStatFig shape;
    EXPECT_EQ(shape.ScoreFor(0), 0) << "no table at all";
    const std::array<int, 3> ignored{1, 2, 3};
    // SetCells must come first: without cells this call creates no table, and scores given earlier
    // would be lost anyway, as SetCells zeroes the table.
    shape.SetScores(ignored);
    EXPECT_FALSE(shape.Scores.has_value());

    const std::array<tagPOINT, 2> cells{{{0, 0}, {1, 0}}};
    shape.SetCells(cells);
    const std::array<int, 5> scores{10, 20, 30, 40, 50};
    // Two cells take entries 0 to 2, so 10, 20 and 30 are stored and 40 and 50 are dropped. An
    // index below 0 or above 2 reads as 0.
    shape.SetScores(scores);
    EXPECT_EQ(shape.ScoreFor(-1), 0);
    EXPECT_EQ(shape.ScoreFor(0), 10);
    EXPECT_EQ(shape.ScoreFor(2), 30);
    EXPECT_EQ(shape.ScoreFor(3), 0) << "one more than the cells";
    ASSERT_TRUE(shape.Scores.has_value());
    EXPECT_EQ(shape.Scores->size(), 3u);

    const std::array<int, 1> shorter{7};
    shape.SetScores(shorter);
    EXPECT_EQ(shape.ScoreFor(0), 7);
    EXPECT_EQ(shape.ScoreFor(1), 20) << "entries past the given count stay";
}

TEST(Figure, SetCellsStartsOverInTheFirstOrientation)
{
    TFig figure = ObtainCatalogue().Items(1);
    figure.Rotate(1);
    const std::array<tagPOINT, 3> cells{{{0, 0}, {0, 1}, {0, 0}}};
    // The repeated (0, 0) is dropped, leaving two cells. The old orientation and scores belong to
    // the old shape, so State returns to 0 and the table becomes three zeros.
    figure.SetCells(cells);
    EXPECT_EQ(figure.State, 0);
    EXPECT_EQ(figure.Points.Count(), 2);
    ASSERT_TRUE(figure.Scores.has_value());
    EXPECT_EQ(*figure.Scores, (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(Figure, ColorIsTheFirstCellAndSetColorKeepsMarks)
{
    TFig figure;
    EXPECT_EQ(figure.Color(), 0) << "no cells";
    figure = MarkedFigure();
    figure.Points.Items(1).Cell.Mark = 8;
    // SetColor writes the tiles beneath the marks, so the marked cell still shows 8. Color 0
    // clears marks as well, as it does for a single cell.
    figure.SetColor(2);
    EXPECT_EQ(figure.Color(), 2);
    EXPECT_EQ(figure.Points.Items(1).Cell.Value(), 8);
    figure.SetColor(0);
    EXPECT_EQ(figure.Points.Items(1).Cell.Value(), 0);
}

TEST(Figure, MoveBackUndoesOnlyTheLastMove)
{
    TFig figure;
    figure.MoveTo(4, 1);
    figure.MoveBy(1, 0);
    figure.MoveBy(0, 2);
    figure.MoveBack();
    EXPECT_EQ(figure.GetPos(), (tagPOINT{5, 1}));
    figure.MoveBack();
    EXPECT_EQ(figure.GetPos(), (tagPOINT{5, 1})) << "only one step is remembered";
}

// One call of Rotate on a fresh copy from the catalogue, with the offsets and the orientation it
// must end in.
struct TurnCase
{
    int kind;
    int quarterTurns;
    std::vector<tagPOINT> cells;
    int state;
};

class FigureTurn : public testing::TestWithParam<TurnCase>
{
};

TEST_P(FigureTurn, OneTurnFromTheBuiltShape)
{
    const TurnCase &c = GetParam();
    TFig figure = ObtainCatalogue().Items(c.kind);
    figure.Rotate(c.quarterTurns);
    EXPECT_EQ(Offsets(figure), c.cells);
    // The orientation counts quarter turns modulo the figure's number of orientations: 3 turns of
    // the line give 3 mod 2 = 1, with the same cells as one turn.
    EXPECT_EQ(figure.State, c.state);
    for (const TFigPoint &point : figure.Points)
        EXPECT_EQ(point.Cell.Tile, c.kind + 1);
}

// Rows grow downward: a quarter turn by 1 is counter-clockwise on screen, by 3 clockwise.
INSTANTIATE_TEST_SUITE_P(
    AllSeven,
    FigureTurn,
    testing::Values(TurnCase{0, 1, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}, 1},
                    TurnCase{0, 3, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}, 1}, // two positions only
                    TurnCase{0, 2, {{0, -1}, {0, 0}, {0, 1}, {0, 2}}, 0},
                    TurnCase{1, 1, {{-1, 0}, {0, 0}, {1, 0}, {1, -1}}, 1},
                    TurnCase{1, 2, {{0, 1}, {0, 0}, {0, -1}, {-1, -1}}, 2},
                    TurnCase{1, 3, {{1, 0}, {0, 0}, {-1, 0}, {-1, 1}}, 3},
                    TurnCase{2, 1, {{-1, 0}, {0, 0}, {1, 0}, {1, 1}}, 1},
                    TurnCase{2, 3, {{1, 0}, {0, 0}, {-1, 0}, {-1, -1}}, 3},
                    TurnCase{3, 1, {{-1, 0}, {0, 0}, {1, 0}, {0, -1}}, 1}, // flat, nub on top
                    TurnCase{3, 3, {{1, 0}, {0, 0}, {-1, 0}, {0, 1}}, 3},
                    TurnCase{4, 1, {{-1, 0}, {0, 0}, {0, -1}, {1, -1}}, 1},
                    TurnCase{4, 3, {{-1, 0}, {0, 0}, {0, -1}, {1, -1}}, 1},
                    TurnCase{5, 1, {{-1, 0}, {0, 0}, {0, 1}, {1, 1}}, 1},
                    TurnCase{6, 1, {{0, 0}, {0, -1}, {1, -1}, {1, 0}}, 0},
                    TurnCase{6, 3, {{0, 0}, {0, -1}, {1, -1}, {1, 0}}, 0}));

// The turns are applied one after another and add up to whole rounds of the kind's orientations.
// The T's 1 and 3 make 4 of 4; the line's 1 and 1 make 2 of 2.
struct TurnRoundCase
{
    int kind;
    std::vector<int> turns;
};

class FigureTurnRound : public testing::TestWithParam<TurnRoundCase>
{
};

TEST_P(FigureTurnRound, ComesBackToTheBuiltShape)
{
    const TurnRoundCase &c = GetParam();
    const TFig &built = ObtainCatalogue().Items(c.kind);
    TFig figure = built;
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
        figure.Rotate(c.turns[i]);
        if (i + 1 < c.turns.size()) {
            EXPECT_NE(Offsets(figure), Offsets(built)) << "every turn but the last moves cells";
        }
    }
    EXPECT_EQ(Offsets(figure), Offsets(built));
    EXPECT_EQ(figure.State, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSeven,
                         FigureTurnRound,
                         testing::Values(TurnRoundCase{1, {1, 1, 1, 1}},
                                         TurnRoundCase{2, {3, 3, 3, 3}},
                                         TurnRoundCase{3, {1, 3}},
                                         TurnRoundCase{3, {2, 2}},
                                         TurnRoundCase{0, {1, 1}},
                                         TurnRoundCase{0, {3, 3}},
                                         TurnRoundCase{0, {1, 3}},
                                         TurnRoundCase{4, {3, 1}},
                                         TurnRoundCase{5, {1, 1}}));

TEST(FigureTurnLooks, CellsTakeTheirLooksAlong)
{
    TFig figure = ObtainCatalogue().Items(1);
    figure.Points.Items(3).Cell.SetValue(5); // the foot
    // A turn by 3 sends (x, y) to (-y, x), so the foot moves from (1, 1) to (-1, 1). It keeps
    // index 3 and with it its own tile.
    figure.Rotate(3);
    EXPECT_EQ(figure.Points.Items(3).X, -1);
    EXPECT_EQ(figure.Points.Items(3).Y, 1);
    EXPECT_EQ(figure.Points.Items(3).Cell.Tile, 5);
}

// A figure assembled by hand has no number of orientations to count in, so Rotate returns 0 and
// leaves the cell at (0, 1) and State at 0.
TEST(FigureTurnLooks, ShapeWithoutOrientationCountDoesNotTurn)
{
    TFig figure;
    figure.Points.AddPoint(tagPOINT{0, 1});
    EXPECT_EQ(figure.Rotate(1), 0);
    EXPECT_EQ(figure.Points.Items(0).Y, 1);
    EXPECT_EQ(figure.State, 0);
}

} // namespace
} // namespace zorblet
