// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorblet {
namespace {

using test::Game;
using test::PaintBottom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A new game stops at gsReady with figures drawn but no timer running, so Start is a separate
// step. The score line in the log reads score, lines, figures and then a mask of what changed: 1
// for score, 2 for lines, 4 for figures. A reset reports all three, so 1 + 2 + 4 = 7.
TEST_F(Game, NewGameResetsCountersThenShowsNextThenTime)
{
    // The first kind becomes the falling figure and the second becomes NextFigure, so the order
    // here decides what the checks below see.
    kinds = {3, 5};
    glass->NewGame(FallingFigureCount, GlassColumns, GlassRows, gtModern, glHard);
    EXPECT_THAT(log, ElementsAre("0 score 0 0 0 mask 7", "0 next", "0 time 0"));
    EXPECT_EQ(glass->GameState, gsReady);
    EXPECT_EQ(Falling().Kind, 3);
    EXPECT_EQ(Falling().GetPos(), (tagPOINT{4, 1}));
    EXPECT_EQ(glass->NextFigure->Kind, 5);
    EXPECT_EQ(glass->Width, 9);
    EXPECT_EQ(glass->Height, 22);
    EXPECT_EQ(glass->DelayStep, 1);

    log.clear();
    EXPECT_FALSE(glass->FallStep());
    EXPECT_THAT(log, ElementsAre("0 glass")) << "a step before Start only redraws";
    EXPECT_EQ(Falling().GetPos(), (tagPOINT{4, 1}));
    EXPECT_THAT(Play(5000), IsEmpty()) << "no timer runs before Start";
}

// The delay is reported at Start, not at NewGame, and the first step waits a whole delay: nothing
// up to 399, a redraw at 400. The figure then moves from Y 1 to 2.
TEST_F(Game, StartSetsTheLevelDelayAndTheFirstStepComesOneDelayLater)
{
    kinds = {6};
    glass->NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glNormal);
    log.clear();
    glass->Start();
    EXPECT_THAT(log, ElementsAre("0 delay 400"));
    EXPECT_EQ(glass->GameState, gsRunning);

    EXPECT_THAT(Play(399), IsEmpty());
    EXPECT_THAT(Play(1), ElementsAre("400 glass"));
    EXPECT_EQ(Falling().Y, 2);
    glass->Start();
    EXPECT_THAT(Play(0), IsEmpty()) << "Start only works in the ready state";
}

TEST_F(Game, LandingThatCompletesTwoRowsRemovesThemTickByTick)
{
    StartGame({0, 2, 4});
    // Both rows are full but for column 4, where the upright line comes down, so its landing fills
    // rows 20 and 21 together.
    PaintBottom(*glass, {"1111.1111", "1111.1111"});
    glass->DropFalling(0); // the line drops to rows 18 to 21; a full delay follows
    // Y names the line's second cell, not its highest: cells in rows 18 to 21 give Y 19, just as Y
    // 1 at the start means rows 0 to 3.
    EXPECT_EQ(Falling().Y, 19);

    // The landing counts the figure and marks the upper full row at once.
    EXPECT_THAT(Play(500), ElementsAre("500 score 0 0 1 mask 4", "500 glass"));
    EXPECT_EQ(glass->Cells(20, 0).Mark, RemovalLook);
    EXPECT_EQ(glass->Cells(21, 0).Mark, 0);
    EXPECT_FALSE(glass->FallTimer.Enabled());
    // The removal interval is the fall delay divided by three in whole numbers: 500 / 3 gives 166.
    // The ticks therefore come at 500, 666 and 832.
    EXPECT_EQ(glass->RemovalTimer.Interval(), 166);
    EXPECT_EQ(Falling().Points.Count(), 0) << "the landed figure's cells are in the grid";

    // A third of the delay later the row goes, half the line's points for two rows, and the
    // second row is marked.
    EXPECT_THAT(Play(166), ElementsAre("666 score 5 1 1 mask 3", "666 glass"));
    EXPECT_EQ(glass->Cells(21, 0).Mark, RemovalLook);
    // Row 20 is gone and what stood above it has moved down one, so the line's two spare cells are
    // now in rows 19 and 20. Row 21 shows as 8 because GetCell gives the vanishing look for a
    // marked cell.
    EXPECT_EQ(test::Picture(*glass, 19),
              (std::vector<std::string>{"....1....", "....1....", "888888888"}));

    // The last row goes and the removal completes in the same tick.
    EXPECT_THAT(Play(166),
                ElementsAre("832 score 10 2 1 mask 3", "832 delay 499", "832 next", "832 glass"));
    EXPECT_EQ(test::Picture(*glass, 20), (std::vector<std::string>{"....1....", "....1...."}));
    EXPECT_EQ(Falling().Kind, 2);
    EXPECT_EQ(Falling().GetPos(), (tagPOINT{4, 1}));
    EXPECT_EQ(glass->NextFigure->Kind, 4);
    EXPECT_TRUE(glass->FallTimer.Enabled());
    EXPECT_FALSE(glass->RemovalTimer.Enabled());
    // RemovingRow at -1 means that no removal is under way; a value left over would carry into the
    // next landing.
    EXPECT_EQ(glass->RemovingRow, -1);

    // The fall restarts at 832 with the new delay of 499, so the next step is due at 832 + 499 =
    // 1331. These 498 milliseconds end at 1330 and hold only the clock's tick at 1000.
    EXPECT_THAT(Play(498), ElementsAre("1000 time 1"));
    EXPECT_THAT(Play(1), ElementsAre("1331 glass")) << "the fall goes on at the new delay";
}

// With no full row the whole landing fits in one tick: counters, new delay, next figure, redraw,
// in that order. Mask 5 is score (1) plus figures (4), as no line was counted.
TEST_F(Game, LandingWithoutRowsScoresTheFigureAndBringsTheNext)
{
    StartGame({6, 1, 2});
    glass->DropFalling(0);
    EXPECT_THAT(Play(500),
                ElementsAre("500 score 3 0 1 mask 5", "500 delay 499", "500 next", "500 glass"));
    EXPECT_EQ(Falling().Kind, 1);
    EXPECT_EQ(glass->NextFigure->Kind, 2);
    // A fixed cell holds the figure's kind plus one, since 0 stands for an empty cell: the square
    // of kind 6 leaves 7, the line of kind 0 leaves 1.
    EXPECT_EQ(glass->GetCell(4, 21), 7);
}

struct RemovalIntervalCase
{
    int fallDelay;
    int removalInterval;
};

class RemovalInterval : public Game, public testing::WithParamInterface<RemovalIntervalCase>
{
};

// The cases cover the rounding: 200 / 3 gives 66 and 3 / 3 gives 1, while 2 / 3 and 1 / 3 would
// give 0 and are raised to 1.
TEST_P(RemovalInterval, IsAThirdOfTheFallDelayAndAtLeastOne)
{
    StartGame({0});
    // The interval has to be set before the drop, because a drop that moves the figure restarts
    // the fall timer. The landing then comes exactly one fallDelay later.
    glass->FallTimer.SetInterval(GetParam().fallDelay);
    PaintBottom(*glass, {"1111.1111"});
    glass->DropFalling(0);
    Play(GetParam().fallDelay);
    ASSERT_TRUE(glass->RemovalTimer.Enabled());
    EXPECT_EQ(glass->RemovalTimer.Interval(), GetParam().removalInterval);
    Play(GetParam().removalInterval);
    EXPECT_EQ(glass->Lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Delays,
                         RemovalInterval,
                         testing::Values(RemovalIntervalCase{200, 66},
                                         RemovalIntervalCase{3, 1},
                                         RemovalIntervalCase{2, 1},
                                         RemovalIntervalCase{1, 1}));

// The row completed by the landing brings 5 points, and the extra rows bring 10 and then 20, so
// the total goes 5, 15, 35. The groups fall at 666 but row 20 is marked only at 832, which is why
// that tick has a redraw and no score.
TEST_F(Game, RowsCompletedByFallingGroupsScoreAsExtraRows)
{
    // The line completes row 19; once it goes, the two cells hanging in column 0 fall and
    // complete rows 20 and 21.
    StartGame({0});
    // These are rows 17 to 21. Column 4 is filled in row 20, so the line stops in rows 16 to 19
    // and completes row 19 alone. The two cells in column 0 are then free to drop into the gaps of
    // rows 20 and 21.
    PaintBottom(*glass, {"1........", "1........", "1111.1111", ".11111111", ".11111111"});
    glass->DropFalling(0);
    EXPECT_THAT(Play(500), ElementsAre("500 score 0 0 1 mask 4", "500 glass"));
    EXPECT_THAT(Play(166), ElementsAre("666 score 5 1 1 mask 3", "666 glass"));
    EXPECT_EQ(glass->GetCell(0, 21), 1) << "the group fell into the gap";
    EXPECT_THAT(Play(166), ElementsAre("832 glass")) << "row 20 is marked";
    EXPECT_THAT(Play(166), ElementsAre("998 score 15 2 1 mask 3", "998 glass"));
    EXPECT_THAT(Play(166),
                ElementsAre("1000 time 1",
                            "1164 score 35 3 1 mask 3",
                            "1164 delay 499",
                            "1164 next",
                            "1164 glass"));
}

TEST_F(Game, LooseGroupsFallInTheSameTickAsTheNextFullRowIsMarked)
{
    // The line completes rows 18 and 21. Once row 18 goes, the pair above it and the cell
    // hanging under it are loose; they fall while row 21 shows its vanishing look, not after it.
    StartGame({0, 6});
    PaintBottom(*glass, {"22.......", "1111.1111", ".......5.", ".........", "1111.1111"});
    glass->DropFalling(0);
    struct Tick
    {
        int time;
        std::vector<std::string> events;
        std::vector<std::string> rows; // rows 17 to 21
    };
    const Tick ticks[] = {
        {500,
         {"500 score 0 0 1 mask 4", "500 glass"},
         {"22.......", "888888888", "....1..5.", "....1....", "111111111"}},
        {666,
         {"666 score 5 1 1 mask 3", "666 glass"},
         {".........", ".........", "....1....", "22..1..5.", "888888888"}},
        {832,
         {"832 score 10 2 1 mask 3", "832 delay 499", "832 next", "832 glass"},
         {".........", ".........", ".........", "....1....", "22..1..5."}},
    };
    for (const Tick &tick : ticks) {
        SCOPED_TRACE(tick.time);
        // Play takes a length of time, not a moment, so the time already passed is taken off: from
        // 500 to the tick at 666 it runs 166. The ticks must stay in rising order.
        EXPECT_EQ(Play(tick.time - engine.Now()), tick.events);
        EXPECT_EQ(test::Picture(*glass, 17), tick.rows);
    }
    EXPECT_FALSE(glass->RemovalTimer.Enabled());
    EXPECT_EQ(Falling().Kind, 6);
}

// The points are shared in whole numbers and the remainder is lost: 200 / 3 gives 66, and three
// rows make 198, not 200. The second StartGame resets the counters, so the 100 points of the first
// half do not show in the second.
TEST_F(Game, FourRowsAndThreeRowsShareTheLandingPoints)
{
    // Four rows with the line's 100 points give 25 a row.
    StartGame({0, 6});
    PaintBottom(*glass, std::vector<std::string>(4, "1111.1111"));
    glass->DropFalling(0);
    Play(500 + 4 * 166);
    EXPECT_EQ(glass->Score, 100);
    EXPECT_EQ(glass->Lines, 4);

    // Three rows with the T's 200 points give 66 a row, 198 in all. The T's nub reaches its
    // pocket under row 19 only with the deep drop of the Modern game.
    StartGame({3, 6}, gtModern);
    PaintBottom(*glass, {"1111.1111", "1111..111", "1111.1111"});
    glass->DropFalling(0);
    ASSERT_EQ(Falling().Y, 20);
    Play(500 + 3 * 166);
    EXPECT_EQ(glass->Score, 198);
    EXPECT_EQ(glass->Lines, 3);
}

// The top zone is checked before anything is counted: the log holds no score line, and the two
// rows the line would complete stay uncounted.
TEST_F(Game, LandingInTheTopZoneEndsTheGameWithoutScoring)
{
    StartGame({0});
    // The line cannot leave rows 0 to 3, and its landing would complete rows 2 and 3.
    glass->SetCell(4, 4, 2);
    for (int row : {2, 3}) {
        for (int column = 0; column < 9; ++column) {
            if (column != 4)
                glass->SetCell(column, row, 2);
        }
    }
    EXPECT_THAT(Play(500), ElementsAre("500 over"));
    EXPECT_EQ(glass->GameState, gsStopped);
    EXPECT_EQ(glass->Score, 0);
    EXPECT_EQ(glass->Lines, 0);
    EXPECT_EQ(glass->Figures, 0);
    EXPECT_FALSE(glass->FallTimer.Enabled());
    EXPECT_FALSE(glass->ClockTimer.Enabled());
    EXPECT_EQ(glass->ResumeTimer, rtFall);
    EXPECT_EQ(glass->GetCell(4, 0), 1) << "the figure stays for display";
    EXPECT_THAT(Play(5000), IsEmpty());
}

// The top zone is rows 0 to 3: a figure whose highest cell rests in row 4 plays on, one whose
// highest cell rests in row 3 ends the game.
struct TopZoneCase
{
    int topRow; // where the upright line's highest cell comes to rest
    bool over;
};

class TopZoneEdge : public Game, public testing::WithParamInterface<TopZoneCase>
{
};

TEST_P(TopZoneEdge, OnlyACellAboveRowFourEndsTheGame)
{
    const TopZoneCase &c = GetParam();
    StartGame({0, 6});
    glass->SetCell(4, c.topRow + 4, 2); // the line stops on it, its cells in four rows above
    glass->DropFalling(0);
    // The line stands on the cell at topRow + 4, and Y is one below its highest cell. For topRow 4
    // the obstacle is in row 8, the line takes rows 4 to 7 and Y is 5. Without this check a wrong
    // drop could pass for a wrong zone limit.
    ASSERT_EQ(Falling().Y, c.topRow + 1);
    const std::vector<std::string> events = Play(500);
    if (c.over) {
        EXPECT_THAT(events, ElementsAre("500 over"));
        EXPECT_EQ(glass->GameState, gsStopped);
        EXPECT_EQ(glass->Figures, 0);
    } else {
        EXPECT_THAT(
            events,
            ElementsAre("500 score 3 0 1 mask 5", "500 delay 499", "500 next", "500 glass"));
        EXPECT_EQ(glass->GameState, gsRunning);
        EXPECT_EQ(Falling().Kind, 6) << "the next figure came in";
    }
    EXPECT_EQ(glass->GetCell(4, c.topRow), 1) << "the line rests where it landed";
}

INSTANTIATE_TEST_SUITE_P(Rows,
                         TopZoneEdge,
                         testing::Values(TopZoneCase{5, false},
                                         TopZoneCase{4, false},
                                         TopZoneCase{3, true},
                                         TopZoneCase{2, true}),
                         [](const testing::TestParamInfo<TopZoneCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from each other: the first case becomes
                             // TopRow5PlaysOn.
                             return "TopRow" + std::to_string(info.param.topRow)
                                    + (info.param.over ? "Ends" : "PlaysOn");
                         });

// Unlike a landing in the top zone, this one counts in full: the square scores 3 and the delay
// goes down. The game ends only when the next figure is to come in, so "over" stands where "next"
// and "glass" would be.
TEST_F(Game, NextFigureWithoutRoomEndsTheGame)
{
    StartGame({6, 1});
    glass->DropFalling(0);
    glass->SetCell(4, 2, 3); // the start place fills up while the square falls
    EXPECT_THAT(Play(500), ElementsAre("500 score 3 0 1 mask 5", "500 delay 499", "500 over"));
    EXPECT_EQ(glass->GameState, gsStopped);
    EXPECT_EQ(glass->NextFigure->Kind, 1) << "the next figure stays";
    EXPECT_FALSE(glass->FallTimer.Enabled());
}

// With a cell in row 10, the Classic line stops in rows 6 to 9, so Y is 7. The Modern one goes to
// the lowest place, rows 18 to 21, though the way straight down is blocked.
TEST_F(Game, ModernDropPassesUnderAnOverhangClassicStopsOnIt)
{
    for (const std::int8_t type : {gtClassic, gtModern}) {
        SCOPED_TRACE(static_cast<int>(type));
        StartGame({0}, type);
        glass->SetCell(4, 10, 2);
        glass->DropFalling(0);
        EXPECT_EQ(Falling().Y, type == gtModern ? 19 : 7);
        EXPECT_THAT(log, IsEmpty()) << "commands fire nothing";
    }
}

// The drop at 300 moves the landing from 500 to 800. The second drop finds the figure already at
// rest; if it restarted the delay too, the landing would slip to 1000, and repeated drops could
// hold it off.
TEST_F(Game, DropRestartsTheFallDelayOnlyWhenTheFigureMoved)
{
    StartGame({0});
    Play(300);
    glass->DropFalling(0); // at 300: a full delay from now
    Play(200);
    glass->DropFalling(0); // at 500: nothing to drop, nothing restarted
    EXPECT_THAT(Play(299), IsEmpty());
    EXPECT_THAT(Play(1),
                ElementsAre("800 score 3 0 1 mask 5", "800 delay 499", "800 next", "800 glass"));
}

TEST_F(Game, ModernSidewaysStepSlidesUnderALedgeClassicStays)
{
    for (const std::int8_t type : {gtClassic, gtModern}) {
        SCOPED_TRACE(static_cast<int>(type));
        StartGame({0}, type);
        Play(2000); // the line falls to row 5, its cells in rows 4 to 7
        ASSERT_EQ(Falling().Y, 5);
        // This cell is beside the line's highest one and blocks a straight step to the right. The
        // Modern step also goes one row down, so the line takes rows 5 to 8 in column 5, just
        // under the ledge.
        glass->SetCell(5, 4, 2);
        glass->ShiftFalling(0, 1, 0);
        EXPECT_EQ(Falling().GetPos(), type == gtModern ? (tagPOINT{5, 6}) : (tagPOINT{4, 5}));
        glass->ShiftFalling(0, -1, 0);
        EXPECT_EQ(Falling().X, type == gtModern ? 4 : 3) << "a free step moves straight";
    }
}

// After the landing the figure has no cells of its own until the next one comes in, and the fall
// timer is off. A command that restarted that timer would let a fall run into the unfinished
// removal.
TEST_F(Game, CommandsDuringARemovalChangeNothing)
{
    StartGame({0, 6});
    PaintBottom(*glass, {"1111.1111", "1111.1111"});
    glass->DropFalling(0);
    Play(500);
    const auto before = test::Picture(*glass);
    glass->DropFalling(0);
    glass->TurnFalling(0, 1);
    glass->ShiftFalling(0, -1, 0);
    EXPECT_EQ(test::Picture(*glass), before);
    EXPECT_EQ(Falling().Points.Count(), 0);
    EXPECT_FALSE(glass->FallTimer.Enabled()) << "the drop did not restart the fall";
}

// ResumeTimer records at the pause which timer was running, so that Resume restarts the removal
// and not the fall. The pause comes at 600, 66 short of the tick, yet the next one comes at 10600
// + 166 = 10766, not at 10666.
TEST_F(Game, PauseInTheMiddleOfARemovalAndResumeGoOn)
{
    StartGame({0, 6});
    PaintBottom(*glass, {"1111.1111", "1111.1111"});
    glass->DropFalling(0);
    Play(500 + 100);
    glass->Pause();
    EXPECT_EQ(glass->GameState, gsPaused);
    EXPECT_EQ(glass->ResumeTimer, rtRemoval);
    EXPECT_THAT(Play(10'000), IsEmpty()) << "a paused game stands still";
    EXPECT_EQ(glass->Cells(20, 0).Mark, RemovalLook);

    glass->Resume();
    EXPECT_EQ(glass->GameState, gsRunning);
    EXPECT_EQ(glass->ResumeTimer, rtNone);
    EXPECT_FALSE(glass->FallTimer.Enabled());
    // The removal timer starts a full interval again.
    EXPECT_THAT(Play(166), ElementsAre("10766 score 5 1 1 mask 3", "10766 glass"));
    EXPECT_FALSE(glass->FallTimer.Enabled()) << "the fall waits for the removal";
    EXPECT_THAT(Play(166),
                ElementsAre("10932 score 10 2 1 mask 3",
                            "10932 delay 499",
                            "10932 next",
                            "10932 glass"));
    EXPECT_TRUE(glass->FallTimer.Enabled());
}

TEST_F(Game, PauseWhileFallingResumesTheFall)
{
    StartGame({0});
    Play(700);
    glass->Pause();
    EXPECT_EQ(glass->ResumeTimer, rtFall);
    // A second Pause must leave the recorded timer alone. Both timers are off by now, so recording
    // again would lose the fall that Resume has to restart.
    glass->Pause();
    EXPECT_EQ(glass->GameState, gsPaused);
    Play(3000);
    EXPECT_EQ(Falling().Y, 2);
    glass->Resume();
    EXPECT_THAT(Play(500), ElementsAre("4200 glass"));
    EXPECT_EQ(Falling().Y, 3);
}

// The clock has its own timer: it ticks at 1000 in the middle of the removal. After the pause from
// 1000 to 6000, the next second is complete at 7000.
TEST_F(Game, ClockCountsThroughRemovalsAndStopsWhilePaused)
{
    StartGame({0, 0, 0});
    PaintBottom(*glass, std::vector<std::string>(4, "1111.1111"));
    glass->DropFalling(0);
    Play(900); // the removal runs from 500 to 1164
    ASSERT_TRUE(glass->RemovalTimer.Enabled());
    Play(100);
    EXPECT_EQ(glass->Seconds, 1);
    glass->Pause();
    Play(5000);
    EXPECT_EQ(glass->Seconds, 1);
    glass->Resume();
    Play(999);
    EXPECT_EQ(glass->Seconds, 1) << "the clock starts a full second again";
    EXPECT_THAT(Play(1), testing::Contains("7000 time 2"));
}

// The old game stops with row 20 marked. If that state outlived StartGame, the first landing would
// go on with the old removal and count a line at 500. Instead, row 21 is only marked then and goes
// at 666.
TEST_F(Game, NewGameAfterAnInterruptedRemovalStartsClean)
{
    StartGame({0, 6});
    PaintBottom(*glass, {"1111.1111", "1111.1111"});
    glass->DropFalling(0);
    Play(500);
    glass->Pause(); // row 20 marked, removal half done

    StartGame({0, 6});
    EXPECT_EQ(glass->RemovingRow, -1);
    PaintBottom(*glass, {"2222.2222"});
    glass->DropFalling(0);
    Play(500);
    EXPECT_EQ(glass->Lines, 0) << "no row of the old game is taken";
    EXPECT_EQ(glass->Cells(21, 0).Mark, RemovalLook) << "the new full row shows first";
    Play(166);
    EXPECT_EQ(glass->Lines, 1);
    EXPECT_EQ(glass->Score, 5);
    EXPECT_EQ(test::Picture(*glass, 18),
              (std::vector<std::string>{".........", "....1....", "....1....", "....1...."}));
}

TEST_F(Game, RestartKeepsSizeTypeAndLevel)
{
    kinds = {0};
    glass->NewGame(1, 7, 12, gtModern, glHard);
    glass->Restart();
    EXPECT_EQ(glass->GameState, gsReady);
    EXPECT_EQ(glass->Width, 7);
    EXPECT_EQ(glass->Height, 12);
    // Both start at -1, which is no type or level in use here, so the checks pass only if
    // GetGameKind fills them in.
    std::int8_t type = -1;
    std::int8_t level = -1;
    glass->GetGameKind(type, level);
    EXPECT_EQ(type, gtModern);
    EXPECT_EQ(level, glHard);

    glass->ClearGame();
    glass->Restart();
    EXPECT_EQ(glass->GameState, gsStopped) << "nothing to restart after a clear";
    EXPECT_FALSE(glass->FallingFigures);
}

// The two refusals come at different points. A glass that is too low is found out after the
// counters were reset, so one score line is logged; a figure count of 0 is turned away before
// anything is reported.
TEST_F(Game, GlassTooSmallForTheFirstFigureStaysStopped)
{
    log.clear();
    glass->NewGame(1, 9, 2, gtClassic, glEasy); // a line needs four rows
    EXPECT_THAT(log, ElementsAre("0 score 0 0 0 mask 7"));
    EXPECT_EQ(glass->GameState, gsStopped);
    EXPECT_EQ(glass->Width, 0);

    log.clear();
    glass->NewGame(0, 9, 22, gtClassic, glEasy);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(glass->GameState, gsStopped);
}

TEST_F(Game, EveryFigureIsDrawnAsRandomModSeven)
{
    kinds = {13, 20}; // 7013 mod 7 = 6 and 7020 mod 7 = 6
    glass->NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glEasy);
    EXPECT_EQ(Falling().Kind, 6);
    EXPECT_EQ(glass->NextFigure->Kind, 6);
}

// A call that changes nothing reports nothing, and the mask names just the counters that moved:
// lines (2) plus figures (4) make 6. Mind the order of arguments: AddCounters takes score, lines,
// figures, but GetCounters gives score, figures, lines.
TEST_F(Game, CountersReportOnlyWhatChanged)
{
    StartGame({0});
    glass->AddCounters(0, 0, 0);
    glass->AddCounters(7, 0, 0);
    glass->AddCounters(0, 2, 1);
    EXPECT_THAT(log, ElementsAre("0 score 7 0 0 mask 1", "0 score 7 2 1 mask 6"));
    int score = 0;
    int figures = 0;
    int lines = 0;
    glass->GetCounters(score, figures, lines);
    EXPECT_EQ((std::vector{score, figures, lines}), (std::vector{7, 1, 2}));
}

// With more than one figure falling there is no row-by-row removal, which would have to halt the
// others. Landing, rows and score come in one report with mask 7, the next figure takes the landed
// one's slot 0, and the figure in slot 1 makes its usual step.
TEST_F(Game, SeveralFallingFiguresRemoveRowsAtOnce)
{
    kinds = {0, 0, 6};
    glass->NewGame(2, 9, 22, gtClassic, glEasy);
    glass->Start();
    ASSERT_EQ(glass->FallingFigures->Count(), 2);
    PaintBottom(*glass, {"1111.1111", "1111.1111"});
    glass->DropFalling(0);
    log.clear();
    Play(500);
    // The dropped line lands, both rows go at once; the other line passes through it.
    EXPECT_EQ(glass->Lines, 2);
    EXPECT_EQ(glass->Score, 10);
    EXPECT_EQ(glass->Figures, 1);
    EXPECT_FALSE(glass->RemovalTimer.Enabled());
    EXPECT_EQ(glass->FallingFigures->Items(0).Kind, 6);
    EXPECT_EQ(glass->FallingFigures->Items(1).Y, 2);
    EXPECT_THAT(log,
                ElementsAre("500 score 10 2 1 mask 7", "500 delay 499", "500 next", "500 glass"));
}

// The delay after each fixed figure over a whole run of a level, checked at the figures where
// the saw-tooth turns.
struct DelayRunCase
{
    std::int8_t level;
    int resets;
    std::vector<std::pair<int, int>> delayAfter; // figure number, delay after it
};

class DelayRule : public Game, public testing::WithParamInterface<DelayRunCase>
{
};

// The delay drops by 1 a figure and jumps back up at each reset, to a lower peak every time. On
// Easy it goes from 500 to 200 in 300 figures, then to 495. The 60th reset peaks at 500 - 60 * 5 =
// 200, at figure 1158, and 199 figures later, at 1357, the delay is 1.
TEST_P(DelayRule, FollowsTheSawToothDownToOneMillisecond)
{
    const DelayRunCase &c = GetParam();
    StartGame({0}, gtClassic, c.level);
    // The starting delay goes in first, so that the index into the list equals the number of
    // figures fixed.
    std::vector<int> delays{glass->FallDelay()};
    for (int figure = 1; figure <= 3000; ++figure)
        delays.push_back(glass->UpdateDelay());

    for (const auto &[figure, delay] : c.delayAfter)
        EXPECT_EQ(delays[static_cast<std::size_t>(figure)], delay) << "after figure " << figure;
    EXPECT_EQ(glass->SpeedUps, c.resets);
    EXPECT_EQ(delays.back(), 1);
    // Once the delay has reached 1 it must stay there: neither a late reset nor a further step
    // down to 0 is allowed.
    const auto firstOne = std::find(delays.begin(), delays.end(), 1);
    EXPECT_TRUE(std::all_of(firstOne, delays.end(), [](int d) { return d == 1; }));
}

INSTANTIATE_TEST_SUITE_P(
    Levels,
    DelayRule,
    testing::Values(DelayRunCase{glEasy,
                                 60,
                                 {{0, 500},
                                  {1, 499},
                                  {300, 200},
                                  {301, 495},
                                  {1157, 205},
                                  {1158, 200},
                                  {1159, 199},
                                  {1356, 2},
                                  {1357, 1}}},
                    DelayRunCase{glNormal, 25, {{0, 400}, {250, 150}, {251, 390}}},
                    DelayRunCase{glHard, 13, {{0, 350}, {270, 80}, {271, 330}}}));

TEST_F(Game, DelayChangesAreReportedWithTheIntervalInForce)
{
    StartGame({6});
    glass->FallTimer.SetInterval(1);
    // Easy has 60 resets in all. With one still left, a delay this low would jump back to a peak
    // instead of staying at 1, and the report of an unchanged delay could not be seen.
    glass->SpeedUps = 60; // no reset left on Easy
    glass->DropFalling(0);
    EXPECT_THAT(Play(1), testing::Contains("1 delay 1"));
    EXPECT_EQ(glass->FallDelay(), 1);
}

} // namespace
} // namespace zorblet
