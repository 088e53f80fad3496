// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glass_picture.h"

#include <gtest/gtest.h>

namespace zorblet {
namespace {

using test::CellsOf;
using test::PaintBottom;
using test::Picture;

// A standard 9 x 22 glass and the catalogue figures placed in it.
class Glass : public testing::Test
{
protected:
    // The position is that of the figure's origin, not of its top cell. The upright line, kind 0,
    // reaches from row y - 1 to y + 2, so y = 1 puts it in rows 0 to 3, the highest place where it
    // fits.
    static TFig Figure(int kind, int x, int y)
    {
        TFig figure = ObtainCatalogue().Items(kind);
        figure.MoveTo(x, y);
        return figure;
    }

    TStatGlass glass{9, 22};
};

TEST_F(Glass, EverythingOutsideTheGridReadsAsOccupied)
{
    // Columns 0 to 8 and rows 0 to 21 exist; the pairs lie one step past each edge, and the last
    // one far outside both ways. The first pair gives the braced list its element type. The write
    // must be dropped, since the read after it still gives -1.
    for (auto [column, row] : {std::pair{-1, 0}, {9, 0}, {0, -1}, {0, 22}, {-5, 30}}) {
        glass.SetCell(column, row, 3);
        EXPECT_EQ(glass.GetCell(column, row), -1) << column << "," << row;
    }
    EXPECT_EQ(glass.GetCell(0, 0), 0);
    EXPECT_EQ(glass.GetCell(8, 21), 0);

    // A glass made without a size has no cells at all, so even 0,0 lies outside and no figure has
    // room.
    const TStatGlass none;
    EXPECT_EQ(none.GetCell(0, 0), -1);
    EXPECT_FALSE(none.Fits(Figure(6, 0, 1)));
}

// No cell of an empty figure can collide, so a check of the cells alone would let it through; the
// answer has to be no wherever it stands.
TEST_F(Glass, FigureWithoutCellsNeverFits)
{
    EXPECT_FALSE(glass.Fits(TFig{}));
    TFig moved;
    moved.MoveTo(4, 4);
    EXPECT_FALSE(glass.Fits(moved));
}

TEST_F(Glass, FitsOnlyInsideAndOverEmptyCells)
{
    // The line covers rows 0 to 3 here. With y = 0 it would begin at row -1, with y = 20 it would
    // end at row 22, and the tile set later at row 3 meets its lowest cell.
    EXPECT_TRUE(glass.Fits(Figure(0, 4, 1)));
    EXPECT_FALSE(glass.Fits(Figure(0, 4, 0))) << "top cell above the glass";
    EXPECT_FALSE(glass.Fits(Figure(0, 4, 20))) << "bottom cell below the floor";
    EXPECT_FALSE(glass.Fits(Figure(6, 8, 1))) << "right column past the wall";
    glass.SetCell(4, 3, 2);
    EXPECT_FALSE(glass.Fits(Figure(0, 4, 1)));
}

TEST_F(Glass, PlainDropFallsToTheFloorAndStepFixesIt)
{
    TFig line = Figure(0, 4, 1);
    // The result is the number of rows fallen: from y = 1 to 19, which puts the lowest cell at 19
    // + 2 = 21, the last row.
    EXPECT_EQ(glass.DropFigure(line, false), 18);
    EXPECT_EQ(line.GetPos(), (tagPOINT{4, 19}));
    EXPECT_EQ(glass.GetCell(4, 21), 0) << "a drop does not fix the figure";

    // True means that there was no room below and the tiles were written into the glass. The
    // figure keeps its position, so rows 18 to 21 are 19 - 1 to 19 + 2.
    EXPECT_TRUE(glass.StepFigure(line));
    EXPECT_EQ(line.GetPos(), (tagPOINT{4, 19}));
    for (int row = 18; row <= 21; ++row)
        EXPECT_EQ(glass.GetCell(4, row), 1) << row;
    EXPECT_EQ(glass.GetCell(4, 17), 0);
}

TEST_F(Glass, StepMovesOneRowWhileThereIsRoom)
{
    TFig square = Figure(6, 2, 1);
    // False means that the figure moved down and is still falling, so the glass must look just
    // like an empty one.
    EXPECT_FALSE(glass.StepFigure(square));
    EXPECT_EQ(square.GetPos(), (tagPOINT{2, 2}));
    EXPECT_EQ(Picture(glass), Picture(TStatGlass(9, 22))) << "nothing fixed";
}

TEST_F(Glass, DeepDropPassesUnderAnOverhang)
{
    // The plain drop stops at y = 7, with the line in rows 6 to 9, after 6 rows. The deep one may
    // pass through the filled cell, as it looks for the lowest place that fits and not for a clear
    // way there.
    glass.SetCell(4, 10, 2);
    TFig plain = Figure(0, 4, 1);
    EXPECT_EQ(glass.DropFigure(plain, false), 6);
    EXPECT_EQ(plain.Y + 2, 9) << "lowest cell right above the filled one";

    TFig deep = Figure(0, 4, 1);
    EXPECT_EQ(glass.DropFigure(deep, true), 18);
    EXPECT_EQ(deep.GetPos(), (tagPOINT{4, 19}));
}

TEST_F(Glass, DeepDropFindsTheLowestEnclosedGap)
{
    // A pocket two cells high under a roof, and another, lower one below it.
    PaintBottom(glass,
                {
                    "3333.3333",
                    "3333.3333",
                    "333333333",
                    "3333.3333",
                    "3333.3333",
                    "333333333",
                });
    // Two cells, one above the other, with the origin in the upper one. The painted rows are 16 to
    // 21, so the pockets are rows 16 to 17 and 19 to 20: the plain drop falls from 1 to 16, the
    // deep one from 1 to 19.
    TFig domino;
    domino.Points.AddPoint(TFigPoint{0, 0, {1, 0}});
    domino.Points.AddPoint(TFigPoint{0, 1, {1, 0}});
    domino.MoveTo(4, 1);
    TFig plain = domino;
    EXPECT_EQ(glass.DropFigure(plain, false), 15) << "stops in the upper pocket";
    EXPECT_EQ(glass.DropFigure(domino, true), 18);
    EXPECT_EQ(CellsOf(domino), (std::vector<tagPOINT>{{4, 19}, {4, 20}}));
}

TEST_F(Glass, DeepDropNeverMovesUpward)
{
    PaintBottom(glass, std::vector<std::string>(16, "333333333")); // rows 6 to 21
    // The line fills rows 2 to 5 and already rests on the stack. No place below fits, so the
    // result is 0 and the position stays.
    TFig line = Figure(0, 4, 3);
    EXPECT_EQ(glass.DropFigure(line, true), 0);
    EXPECT_EQ(line.GetPos(), (tagPOINT{4, 3}));

    // At y = 6 the line covers rows 5 to 8 and does not fit where it is. The nearest fitting place
    // is higher up, and a drop must not go there.
    TFig blocked = Figure(0, 4, 6); // overlapping the filled rows already
    EXPECT_EQ(glass.DropFigure(blocked, true), 0);
    EXPECT_EQ(blocked.GetPos(), (tagPOINT{4, 6}));
}

TEST_F(Glass, FigureFarAboveTheGlassIsHandledWithoutAWalk)
{
    // Rows above the glass read as occupied, so the plain drop cannot take its first step. The
    // deep drop lands at y = 19, and 19 + 2,000,000,000 still fits in a 32-bit int. Trying each
    // row on the way would take two billion steps.
    TFig high = Figure(0, 4, -2'000'000'000);
    EXPECT_EQ(glass.DropFigure(high, false), 0) << "blocked by the space above the top";
    EXPECT_EQ(glass.DropFigure(high, true), 2'000'000'019);
    EXPECT_EQ(high.GetPos(), (tagPOINT{4, 19}));
}

TEST_F(Glass, SlideTriesTheSideStepOneRowLower)
{
    // A ledge right of the line's top cell, open one row lower.
    glass.SetCell(5, 4, 2);
    // The tile at row 4 blocks only the top cell of the line. One row lower the line needs rows 5
    // to 8 of column 5, which are empty, so the slide ends at 5,6: one column across and one row
    // down.
    TFig line = Figure(0, 4, 5); // rows 4 to 7
    TFig withoutSlide = line;
    glass.MoveFigure(withoutSlide, 1, 0, false);
    EXPECT_EQ(withoutSlide.GetPos(), (tagPOINT{4, 5}));

    glass.MoveFigure(line, 1, 0, true);
    EXPECT_EQ(line.GetPos(), (tagPOINT{5, 6}));

    // The slide is only a second try. Here the plain side step succeeds, so the row stays 5
    // although sliding is allowed.
    TFig free = Figure(0, 2, 5);
    glass.MoveFigure(free, -1, 0, true);
    EXPECT_EQ(free.GetPos(), (tagPOINT{1, 5})) << "a free step never slides";
}

TEST_F(Glass, SlideBlockedBelowTooLeavesTheFigure)
{
    // The straight step needs rows 4 to 7 of column 5 and the lowered one rows 5 to 8. One tile
    // blocks each, and the failed slide must not leave the figure a row lower.
    glass.SetCell(5, 4, 2);
    glass.SetCell(5, 8, 2);
    TFig line = Figure(0, 4, 5);
    glass.MoveFigure(line, 1, 0, true);
    EXPECT_EQ(line.GetPos(), (tagPOINT{4, 5}));
}

TEST_F(Glass, TurnThatCrossesTheWallIsUndoneCompletely)
{
    TFig line = Figure(0, 8, 5);
    // The mark on a single cell shows that undoing the turn brings back the contents of the cells
    // too, not only their places and the state.
    line.Points.Items(2).Cell.Mark = 8;
    const auto before = CellsOf(line);
    glass.RotateFigure(line, 1); // would reach column 10
    EXPECT_EQ(CellsOf(line), before);
    EXPECT_EQ(line.State, 0);
    EXPECT_EQ(line.Points.Items(2).Cell.Mark, 8);
}

TEST_F(Glass, TurnThatFitsIsKept)
{
    // The turned line reaches from column x - 1 to x + 2, here 3 to 6, all in the row of the
    // origin, which does not move.
    TFig line = Figure(0, 4, 5);
    glass.RotateFigure(line, 1);
    EXPECT_EQ(line.State, 1);
    EXPECT_EQ(CellsOf(line), (std::vector<tagPOINT>{{3, 5}, {4, 5}, {5, 5}, {6, 5}}));
}

TEST_F(Glass, TurnIsNotKickedAwayFromAnObstacle)
{
    // This is where the left end of the turned line would come. One column further right the line
    // would fit, but the turn is refused instead of shifting the figure.
    glass.SetCell(3, 5, 2);
    TFig line = Figure(0, 4, 5);
    glass.RotateFigure(line, 1);
    EXPECT_EQ(line.GetPos(), (tagPOINT{4, 5}));
    EXPECT_EQ(line.State, 0) << "no other position is tried";
}

TEST_F(Glass, FullRowsAreFoundFromTheGivenRowDown)
{
    // The three strings are rows 19 to 21, and only row 19 has a gap. The search begins with the
    // given row itself and goes down, so 0 and 20 both find row 20. Starting past the last row, or
    // finding nothing, gives -1.
    PaintBottom(glass, {"12345.712", "123456712", "888888888"});
    // Cells takes the row first, unlike GetCell and SetCell, which take the column first.
    glass.Cells(21, 0) = TGlassCell{0, 8}; // a mark alone counts as filled
    EXPECT_EQ(glass.FindFullRow(0), 20);
    EXPECT_EQ(glass.FindFullRow(20), 20);
    EXPECT_EQ(glass.FindFullRow(21), 21);
    EXPECT_EQ(glass.FindFullRow(22), -1);
    EXPECT_EQ(TStatGlass(9, 22).FindFullRow(0), -1);
}

TEST_F(Glass, RemovingTheTopRowMovesNothing)
{
    // Nothing lies above row 0 to take its place, so it just becomes empty, and the rows below a
    // removed row never move.
    glass.SetCell(3, 0, 4);
    glass.SetCell(3, 1, 5);
    glass.RemoveRow(0);
    EXPECT_EQ(glass.GetCell(3, 0), 0);
    EXPECT_EQ(glass.GetCell(3, 1), 5);
}

TEST_F(Glass, RemovingARowBringsTheRowsAboveDownWithTheirMarks)
{
    // A tile in the very top row checks both ends of the shift: it must arrive in row 1, and row 0
    // must be left empty instead of keeping a second copy.
    glass.SetCell(0, 0, 1);
    glass.SetCell(2, 19, 3);
    // Tile and mark are both set, so the later checks can tell a move of the whole cell from a
    // move of its visible value alone.
    glass.Cells(20, 1) = TGlassCell{6, 8};
    PaintBottom(glass, {"777777777"});
    glass.RemoveRow(21);
    EXPECT_EQ(glass.GetCell(0, 0), 0);
    EXPECT_EQ(glass.GetCell(0, 1), 1);
    EXPECT_EQ(glass.GetCell(2, 20), 3);
    EXPECT_EQ(glass.Cells(21, 1).Tile, 6);
    EXPECT_EQ(glass.Cells(21, 1).Mark, 8);
    EXPECT_EQ(glass.Cells(20, 1).Mark, 0);
    EXPECT_EQ(glass.GetCell(5, 21), 0);
}

TEST_F(Glass, AssignCopiesValuesAndTurnsMarksIntoTiles)
{
    // These scattered cells hang free, so the search that follows leaves groups for Assign to
    // carry over.
    glass.SetCell(2, 3, 5);
    glass.Cells(4, 4) = TGlassCell{2, 8};
    glass.SetCell(1, 5, 6);
    glass.FindLooseGroups();
    // The size differs on purpose: Assign has to replace the grid, not fill the old one. The mark
    // 8 over tile 2 comes out as plain tile 8, so both pictures agree. Clearing a cell of the copy
    // at the end shows that the grids are separate.
    TStatGlass copy(3, 3);
    copy.Assign(glass);
    EXPECT_EQ(copy.Width, 9);
    EXPECT_EQ(copy.Height, 22);
    EXPECT_EQ(Picture(copy), Picture(glass));
    EXPECT_EQ(copy.Cells(4, 4).Tile, 8);
    EXPECT_EQ(copy.Cells(4, 4).Mark, 0);
    EXPECT_EQ(copy.Groups.Count(), glass.Groups.Count());
    copy.SetCell(2, 3, 0);
    EXPECT_EQ(glass.GetCell(2, 3), 5);
}

TEST_F(Glass, FreeCellsLeavesNoGrid)
{
    // With size 0 each read is outside the grid, and the search for groups has to cope with there
    // being no bottom row.
    glass.FreeCells();
    EXPECT_EQ(glass.Width, 0);
    EXPECT_EQ(glass.Height, 0);
    EXPECT_EQ(glass.GetCell(0, 0), -1);
    EXPECT_FALSE(glass.FindLooseGroups());
}

// Loose groups, on a small glass where the shapes are easy to read.
class LooseGroups : public testing::Test
{
protected:
    // The order of the groups and of the cells in them is kept as found, so comparisons with this
    // result check the order too.
    std::vector<std::vector<tagPOINT>> Groups() const
    {
        std::vector<std::vector<tagPOINT>> groups;
        for (int i = 0; i < glass.Groups.Count(); ++i)
            groups.push_back(CellsOf(glass.Groups.Items(i)));
        return groups;
    }

    // With 8 rows, a picture of four strings fills rows 4 to 7.
    TStatGlass glass{5, 8};
};

TEST_F(LooseGroups, NoneWhenEverythingRestsOnTheBottomRow)
{
    EXPECT_FALSE(glass.FindLooseGroups());
    EXPECT_EQ(glass.Groups.Count(), 0);
    // Each tile here is joined to the bottom row through side or vertical neighbours, so nothing
    // counts as loose.
    PaintBottom(glass, {"..1..", "..11.", "1.1.1", "11111"});
    EXPECT_FALSE(glass.FindLooseGroups());
    EXPECT_EQ(glass.Groups.Count(), 0);
}

TEST_F(LooseGroups, CornerContactDoesNotJoin)
{
    // The cells at 0,4 and 1,5 share only a corner. Joining needs a common edge, so two groups
    // come out, the upper one first.
    PaintBottom(glass, {"1....", ".2...", ".....", "....."});
    EXPECT_TRUE(glass.FindLooseGroups());
    EXPECT_EQ(Groups(), (std::vector<std::vector<tagPOINT>>{{{0, 4}}, {{1, 5}}}));
}

TEST_F(LooseGroups, UWhoseArmsMeetBelowIsOneGroup)
{
    // In the upper two rows the arms are still apart; the third row joins them: 2 + 2 + 3 = 7
    // cells. The origin of a group stays at 0,0, so its points hold glass coordinates directly.
    PaintBottom(glass, {"1.1..", "1.1..", "111..", ".....", "....."});
    EXPECT_TRUE(glass.FindLooseGroups());
    ASSERT_EQ(glass.Groups.Count(), 1);
    EXPECT_EQ(glass.Groups.Items(0).Points.Count(), 7);
    EXPECT_EQ(glass.Groups.Items(0).GetPos(), (tagPOINT{0, 0}));
    for (const TFigPoint &point : glass.Groups.Items(0).Points)
        EXPECT_EQ(point.Cell.Value(), 0) << "group cells carry no look";
}

TEST_F(LooseGroups, MergeEmptiesTheEarlierGroupAndKeepsCellOrder)
{
    // The cell at 1,6 touches both the group begun at 0,6 and the older one at 1,5. The expected
    // order shows the newer group going on and the cells of the older one being added at its end.
    glass.SetCell(1, 5, 3);
    glass.SetCell(0, 6, 3);
    glass.SetCell(1, 6, 3);
    EXPECT_TRUE(glass.FindLooseGroups());
    EXPECT_EQ(Groups(), (std::vector<std::vector<tagPOINT>>{{{0, 6}, {1, 6}, {1, 5}}}));
}

TEST_F(LooseGroups, MergedGroupIsFollowedAcrossTheRestOfTheRow)
{
    // The right arm joins the left group halfway through row 3; the cell under its far end
    // must then join that group too, not the emptied one.
    PaintBottom(glass, {"1.111", "111.1", ".....", "....."});
    EXPECT_TRUE(glass.FindLooseGroups());
    ASSERT_EQ(glass.Groups.Count(), 1);
    // Each painted row has four cells. A lower number here, or a second group, would mean that a
    // cell went to the emptied group.
    EXPECT_EQ(glass.Groups.Items(0).Points.Count(), 8);
}

TEST_F(LooseGroups, GroupsTouchingTheBottomRowAreLeftOut)
{
    // The column at 3,6 and 3,7 stands on the bottom row, so it is dropped from the result, while
    // the pair above still makes the search return true.
    PaintBottom(glass, {"11...", ".....", "...2.", "...2."});
    EXPECT_TRUE(glass.FindLooseGroups());
    EXPECT_EQ(Groups(), (std::vector<std::vector<tagPOINT>>{{{0, 4}, {1, 4}}}));
}

TEST_F(LooseGroups, BlockFallsToTheFloorWithItsTiles)
{
    PaintBottom(glass, {"12...", "34...", ".....", "....."});
    ASSERT_TRUE(glass.FindLooseGroups());
    glass.DropLooseGroups();
    EXPECT_EQ(Picture(glass, 4), (std::vector<std::string>{".....", ".....", "12...", "34..."}));
    // The group follows its tiles: its points are moved down the same two rows, from 4 and 5 to 6
    // and 7.
    EXPECT_EQ(CellsOf(glass.Groups.Items(0)),
              (std::vector<tagPOINT>{{0, 6}, {1, 6}, {0, 7}, {1, 7}}));
}

TEST_F(LooseGroups, StackedGroupsSettleOneOnTheOther)
{
    // The lower pair falls from row 5 to 7 and the upper one from row 2 to 6, so the upper must
    // not be stopped by the place that the lower one has left.
    PaintBottom(glass, {".11..", ".....", ".....", ".22..", ".....", "....."});
    ASSERT_TRUE(glass.FindLooseGroups());
    glass.DropLooseGroups();
    EXPECT_EQ(Picture(glass, 2),
              (std::vector<std::string>{".....", ".....", ".....", ".....", ".11..", ".22.."}));
}

TEST_F(LooseGroups, GroupHeldByAnotherFallsAgainInALaterPass)
{
    // The hook starts higher, so it is dropped after the single cell that rests on its foot;
    // only a second pass lets the cell follow it down.
    PaintBottom(glass, {"2....", "2.1..", "2....", "222..", ".....", "....."});
    ASSERT_TRUE(glass.FindLooseGroups());
    ASSERT_EQ(glass.Groups.Count(), 2);
    // The cell first stops in row 4, on the foot in row 5. The hook then falls two rows to the
    // floor, and the next pass takes the cell down to row 6.
    glass.DropLooseGroups();
    EXPECT_EQ(Picture(glass, 2),
              (std::vector<std::string>{".....", ".....", "2....", "2....", "2.1..", "222.."}));
}

TEST_F(LooseGroups, DropWithoutGroupsChangesNothing)
{
    // The tile in row 6 hangs over an empty row, but no search was made. Dropping works from the
    // stored groups and does not look for loose tiles itself.
    PaintBottom(glass, {"1....", "....."});
    glass.DropLooseGroups();
    EXPECT_EQ(glass.GetCell(0, 6), 1);
}

} // namespace
} // namespace zorblet
