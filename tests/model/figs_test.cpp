// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glass_picture.h"

#include <gtest/gtest.h>

namespace zorblet {
namespace {

using test::Offsets;

TEST(FigureList, AddStoresAnIndependentCopy)
{
    TFigs list;
    TFig figure = ObtainCatalogue().Items(0);
    // Add returns the new figure's index and stores a copy, so the move and the new tile below do
    // not reach the list: its figure stays at (0, 0) with the line's tile, 0 + 1 = 1.
    EXPECT_EQ(list.Add(figure), 0);
    figure.MoveTo(3, 3);
    figure.Points.Items(0).Cell.SetValue(6);
    EXPECT_EQ(list.Items(0).GetPos(), (tagPOINT{0, 0}));
    EXPECT_EQ(list.Items(0).Color(), 1);
}

TEST(FigureList, AssignReplacesEverythingWithCopies)
{
    TFigs source;
    for (int kind : {4, 5, 6})
        source.Add(ObtainCatalogue().Items(kind));
    TFigs target;
    for (int i = 0; i < 5; ++i)
        target.Add(ObtainCatalogue().Items(0));

    // The target holds five lines beforehand and must end with exactly the source's three, each an
    // object of its own, so moving one leaves its model at (0, 0).
    target.Assign(source);
    ASSERT_EQ(target.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target.Items(i).Kind, 4 + i);
        EXPECT_NE(&target.Items(i), &source.Items(i));
    }
    target.Items(0).MoveBy(1, 1);
    EXPECT_EQ(source.Items(0).GetPos(), (tagPOINT{0, 0}));
}

TEST(FigureList, DeleteKeepsTheOthersInOrder)
{
    TFigs list;
    for (int kind : {0, 1, 2})
        list.Add(ObtainCatalogue().Items(kind));
    // The pointer is taken while the figure is at index 2 and must match index 1 after the
    // deletion, so a pointer to a figure that stays survives a Delete.
    const TFig *last = &list.Items(2);
    list.Delete(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).Kind, 0);
    EXPECT_EQ(&list.Items(1), last) << "figures keep their address in the list";
}

// Each figure as it is built, drawn around its origin 'o' (columns -1 to 2, rows -1 to 2).
std::vector<std::string> Drawing(const TFig &figure)
{
    std::vector<std::string> rows(4, "....");
    for (const TFigPoint &point : figure.Points) {
        // Adding 1 turns an offset into an index, so (0, -1) goes to row 0, column 1. An offset
        // below -1 or above 2 would index outside the field.
        char &c = rows[static_cast<std::size_t>(point.Y + 1)][static_cast<std::size_t>(point.X + 1)];
        c = (point.X == 0 && point.Y == 0) ? 'o' : '#';
    }
    return rows;
}

TEST(Catalogue, HoldsTheSevenFiguresAsBuilt)
{
    const std::vector<std::vector<std::string>> expected{
        {".#..", ".o..", ".#..", ".#.."}, // line
        {".#..", ".o..", ".##.", "...."}, // L
        {".#..", ".o..", "##..", "...."}, // mirrored L
        {".#..", ".o#.", ".#..", "...."}, // T
        {".#..", ".o#.", "..#.", "...."}, // skew
        {".#..", "#o..", "#...", "...."}, // mirrored skew
        {".##.", ".o#.", "....", "...."}, // square
    };
    // The square has one orientation, the line and both skews two, the others four; Rotate wraps
    // around at this number.
    const std::vector<int> stateCounts{2, 4, 4, 4, 2, 2, 1};

    const TFigs &catalogue = ObtainCatalogue();
    ASSERT_EQ(catalogue.Count(), 7);
    for (int kind = 0; kind < 7; ++kind) {
        SCOPED_TRACE(kind);
        const TFig &figure = catalogue.Items(kind);
        EXPECT_EQ(Drawing(figure), expected[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(figure.Kind, kind);
        EXPECT_EQ(figure.StateCount, stateCounts[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(figure.State, 0);
        EXPECT_EQ(figure.GetPos(), (tagPOINT{0, 0}));
        for (const TFigPoint &point : figure.Points)
            EXPECT_EQ(point.Cell.Tile, kind + 1);
        // Entry 0 is what a landing without completed rows earns; index 5 is past the last entry
        // of a four-cell figure and reads as 0.
        EXPECT_EQ(figure.ScoreFor(0), 3);
        EXPECT_EQ(figure.ScoreFor(5), 0);
    }
}

TEST(Catalogue, PointsRewardTheRowsEachShapeCanComplete)
{
    const TFigs &catalogue = ObtainCatalogue();
    EXPECT_EQ(catalogue.Items(0).ScoreFor(4), 100);
    EXPECT_EQ(catalogue.Items(1).ScoreFor(3), 100);
    EXPECT_EQ(catalogue.Items(3).ScoreFor(3), 200);
    EXPECT_EQ(catalogue.Items(4).ScoreFor(2), 10);
    EXPECT_EQ(catalogue.Items(6).ScoreFor(2), 20);
    EXPECT_EQ(catalogue.Items(6).ScoreFor(4), 0);
}

TEST(Catalogue, RebuildingKeepsTheSameSharedObject)
{
    TFigs &first = ObtainCatalogue();
    first.Items(0).MoveTo(8, 8);
    // Rebuilding works in place, so references to the catalogue stay valid. It also undoes the
    // move above, so later tests find the line at (0, 0) again.
    BuildCatalogue();
    EXPECT_EQ(FigureCatalogue(), &first);
    EXPECT_EQ(&ObtainCatalogue(), &first);
    EXPECT_EQ(first.Count(), 7);
    EXPECT_EQ(first.Items(0).GetPos(), (tagPOINT{0, 0})) << "rebuilt from the tables";
}

} // namespace
} // namespace zorblet
