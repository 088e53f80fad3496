// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../screens.h"
#include "window_fixture.h"

#include "app/trismain.h"

#include "model/records.h"
#include "platform/core/timer.h"
#include "ui/Wall.h"
#include "ui/counter_label.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

namespace zorblet {
namespace {

constexpr int DesignedPixelSize = 23;
constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

// One counter of a player panel and how a glass reports a value for it.
struct Counter
{
    const char *label; // the name without the player's number
    std::function<void(TGameGlass &glass, std::int32_t value)> tell;
};

const Counter Score{"lblScore",
                    [](TGameGlass &g, std::int32_t v) { g.OnScoreChange(&g, v, 0, 0, 0); }};
const Counter Lines{"lblLines",
                    [](TGameGlass &g, std::int32_t v) { g.OnScoreChange(&g, 0, v, 0, 0); }};
const Counter Figures{"lblFigs",
                      [](TGameGlass &g, std::int32_t v) { g.OnScoreChange(&g, 0, 0, v, 0); }};
const Counter Delay{"lblDelay", [](TGameGlass &g, std::int32_t v) { g.OnDelayChange(&g, v); }};
const Counter Time{"lblTime", [](TGameGlass &g, std::int32_t v) { g.OnTimeChange(&g, v); }};

// A counter with a value and the text it must show in full.
struct Shown
{
    const Counter *counter;
    std::int32_t value;
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const Shown &shown)
{
    return out << shown.counter->label << " " << shown.text;
}

// A two-player game in the window, on virtual time that does not move, shown on the screen of
// the given ratio in the given language.
class Counters : public test::WindowTest
{
protected:
    void Open(qreal ratio, int languageBase)
    {
        window = std::make_unique<TfrmMain>(Options());
        ASSERT_NO_FATAL_FAILURE(test::ShowAtRatio(*window, ratio));
        ChooseLanguage(languageBase == 2000);
        Click("btnTwoPlayers");
    }

    TCounterLabel *Label(const Counter &counter, int player)
    {
        const QString name = QString::fromLatin1(counter.label) + QString::number(player + 1);
        return window->findChild<TCounterLabel *>(name);
    }

    void Tell(const Shown &shown, int player)
    {
        shown.counter->tell(*window->Session().Glass(player), shown.value);
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
};

// Whether any pixel of the label's picture in its last column of device pixels carries ink:
// text that runs into the label's right edge is cut there. The top row is the background the
// label is drawn on, the text being centred below it.
bool InkAtRightEdge(TCounterLabel &label)
{
    const QImage picture = label.grab().toImage();
    const int last = picture.width() - 1;
    const QRgb background = picture.pixel(last, 0);
    for (int y = 1; y < picture.height(); ++y) {
        if (picture.pixel(last, y) != background)
            return true;
    }
    return false;
}

using LargestCase = std::tuple<Shown, int, qreal, int>; // value, language, ratio, player

class LargestValue : public Counters, public testing::WithParamInterface<LargestCase>
{
};

TEST_P(LargestValue, IsShownWholeInTheLargestFontThatFits)
{
    const auto &[shown, languageBase, ratio, player] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(ratio, languageBase));
    TCounterLabel *label = Label(*shown.counter, player);
    ASSERT_NE(label, nullptr);
    const QRect designed = label->geometry();
    Tell(shown, player);

    ASSERT_EQ(label->text(), shown.text);
    EXPECT_EQ(label->geometry(), designed) << "the label stays where it was designed";
    EXPECT_LE(label->geometry().right(), label->parentWidget()->width() - 4)
        << "a margin is left inside the panel's edge";
    const QRect room = label->contentsRect();
    QFont font = label->font();
    EXPECT_LE(QFontMetrics(font, label).horizontalAdvance(label->text()), room.width());
    EXPECT_LE(QFontMetrics(font, label).height(), room.height());
    ASSERT_LT(font.pixelSize(), DesignedPixelSize) << "a value this long needs a smaller font";
    font.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(font, label).horizontalAdvance(label->text()), room.width())
        << "the font is made only as small as the value needs";
    EXPECT_FALSE(InkAtRightEdge(*label)) << "the drawn text is not cut";

    // A new game brings the counter back to a short value in the designed font.
    shown.counter->tell(*window->Session().Glass(player), 0);
    EXPECT_EQ(label->font().pixelSize(), DesignedPixelSize);
}

INSTANTIATE_TEST_SUITE_P(EveryCounter,
                         LargestValue,
                         testing::Combine(testing::Values(Shown{&Score, Largest, "2147483647"},
                                                          Shown{&Lines, Largest, "2147483647"},
                                                          Shown{&Figures, Largest, "2147483647"},
                                                          Shown{&Time, MaxCounter, "16666666:40"},
                                                          Shown{&Time, Largest, "35791394:07"}),
                                          testing::Values(1000, 2000),
                                          testing::Values(1.0, 2.0),
                                          testing::Values(0, 1)));

using DesignedCase = std::tuple<Shown, qreal>;

class ValueThatFits : public Counters, public testing::WithParamInterface<DesignedCase>
{
};

// Every value up to seven characters fits the widened label in the designed font: all that
// fitted the designed widths before, and the longest fall delay and an hour of play now too.
TEST_P(ValueThatFits, KeepsTheDesignedFont)
{
    const auto &[shown, ratio] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(ratio, 1000));
    for (int player = 0; player < MaxPlayers; ++player) {
        TCounterLabel *label = Label(*shown.counter, player);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font().pixelSize(), DesignedPixelSize) << "the designed text";
        Tell(shown, player);
        ASSERT_EQ(label->text(), shown.text);
        EXPECT_EQ(label->font().pixelSize(), DesignedPixelSize);
        EXPECT_EQ(label->font().family(), label->DesignFont().family());
        EXPECT_TRUE(label->font().bold());
        EXPECT_LE(QFontMetrics(label->font(), label).horizontalAdvance(shown.text),
                  label->contentsRect().width());
        EXPECT_FALSE(InkAtRightEdge(*label));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCounter,
                         ValueThatFits,
                         testing::Combine(testing::Values(Shown{&Score, 9999999, "9999999"},
                                                          Shown{&Lines, 9999, "9999"},
                                                          Shown{&Figures, 9999, "9999"},
                                                          Shown{&Delay, 500, "500"},
                                                          Shown{&Delay, MaxFallDelay, "60000"},
                                                          Shown{&Time, 599, "9:59"},
                                                          Shown{&Time, 3600, "60:00"},
                                                          Shown{&Time, 599999, "9999:59"}),
                                          testing::Values(1.0, 2.0)));

} // namespace
} // namespace zorblet
