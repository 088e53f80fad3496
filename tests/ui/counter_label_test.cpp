// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/counter_label.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

namespace zorblet {
namespace {

constexpr int DesignSize = 23;

// A counter on a panel that is not shown, as the players' panels are while the menu is up.
class HiddenCounter : public testing::Test
{
protected:
    HiddenCounter()
    {
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(DesignSize);
        font.setBold(true);
        label->setGeometry(0, 0, 104, 27);
        label->SetDesignFont(font);
    }

    // The value is drawn whole in the label's width.
    void ExpectWhole() const
    {
        EXPECT_LE(QFontMetrics(label->font(), label).horizontalAdvance(label->text()),
                  label->contentsRect().width());
    }

    QWidget panel;
    TCounterLabel *label = new TCounterLabel(&panel); // the panel owns it
};

TEST_F(HiddenCounter, ValueGivenWhileHiddenIsFittedWhenShown)
{
    label->SetValue(QStringLiteral("2147483647"));
    panel.show();
    ASSERT_TRUE(label->isVisible());
    EXPECT_LT(label->font().pixelSize(), DesignSize);
    ExpectWhole();
}

TEST_F(HiddenCounter, ShortValueGivenWhileHiddenGetsTheDesignFontBack)
{
    panel.show();
    label->SetValue(QStringLiteral("2147483647"));
    ASSERT_LT(label->font().pixelSize(), DesignSize);
    panel.hide();
    label->SetValue(QStringLiteral("0"));
    panel.show();
    EXPECT_EQ(label->font().pixelSize(), DesignSize);
    ExpectWhole();
}

} // namespace
} // namespace zorblet
