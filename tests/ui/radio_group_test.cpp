#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include <ostream>
#include <vector>

namespace zorblet {
namespace {

// A shown group of three items that records the selection at every OnClick.
class RadioGroupTest : public testing::Test
{
protected:
    RadioGroupTest()
    {
        group.setTitle(QStringLiteral(" &Level "));
        group.SetItems(
            {QStringLiteral("&Easy"), QStringLiteral("&Normal"), QStringLiteral("&Hard")});
        group.setGeometry(0, 0, 121, 89);
        group.OnClick = [this](TRadioGroup *sender) {
            EXPECT_EQ(sender, &group);
            clicks.push_back(sender->ItemIndex());
        };
        group.show();
    }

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
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    TRadioGroup group;
    std::vector<int> clicks;
};

TEST_F(RadioGroupTest, ItemsBecomeButtonsInOrderWithoutTags)
{
    ASSERT_EQ(group.Count(), 3);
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

struct SelectCase
{
    int index;
    int expected;
};

void PrintTo(const SelectCase &c, std::ostream *out)
{
    *out << "index " << c.index;
}

class RadioGroupSelectTest : public RadioGroupTest, public testing::WithParamInterface<SelectCase>
{
};

TEST_P(RadioGroupSelectTest, SetItemIndexSelectsThatItemOrNone)
{
    group.SetItemIndex(1);
    group.SetItemIndex(GetParam().index);
    EXPECT_EQ(group.ItemIndex(), GetParam().expected);
    std::vector<bool> expected(3, false);
    if (GetParam().expected >= 0)
        expected[static_cast<std::size_t>(GetParam().expected)] = true;
    EXPECT_EQ(CheckedStates(), expected);
}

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
    clicks.clear();
    for (int i = 0; i < group.Count(); ++i)
        group.SetItem(i, QStringLiteral("Item %1").arg(i));
    group.SetItem(3, QStringLiteral("nowhere"));

    EXPECT_EQ(group.Count(), 3);
    EXPECT_EQ(group.Item(0), QStringLiteral("Item 0"));
    EXPECT_EQ(group.Item(2), QStringLiteral("Item 2"));
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_TRUE(clicks.empty());
}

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
    EXPECT_EQ(clicks, std::vector<int>({1, 2, 1}));
}

} // namespace
} // namespace zorblet
