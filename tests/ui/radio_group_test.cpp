// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <vector>

namespace zorblet {
namespace {

// A shown group of three items that records the selection at every OnClick.
class RadioGroupTest : public testing::Test
{
protected:
    // The handler goes in after the items, so clicks holds nothing from the filling of the group.
    // The group is shown last, because the tests read positions and send mouse clicks, which need
    // buttons that are laid out.
    RadioGroupTest()
    {
        group.setTitle(QStringLiteral(" &Level "));
        group.SetItems(
            {QStringLiteral("&Easy"), QStringLiteral("&Normal"), QStringLiteral("&Hard")});
        group.setGeometry(0, 0, 121, 89);
        group.OnClick = [this](TRadioGroup *sender) {
            EXPECT_EQ(sender, &group);
            // The index is read from the sender inside the event, so a test also learns whether
            // the new selection is already in place when OnClick fires.
            clicks.push_back(sender->ItemIndex());
        };
        group.show();
    }

    // Asks the buttons themselves, not ItemIndex, so that a test can hold the two against each
    // other.
    std::vector<bool> CheckedStates() const
    {
        std::vector<bool> states;
        for (int i = 0; i < group.Count(); ++i)
            states.push_back(group.Button(i)->isChecked());
        return states;
    }

    // Where a user would click: on the button's circle, at the left of its row.
    static void ClickOn(QRadioButton *button)
    {
        // The point is given because mouseClick aims at the centre by default, and in a row much
        // wider than its text that may miss the part of the button that takes clicks.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    TRadioGroup group;
    std::vector<int> clicks;
};

TEST_F(RadioGroupTest, ItemsBecomeButtonsInOrderWithoutTags)
{
    // An assertion that ends the test, since the loop below indexes the three expected texts by
    // the group's own count.
    ASSERT_EQ(group.Count(), 3);
    // The spaces around the title and its ampersand come back untouched.
    EXPECT_EQ(group.title(), QStringLiteral(" &Level "));
    const QStringList expected{QStringLiteral("&Easy"),
                               QStringLiteral("&Normal"),
                               QStringLiteral("&Hard")};
    for (int i = 0; i < group.Count(); ++i) {
        EXPECT_EQ(group.Item(i), expected[i]);
        EXPECT_EQ(group.Button(i)->text(), expected[i]);
        // Translation gives the items their texts through the group's Tag, not their own.
        EXPECT_FALSE(group.Button(i)->property("Tag").isValid());
    }
    // An index on either side of the range gives an empty text, and Button gives null, instead of
    // failing. QString() equals any empty string, so null and empty are not told apart here.
    EXPECT_EQ(group.Item(3), QString());
    EXPECT_EQ(group.Item(-1), QString());
    EXPECT_EQ(group.Button(3), nullptr);
    // Stacked from top to bottom.
    EXPECT_LT(group.Button(0)->y(), group.Button(1)->y());
    EXPECT_LT(group.Button(1)->y(), group.Button(2)->y());
}

TEST_F(RadioGroupTest, NothingIsSelectedAtFirst)
{
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(CheckedStates(), std::vector<bool>({false, false, false}));
}

// One call of SetItemIndex and the ItemIndex it must lead to, where -1 means that no item is
// selected.
struct SelectCase
{
    int index;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectCase.
void PrintTo(const SelectCase &c, std::ostream *out)
{
    *out << "index " << c.index;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, beside the one RadioGroupTest already has.
class RadioGroupSelectTest : public RadioGroupTest, public testing::WithParamInterface<SelectCase>
{
};

TEST_P(RadioGroupSelectTest, SetItemIndexSelectsThatItemOrNone)
{
    // Starts from a selected item, so that the cases expecting -1 show a selection being taken
    // away and not one that was never made.
    group.SetItemIndex(1);
    group.SetItemIndex(GetParam().index);
    EXPECT_EQ(group.ItemIndex(), GetParam().expected);
    std::vector<bool> expected(3, false);
    // Without this check -1 would turn into a huge index. An expected 2 gives false, false, true,
    // and -1 leaves three times false.
    if (GetParam().expected >= 0)
        expected[static_cast<std::size_t>(GetParam().expected)] = true;
    EXPECT_EQ(CheckedStates(), expected);
}

// 0 to 2 are the items, and 3 is the first index past them. Whatever lies outside, near or far,
// clears the selection.
INSTANTIATE_TEST_SUITE_P(Indices,
                         RadioGroupSelectTest,
                         testing::Values(SelectCase{0, 0},
                                         SelectCase{1, 1},
                                         SelectCase{2, 2},
                                         SelectCase{3, -1},
                                         SelectCase{-1, -1},
                                         SelectCase{-7, -1},
                                         SelectCase{1000, -1}));

TEST_F(RadioGroupTest, RenamingItemsKeepsTheSelection)
{
    group.SetItemIndex(2);
    // SetItemIndex fires OnClick too, so its entry is dropped before the part under test.
    clicks.clear();
    for (int i = 0; i < group.Count(); ++i)
        group.SetItem(i, QStringLiteral("Item %1").arg(i));
    // One past the last item: the call must neither add an item nor disturb the others.
    group.SetItem(3, QStringLiteral("nowhere"));

    EXPECT_EQ(group.Count(), 3);
    EXPECT_EQ(group.Item(0), QStringLiteral("Item 0"));
    EXPECT_EQ(group.Item(2), QStringLiteral("Item 2"));
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_TRUE(clicks.empty());
}

// The selection is kept by position, not by text: index 1 moves from "&Normal" to "B". With a
// single item left, index 1 is gone and the selection becomes -1, and four new items do not bring
// it back.
TEST_F(RadioGroupTest, NewItemsKeepTheSelectionWhileItsItemStillExists)
{
    group.SetItemIndex(1);
    clicks.clear();

    group.SetItems({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(group.Item(1), QStringLiteral("B"));

    group.SetItems({QStringLiteral("Only")});
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(0)->isChecked());

    group.SetItems(
        {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("W")});
    EXPECT_EQ(group.Count(), 4);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(3);
    EXPECT_EQ(group.ItemIndex(), 3);
    // The one entry comes from SetItemIndex(3). Neither keeping nor losing the selection through
    // SetItems is reported.
    EXPECT_EQ(clicks, std::vector<int>({3}));
}

TEST_F(RadioGroupTest, AMouseClickSelectsTheItemAndFiresOnClickOnce)
{
    ClickOn(group.Button(2));
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks, std::vector<int>({2}));

    ClickOn(group.Button(0));
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(CheckedStates(), std::vector<bool>({true, false, false}));
    EXPECT_EQ(clicks, std::vector<int>({2, 0}));

    // The selected item stays selected and nothing changed, so nothing is reported.
    ClickOn(group.Button(0));
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(clicks, std::vector<int>({2, 0}));
}

// Of six calls three are reported: 1, then 2, then 0. The repeated 1 changes nothing, -1 clears
// the selection, and 5 finds it already cleared.
TEST_F(RadioGroupTest, SetItemIndexFiresOnClickOnlyWhenAnItemBecomesSelected)
{
    group.SetItemIndex(1);
    group.SetItemIndex(1);
    group.SetItemIndex(2);
    group.SetItemIndex(-1);
    group.SetItemIndex(5);
    group.SetItemIndex(0);
    EXPECT_EQ(clicks, std::vector<int>({1, 2, 0}));
}

// Where each item of a group stands: its column and row, counted from the left and the top.
struct Cell
{
    int column;
    int row;
    // EXPECT_EQ on whole vectors of cells needs this comparison.
    bool operator==(const Cell &) const = default;
};

void PrintTo(const Cell &cell, std::ostream *out)
{
    *out << "(column " << cell.column << ", row " << cell.row << ")";
}

struct ColumnsCase
{
    int columns;
    int items;
    // In the order of the items, so cells[i] is where item i must stand.
    std::vector<Cell> cells;
};

void PrintTo(const ColumnsCase &c, std::ostream *out)
{
    *out << c.items << " items in " << c.columns << " columns";
}

class RadioGroupColumnsTest : public testing::TestWithParam<ColumnsCase>
{
};

// The cells of the items, read from where the buttons are drawn.
std::vector<Cell> CellsOf(const TRadioGroup &group)
{
    std::vector<int> lefts;
    std::vector<int> tops;
    for (int i = 0; i < group.Count(); ++i) {
        lefts.push_back(group.Button(i)->x());
        tops.push_back(group.Button(i)->y());
    }
    // Turns a coordinate into its place among the distinct ones: with lefts of 10, 10 and 110, the
    // value 10 has rank 0 and 110 has rank 1. The value is taken from the list itself, so find
    // does not run to the end.
    const auto rank = [](const std::vector<int> &all, int value) {
        std::vector<int> distinct = all;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        return static_cast<int>(std::find(distinct.begin(), distinct.end(), value)
                                - distinct.begin());
    };
    std::vector<Cell> cells;
    for (int i = 0; i < group.Count(); ++i)
        cells.push_back({rank(lefts, lefts[static_cast<std::size_t>(i)]),
                         rank(tops, tops[static_cast<std::size_t>(i)])});
    return cells;
}

TEST_P(RadioGroupColumnsTest, ItemsFillTheColumnsOneAfterTheOther)
{
    const ColumnsCase &c = GetParam();
    TRadioGroup group;
    group.setGeometry(0, 0, 300, 90);
    // The columns are set before there are items.
    // ChangingTheColumnsMovesTheItemsAndKeepsTheSelection covers the other order.
    group.SetColumns(c.columns);
    QStringList items;
    for (int i = 0; i < c.items; ++i)
        items.append(QStringLiteral("Item %1").arg(i));
    group.SetItems(items);
    group.show();
    EXPECT_EQ(CellsOf(group), c.cells);
}

// The number of rows is the items divided by the columns, rounded up: 5 items in 2 columns make 3
// rows, so the first column takes 3 and the second 2. Zero columns count as one.
const ColumnsCase ColumnsCases[] = {
    {1, 3, {{0, 0}, {0, 1}, {0, 2}}},
    {3, 3, {{0, 0}, {1, 0}, {2, 0}}},
    {2, 2, {{0, 0}, {1, 0}}},
    {2, 3, {{0, 0}, {0, 1}, {1, 0}}},
    // The last column holds what is left.
    {2, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
    {0, 2, {{0, 0}, {0, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, RadioGroupColumnsTest, testing::ValuesIn(ColumnsCases));

TEST_F(RadioGroupTest, ChangingTheColumnsMovesTheItemsAndKeepsTheSelection)
{
    group.setGeometry(0, 0, 300, 60);
    group.SetItemIndex(2);
    clicks.clear();
    group.SetColumns(3);
    // A changed layout is normally worked out later, from the event loop. Doing it now gives the
    // buttons their new places before they are read.
    group.layout()->activate();
    EXPECT_EQ(group.Columns(), 3);
    EXPECT_EQ(CellsOf(group), std::vector<Cell>({{0, 0}, {1, 0}, {2, 0}}));
    // Equal shares of the width.
    EXPECT_NEAR(group.Button(1)->x() - group.Button(0)->x(),
                group.Button(2)->x() - group.Button(1)->x(),
                1);

    group.SetColumns(1);
    group.layout()->activate();
    EXPECT_EQ(CellsOf(group), std::vector<Cell>({{0, 0}, {0, 1}, {0, 2}}));
    // The old columns give up their room: the single column spans the group again.
    EXPECT_GT(group.Button(0)->width(), 200);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RadioGroupTest, ArrowKeysMoveTheSelectionWithinTheGroup)
{
    // Keys go to the focused button, and only the active window has one.
    group.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&group));
    group.SetItemIndex(0);
    clicks.clear();
    group.Button(0)->setFocus();

    QTest::keyClick(group.Button(0), Qt::Key_Down);
    EXPECT_EQ(group.ItemIndex(), 1);
    QTest::keyClick(group.Button(1), Qt::Key_Down);
    EXPECT_EQ(group.ItemIndex(), 2);
    QTest::keyClick(group.Button(2), Qt::Key_Up);
    EXPECT_EQ(group.ItemIndex(), 1);
    // Each arrow key reports once, with the index it moved to: down to 1, down to 2, up to 1.
    EXPECT_EQ(clicks, std::vector<int>({1, 2, 1}));
}

} // namespace
} // namespace zorblet
