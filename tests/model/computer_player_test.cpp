// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer player on virtual time: its choice of placement, its pace, when it may act at
// all, the keys of a person playing against it, the hall of fame and saved games.

#include "model/computer_player.h"

#include "model/hall_of_fame.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/virtual_keys.h"

#include "figure_script.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using test::ScriptedFigures;

constexpr int Line = 0;
constexpr int LShape = 1;
constexpr int TShape = 3;
constexpr int Skew = 4;
constexpr int Square = 6;
constexpr int Person = 1 - ComputerGlass;

// A game of a person against the computer on virtual time, with scripted figures. Both glasses
// draw from the script in turn at the start: the person's falling and next figure, then the
// computer's. The computer's commands are counted as the session shows them.
class ComputerRig
{
public:
    explicit ComputerRig(TComputerSkill skill = TComputerSkill::Hard)
        : random(ScriptedFigures(script))
    {
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        session.SetComputerSkill(skill);
        session.SetPlayerName(Person, "Person");
        session.SetPlayerName(ComputerGlass, "Computer");
        session.OnShowGlass = [this](TPlaySession *, int player) {
            if (player == ComputerGlass && session.PlayState() == psPlaying)
                commandTimes.push_back(engine.Now());
        };
    }

    bool Start(std::deque<int> kinds = {}, std::int8_t level = glEasy)
    {
        script = std::move(kinds);
        commandTimes.clear();
        const bool started = session.StartComputerGame(gtClassic, level);
        // The start shows each glass once; only commands count from here.
        commandTimes.clear();
        return started;
    }

    TGameGlass &Computer() { return glasses[ComputerGlass]; }
    TGameGlass &PersonGlass() { return glasses[Person]; }
    const TFig &Falling(TGameGlass &glass) { return glass.FallingFigures->Items(0); }

    // Plays until the computer's first figure is fixed and its rows are gone.
    void PlayFirstFigure()
    {
        for (int ms = 0; ms < 60'000 && Computer().Figures == 0; ms += 10)
            engine.Advance(10);
        while (Computer().RemovalTimer.Enabled())
            engine.Advance(10);
    }

    std::deque<int> script;
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random;
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    std::vector<int> commandTimes;
};

// A small bottom of the glass, drawn as text: '#' filled, '.' empty, rows from the top of the
// picture down to the floor.
void Fill(TStatGlass &glass, const std::vector<std::string> &rows)
{
    const int top = glass.Height - static_cast<int>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            glass.SetCell(static_cast<int>(c), top + static_cast<int>(r), rows[r][c] == '#');
    }
}

struct ObviousCase
{
    const char *Name;
    int Kind;
    std::vector<std::string> Bottom;
    int Rows; // the rows the one good placement removes
};

class ObviousPlacement : public testing::TestWithParam<ObviousCase>
{
};

TEST_P(ObviousPlacement, IsTakenAndRemovesItsRows)
{
    const ObviousCase &c = GetParam();
    ComputerRig rig;
    ASSERT_TRUE(rig.Start({Square, Square, c.Kind, Square}));
    Fill(rig.Computer(), c.Bottom);
    rig.PlayFirstFigure();
    EXPECT_EQ(rig.Computer().Figures, 1);
    EXPECT_EQ(rig.Computer().Lines, c.Rows);
}

INSTANTIATE_TEST_SUITE_P(
    SmallGlasses,
    ObviousPlacement,
    testing::Values(
        ObviousCase{"LineUpright", Line, {".########"}, 1},
        ObviousCase{"LineInTheMiddle", Line, {"####.####", "####.####"}, 2},
        ObviousCase{"LineFlat", Line, {"##....###"}, 1},
        ObviousCase{"SquareInTheCorner", Square, {"#######..", "#######.."}, 2},
        ObviousCase{"SquareDownAWell", Square, {"##..#####", "##..#####", "##..#####"}, 2}),
    [](const testing::TestParamInfo<ObviousCase> &info) { return info.param.Name; });

TEST(PlacementSearch, JudgesByTheGlassAfterRowsAndLooseGroupsAreGone)
{
    // A line flat in the gap removes the row; the block hanging at the right then falls.
    TStatGlass glass(GlassColumns, GlassRows);
    Fill(glass, {"........#", "........#", ".........", "....#####"});
    TFig line = ObtainCatalogue().Items(Line);
    line.Rotate(1);
    line.MoveTo(1, 19);
    const TGlassShape shape = TPlacementSearch::Settle(glass, line, false);
    EXPECT_EQ(shape.RowsRemoved, 1);
    EXPECT_EQ(glass.GetCell(8, GlassRows - 1), 1); // the loose pair fell to the floor
    EXPECT_EQ(glass.GetCell(8, GlassRows - 2), 1);
    EXPECT_EQ(shape.TotalHeight, 2);
    EXPECT_EQ(shape.Holes, 0);
}

TEST(PlacementSearch, ReachesOnlyWhatTheFigureCanGetTo)
{
    // A wall of the full height leaves the right part of the glass out of reach.
    TStatGlass glass(GlassColumns, GlassRows);
    for (int row = 0; row < GlassRows; ++row)
        glass.SetCell(6, row, 1);
    TFig square = ObtainCatalogue().Items(Square);
    square.MoveTo(GlassColumns / 2, 1);
    TPlacementSearch search;
    const std::vector<TPlacement> placements = search.Placements(glass,
                                                                 square,
                                                                 nullptr,
                                                                 false,
                                                                 false);
    ASSERT_FALSE(placements.empty());
    for (const TPlacement &placement : placements) {
        EXPECT_LT(placement.Column, 6);
        EXPECT_EQ(placement.Commands.back(), TCommand::Drop);
    }
    // Columns 0 to 4 for the square's left cell: five places, one of them where it is.
    EXPECT_EQ(placements.size(), 5U);
}

TEST(PlacementSearch, KeepsClearOfEveryPlaceThatEndsTheGame)
{
    // Every column but the last is full up to the top zone: a figure resting on them ends the
    // game, the line upright in the last column does not.
    TStatGlass glass(GlassColumns, GlassRows);
    for (int column = 0; column < GlassColumns - 1; ++column) {
        for (int row = TopZoneRows; row < GlassRows; ++row)
            glass.SetCell(column, row, 1);
    }
    TFig line = ObtainCatalogue().Items(Line);
    line.MoveTo(GlassColumns / 2, 1);
    TPlacementSearch search;
    const std::vector<TPlacement> placements = search.Placements(glass, line, nullptr, false, false);
    ASSERT_GT(placements.size(), 2U);
    EXPECT_EQ(placements[0].Column, GlassColumns - 1);
    EXPECT_EQ(placements[0].Commands,
              std::vector<TCommand>({TCommand::Right,
                                     TCommand::Right,
                                     TCommand::Right,
                                     TCommand::Right,
                                     TCommand::Drop}));
    EXPECT_GT(placements[0].Rating, placements[1].Rating + 1e6);
}

struct ShapeCase
{
    const char *Name;
    std::vector<std::string> Bottom;
    int Holes;
    int TotalHeight;
    int MaxHeight;
    int Bumpiness;
};

class GlassShape : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(GlassShape, CountsHolesUnderFilledCellsAndTheColumnsHeights)
{
    const ShapeCase &c = GetParam();
    TStatGlass glass(GlassColumns, GlassRows);
    Fill(glass, c.Bottom);
    const TGlassShape shape = ShapeOf(glass);
    EXPECT_EQ(shape.Holes, c.Holes);
    EXPECT_EQ(shape.TotalHeight, c.TotalHeight);
    EXPECT_EQ(shape.MaxHeight, c.MaxHeight);
    EXPECT_EQ(shape.Bumpiness, c.Bumpiness);
}

INSTANTIATE_TEST_SUITE_P(
    SmallGlasses,
    GlassShape,
    testing::Values(
        ShapeCase{"Empty", {}, 0, 0, 0, 0},
        ShapeCase{"OpenPitIsNoHole", {"#.#######", "#.#######"}, 0, 16, 2, 4},
        ShapeCase{"CoveredCell", {"#........", ".........", "#........"}, 1, 3, 3, 3},
        ShapeCase{"HolesUnderABridge", {"###......", "#.#......", "..#......"}, 3, 9, 3, 3}),
    [](const testing::TestParamInfo<ShapeCase> &info) { return info.param.Name; });

// The figure of a placement where its commands bring it, as the glass moves it.
TFig Placed(const TStatGlass &glass, TFig figure, const TPlacement &placement)
{
    for (const TCommand command : placement.Commands) {
        if (command == TCommand::Left || command == TCommand::Right)
            glass.MoveFigure(figure, command == TCommand::Left ? -1 : 1, 0, false);
        else if (command == TCommand::TurnCounterClockwise)
            glass.RotateFigure(figure, 1);
        else if (command == TCommand::TurnClockwise)
            glass.RotateFigure(figure, 3);
    }
    return figure;
}

struct HoleCase
{
    const char *Name;
    int Kind;
    std::vector<std::string> Bottom;
};

class HoleFreePlacement : public testing::TestWithParam<HoleCase>
{
};

TEST_P(HoleFreePlacement, RanksAboveEveryPlacementThatLeavesAHole)
{
    const HoleCase &c = GetParam();
    TStatGlass glass(GlassColumns, GlassRows);
    Fill(glass, c.Bottom);
    TFig figure = ObtainCatalogue().Items(c.Kind);
    figure.MoveTo(GlassColumns / 2, 1);
    TPlacementSearch search;
    double worstWithout = 1e18;
    double bestWith = -1e18;
    for (const TPlacement &placement : search.Placements(glass, figure, nullptr, false, false)) {
        TStatGlass after = glass;
        const TGlassShape shape = TPlacementSearch::Settle(after,
                                                           Placed(glass, figure, placement),
                                                           false);
        ASSERT_EQ(shape.RowsRemoved, 0);
        if (shape.Holes == 0)
            worstWithout = std::min(worstWithout, placement.Rating);
        else
            bestWith = std::max(bestWith, placement.Rating);
    }
    ASSERT_LT(worstWithout, 1e18) << "a placement without a hole";
    ASSERT_GT(bestWith, -1e18) << "a placement with one";
    EXPECT_GT(worstWithout, bestWith);
}

INSTANTIATE_TEST_SUITE_P(
    SmallGlasses,
    HoleFreePlacement,
    testing::Values(HoleCase{"SquareBesideAPit", Square, {".########", ".########"}},
                    HoleCase{"SkewOnAStep", Skew, {"#........"}},
                    HoleCase{"TOnBumps", TShape, {"#...#...."}},
                    HoleCase{"LOnBumps", LShape, {"#...#...."}}),
    [](const testing::TestParamInfo<HoleCase> &info) { return info.param.Name; });

class EverySkill : public testing::TestWithParam<TComputerSkill>
{
};

TEST_P(EverySkill, PlaysAWholeGameThroughTheSessionAtItsPace)
{
    const TComputerSkill skill = GetParam();
    ComputerRig rig(skill);
    std::mt19937 generator(static_cast<std::uint32_t>(skill) + 13);
    ScopedRandomSource seeded([&generator] { return static_cast<std::uint32_t>(generator()); });
    ASSERT_TRUE(rig.session.StartComputerGame(gtClassic, glHard));
    // The person's glass waits, held in a pause of its own: its game over would end the match
    // long before the computer's.
    rig.PersonGlass().Pause();
    rig.commandTimes.clear();
    for (int second = 0; second < 4 * 3600 && rig.Computer().GameState == gsRunning; ++second)
        rig.engine.Advance(1000);
    EXPECT_EQ(rig.Computer().GameState, gsStopped);
    EXPECT_FALSE(rig.session.Computer()->Active());
    // It completes rows, so it places figures on purpose, and keeps to its pace throughout.
    EXPECT_GT(rig.Computer().Lines, 5);
    ASSERT_GT(rig.commandTimes.size(), 100U);
    const int interval = PaceOf(skill).CommandInterval;
    for (std::size_t i = 1; i < rig.commandTimes.size(); ++i)
        ASSERT_GE(rig.commandTimes[i] - rig.commandTimes[i - 1], interval) << "command " << i;
    // The person's glass was never steered.
    EXPECT_EQ(rig.PersonGlass().Lines, 0);
}

INSTANTIATE_TEST_SUITE_P(Skills,
                         EverySkill,
                         testing::Values(TComputerSkill::Easy,
                                         TComputerSkill::Normal,
                                         TComputerSkill::Hard));

TEST(ComputerSight, NeverDrawsFromTheSourceOfTheFigures)
{
    // Every draw is a figure handed to one of the glasses: two each at the start, then one at
    // each fixed figure once its rows are gone. A computer that drew for itself, to think or to
    // err, would change the figures of both players.
    ComputerRig rig(TComputerSkill::Easy);
    int draws = 0;
    std::mt19937 generator(5);
    ScopedRandomSource counted([&] {
        ++draws;
        return static_cast<std::uint32_t>(generator());
    });
    ASSERT_TRUE(rig.session.StartComputerGame(gtClassic, glNormal));
    int compared = 0;
    for (int second = 0; second < 600 && rig.Computer().GameState == gsRunning; ++second) {
        rig.engine.Advance(1000);
        const auto settled = [](const TGameGlass &glass) {
            return !glass.RemovalTimer.Enabled() && glass.GameState == gsRunning;
        };
        if (!settled(rig.Computer()) || !settled(rig.PersonGlass()))
            continue;
        ASSERT_EQ(draws, 4 + rig.Computer().Figures + rig.PersonGlass().Figures);
        ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_GT(rig.Computer().Figures, 10);
}

TEST(ComputerPace, TheSkillsDifferInThinkingAndInCommandsPerSecond)
{
    // The same first figure for each skill: when its first command comes, and how many
    // commands come in the first ten seconds of a slow game.
    std::vector<int> firstCommand;
    std::vector<std::size_t> commands;
    for (const TComputerSkill skill :
         {TComputerSkill::Easy, TComputerSkill::Normal, TComputerSkill::Hard}) {
        ComputerRig rig(skill);
        ASSERT_TRUE(rig.Start({Square, Square, Line, Line}));
        Fill(rig.Computer(), {"#.#######"});
        rig.engine.Advance(10'000);
        ASSERT_FALSE(rig.commandTimes.empty());
        firstCommand.push_back(rig.commandTimes.front());
        commands.push_back(rig.commandTimes.size());
    }
    EXPECT_GT(firstCommand[0], firstCommand[1]);
    EXPECT_GT(firstCommand[1], firstCommand[2]);
    EXPECT_LT(commands[0], commands[1]);
    EXPECT_LT(commands[1], commands[2]);
}

TEST(EasyComputer, SometimesTakesAWorsePlaceButNeverOneThatLosesWhileASafeOneIsLeft)
{
    // Columns 0 to 6 are full up to the top zone, so a line resting on them ends the game. The
    // line upright in column 7 is the best place, in column 8 the next best; every other one
    // loses. The same glass comes back for each figure, and the computer's own fixed dice
    // decide where it errs.
    ComputerRig rig(TComputerSkill::Easy);
    ASSERT_TRUE(rig.Start());
    rig.PersonGlass().Pause(); // only the computer plays
    TGameGlass &glass = rig.Computer();
    for (int column = 0; column < GlassColumns; ++column) {
        for (int row = TopZoneRows; row < GlassRows; ++row)
            glass.SetCell(column, row, column < 7 ? 1 : 0);
    }
    // A slow fall: the line is still in its first rows when the computer has chosen.
    glass.FallTimer.SetInterval(4000);
    int best = 0;
    int worse = 0;
    for (int figure = 0; figure < 60; ++figure) {
        SCOPED_TRACE(figure);
        for (int ms = 0; ms < 20'000 && glass.Figures == figure && glass.GameState == gsRunning;
             ms += 10)
            rig.engine.Advance(10);
        ASSERT_EQ(glass.GameState, gsRunning) << "it took a place that lost the game";
        ASSERT_EQ(glass.Figures, figure + 1);
        const bool inSeven = glass.GetCell(7, GlassRows - 1) != 0;
        const bool inEight = glass.GetCell(8, GlassRows - 1) != 0;
        ASSERT_NE(inSeven, inEight);
        ++(inSeven ? best : worse);
        for (int row = TopZoneRows; row < GlassRows; ++row) {
            glass.SetCell(7, row, 0);
            glass.SetCell(8, row, 0);
        }
    }
    EXPECT_GT(worse, 0) << "it errs now and then";
    EXPECT_GT(best, 3 * worse) << "but mostly takes the best place";
}

class ComputerGame : public testing::Test, public ComputerRig
{
};

TEST_F(ComputerGame, NothingWakesWhilePausedOrAtTheMenu)
{
    ASSERT_TRUE(Start());
    engine.Advance(3000);
    const auto pausedAt = [this] {
        return std::make_pair(Falling(Computer()).GetPos(), commandTimes.size());
    };
    for (const auto leave :
         {&TPlaySession::PauseGame, &TPlaySession::Escape, &TPlaySession::FocusLost}) {
        (session.*leave)();
        const auto before = pausedAt();
        EXPECT_FALSE(session.Computer()->Active());
        // No timer at all is left to tick: the glasses and the computer all wait.
        EXPECT_EQ(engine.PendingCount(), 0);
        engine.Advance(20'000);
        EXPECT_EQ(pausedAt(), before);
        if (session.PlayState() == psMenu)
            session.ContinueGame();
        else
            session.ResumeGame();
        EXPECT_TRUE(session.Computer()->Active());
        engine.Advance(3000);
    }
}

TEST_F(ComputerGame, StopsWhenItsGlassIsOverWhileThePersonPlaysOn)
{
    ASSERT_TRUE(Start());
    TGameGlass &computer = Computer();
    computer.EndGame();
    computer.OnGameOver(&computer);
    EXPECT_FALSE(session.Computer()->Active());
    EXPECT_EQ(PersonGlass().GameState, gsRunning);
    const std::size_t before = commandTimes.size();
    engine.Advance(20'000);
    EXPECT_EQ(commandTimes.size(), before);
    // A click on its game-over picture gives it a new game, and it plays again.
    session.GameOverClick(ComputerGlass);
    EXPECT_TRUE(session.Computer()->Active());
    commandTimes.clear();
    engine.Advance(5000);
    EXPECT_FALSE(commandTimes.empty());
}

TEST_F(ComputerGame, EveryKeyOfEitherHandSteersThePerson)
{
    ASSERT_TRUE(Start({Line, Line, Line, Line}));
    const int computerX = Falling(Computer()).X;
    const int personX = Falling(PersonGlass()).X;
    // The computer is still looking at its first figure.
    session.Key('A');
    session.Key(vk::Left);
    EXPECT_EQ(Falling(PersonGlass()).X, personX - 2);
    session.Key('D');
    EXPECT_EQ(Falling(PersonGlass()).X, personX - 1);
    EXPECT_EQ(Falling(Computer()).X, computerX);
    EXPECT_TRUE(commandTimes.empty());
}

TEST_F(ComputerGame, OnlyThePersonsResultsEnterTheHallOfFame)
{
    ASSERT_TRUE(Start());
    std::vector<int> asked;
    session.OnNameRequest = [&asked](TPlaySession *, int player, int) {
        asked.push_back(player);
        return std::optional<std::string>("Ann");
    };
    for (const int player : {ComputerGlass, Person}) {
        TGameGlass &glass = glasses[static_cast<std::size_t>(player)];
        glass.Score = player == ComputerGlass ? 900 : 300;
        glass.EndGame();
        glass.OnGameOver(&glass);
    }
    const TTopList &table = session.TopLists()[gtClassic][glEasy];
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Items(0).Name, "Ann");
    EXPECT_EQ(table.Items(0).Score, 300);
    EXPECT_EQ(asked, std::vector<int>{Person});
}

TEST_F(ComputerGame, PeopleGamesHaveNoComputer)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(session.StartGame(2, gtClassic, glEasy));
    EXPECT_EQ(session.Computer(), nullptr);
    commandTimes.clear();
    engine.Advance(5000);
    EXPECT_TRUE(commandTimes.empty());
}

// How a match against the computer ends: the person's game over ends it, and the winner is the
// computer still playing then, or the higher score when its game was over already.
struct MatchEndCase
{
    const char *name;
    int computerScore; // its game over first at this score; -1 while it still plays
    int personScore;
    int winner; // a player, or -1 for a draw
};

void PrintTo(const MatchEndCase &c, std::ostream *out)
{
    *out << c.name;
}

class MatchEnd : public testing::TestWithParam<MatchEndCase>, public ComputerRig
{
};

TEST_P(MatchEnd, ComesWithThePersonsGameOverAndNamesTheWinner)
{
    const MatchEndCase &c = GetParam();
    ASSERT_TRUE(Start());
    std::vector<std::string> log;
    session.OnPlayerGameOver = [&log](TPlaySession *, int player) {
        log.push_back("over " + std::to_string(player));
    };
    session.OnMatchOver = [&log](TPlaySession *sender, int winner) {
        log.push_back("won " + std::to_string(winner) + " stage "
                      + std::to_string(sender->GameStage()));
    };
    session.OnGameOver = [&log](TPlaySession *) { log.push_back("end"); };
    session.OnMenu = [&log](TPlaySession *, bool escape) {
        log.push_back(escape ? "menu escape" : "menu");
    };
    engine.Advance(2000);
    const auto finish = [this](TGameGlass &glass, int score) {
        glass.Score = score;
        glass.EndGame();
        glass.OnGameOver(&glass);
    };
    if (c.computerScore >= 0) {
        finish(Computer(), c.computerScore);
        EXPECT_EQ(session.GameStage(), gmActive) << "the person plays on";
        EXPECT_FALSE(session.MatchWinner());
    }
    log.clear();
    finish(PersonGlass(), c.personScore);

    std::vector<std::string> expected;
    expected.push_back("over " + std::to_string(Person));
    if (c.computerScore < 0)
        expected.push_back("over " + std::to_string(ComputerGlass));
    // Told while the results are still to be entered, before the end of the game.
    expected.push_back("won " + std::to_string(c.winner) + " stage " + std::to_string(gmActive));
    expected.push_back("end");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(session.MatchWinner(), std::optional<int>(c.winner));
    EXPECT_EQ(session.GameStage(), gmFinished);
    EXPECT_EQ(Computer().GameState, gsStopped);
    EXPECT_FALSE(session.Computer()->Active());
    // The computer stays still: no timer of the game is left.
    const std::size_t commands = commandTimes.size();
    engine.Advance(20'000);
    EXPECT_EQ(commandTimes.size(), commands);
    EXPECT_EQ(engine.PendingCount(), 0);
    // A click on either picture goes on to the menu as in a game of two people, and the next
    // match starts without a winner.
    log.clear();
    session.GameOverClick(ComputerGlass);
    EXPECT_EQ(log, std::vector<std::string>{"menu"});
    EXPECT_EQ(Computer().GameState, gsStopped) << "not restarted";
    ASSERT_TRUE(Start());
    EXPECT_FALSE(session.MatchWinner());
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    MatchEnd,
    testing::Values(MatchEndCase{"ComputerStillPlaying", -1, 5000, ComputerGlass},
                    MatchEndCase{"ComputerOverWithMore", 900, 300, ComputerGlass},
                    MatchEndCase{"ComputerOverWithLess", 100, 300, Person},
                    MatchEndCase{"Draw", 300, 300, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ComputerGame, EscapeAfterTheMatchGoesToTheMenuAndBackToThePictures)
{
    ASSERT_TRUE(Start());
    engine.Advance(2000);
    PersonGlass().EndGame();
    PersonGlass().OnGameOver(&PersonGlass());
    ASSERT_EQ(session.MatchWinner(), std::optional<int>(ComputerGlass));
    session.Escape();
    EXPECT_EQ(session.PlayState(), psMenu);
    session.ContinueGame();
    EXPECT_EQ(Computer().GameState, gsStopped) << "the match stays over";
    EXPECT_EQ(session.MatchWinner(), std::optional<int>(ComputerGlass));
    EXPECT_FALSE(session.Computer()->Active());
}

TEST_F(ComputerGame, AGameOfPeopleHasNoWinner)
{
    ASSERT_TRUE(session.StartGame(2, gtClassic, glEasy));
    for (TGameGlass &glass : glasses) {
        glass.EndGame();
        glass.OnGameOver(&glass);
    }
    EXPECT_EQ(session.GameStage(), gmFinished);
    EXPECT_FALSE(session.MatchWinner());
}

class ComputerSavedGame : public ComputerGame
{
protected:
    test::TempDir dir;
    std::filesystem::path file = dir.Path() / "game.zsg";
};

TEST_F(ComputerSavedGame, LoadsAsAGameAgainstTheComputer)
{
    ASSERT_TRUE(Start());
    engine.Advance(4000);
    session.Escape();
    session.SaveGame(file);
    ASSERT_TRUE(std::filesystem::exists(ComputerMarkPath(file)));

    std::array<TGameGlass, MaxPlayers> otherGlasses;
    TPlaySession other;
    for (int i = 0; i < MaxPlayers; ++i)
        other.SetGlass(i, &otherGlasses[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(other.LoadGame(file).VersionAccepted);
    ASSERT_NE(other.Computer(), nullptr);
    EXPECT_EQ(other.Computer()->Player(), ComputerGlass);
    // Loaded, it waits at the menu; Continue lets it play.
    EXPECT_FALSE(other.Computer()->Active());
    other.ContinueGame();
    EXPECT_TRUE(other.Computer()->Active());
}

// A game kept by a program that let the computer play on alone after the person's game over:
// continued, the match is over at once.
TEST_F(ComputerSavedGame, KeptWithThePersonsGameOverEndsTheMatchWhenContinued)
{
    ASSERT_TRUE(Start());
    engine.Advance(2000);
    PersonGlass().EndGame(); // over, without the session hearing of it
    session.Escape();
    session.SaveGame(file);
    std::array<TGameGlass, MaxPlayers> others;
    TPlaySession loaded;
    for (int i = 0; i < MaxPlayers; ++i)
        loaded.SetGlass(i, &others[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(loaded.LoadGame(file).VersionAccepted);
    ASSERT_NE(loaded.Computer(), nullptr);
    std::vector<std::string> log;
    loaded.OnMatchOver = [&log](TPlaySession *, int winner) {
        log.push_back("won " + std::to_string(winner));
    };
    loaded.OnGameOver = [&log](TPlaySession *) { log.push_back("end"); };
    loaded.ContinueGame();
    EXPECT_EQ(log, (std::vector<std::string>{"won " + std::to_string(ComputerGlass), "end"}));
    EXPECT_EQ(loaded.GameStage(), gmFinished);
    EXPECT_EQ(others[ComputerGlass].GameState, gsStopped);
    EXPECT_FALSE(loaded.Computer()->Active());
}

TEST_F(ComputerSavedGame, AGameOfPeopleSavedOverItLosesTheMark)
{
    ASSERT_TRUE(Start());
    session.Escape();
    session.SaveGame(file);
    ASSERT_TRUE(session.StartGame(2, gtClassic, glEasy));
    session.Escape();
    session.SaveGame(file);
    EXPECT_FALSE(std::filesystem::exists(ComputerMarkPath(file)));
    ASSERT_TRUE(session.LoadGame(file).VersionAccepted);
    EXPECT_EQ(session.Computer(), nullptr);
}

TEST_F(ComputerSavedGame, AMarkThatNoLongerFitsItsFileMarksNothing)
{
    ASSERT_TRUE(Start());
    engine.Advance(1000);
    session.Escape();
    session.SaveGame(file);
    // Another game is written into the file, and the old mark put back beside it.
    const std::filesystem::path mark = ComputerMarkPath(file);
    const std::filesystem::path kept = dir.Path() / "mark";
    std::filesystem::copy_file(mark, kept);
    session.ContinueGame();
    engine.Advance(4000);
    session.Escape();
    session.SaveGame(file);
    std::filesystem::copy_file(kept, mark, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(session.LoadGame(file).VersionAccepted);
    EXPECT_EQ(session.Computer(), nullptr);

    // A mark of nonsense marks nothing either.
    session.SaveGame(file);
    std::ofstream(mark) << "ZORBLET computer 7 0\n";
    ASSERT_TRUE(session.LoadGame(file).VersionAccepted);
    EXPECT_EQ(session.Computer(), nullptr);
}

struct StoredSkillCase
{
    std::optional<std::int32_t> Stored;
    TComputerSkill Read;
};

class StoredSkill : public testing::TestWithParam<StoredSkillCase>
{
};

TEST_P(StoredSkill, IsReadWithinItsRange)
{
    TMemorySettingsStore store;
    if (GetParam().Stored)
        store.WriteInt(RegistryKeyPath + ComputerKeyName,
                       ComputerSkillValueName,
                       *GetParam().Stored);
    EXPECT_EQ(ReadComputerSkill(store), GetParam().Read);
}

INSTANTIATE_TEST_SUITE_P(Values,
                         StoredSkill,
                         testing::Values(StoredSkillCase{std::nullopt, TComputerSkill::Normal},
                                         StoredSkillCase{0, TComputerSkill::Easy},
                                         StoredSkillCase{2, TComputerSkill::Hard},
                                         StoredSkillCase{3, TComputerSkill::Normal},
                                         StoredSkillCase{-1, TComputerSkill::Normal}));

TEST(StoredSkillText, GivesTheDefault)
{
    TMemorySettingsStore store;
    store.WriteText(RegistryKeyPath + ComputerKeyName, ComputerSkillValueName, "hard");
    EXPECT_EQ(ReadComputerSkill(store), DefaultComputerSkill);
    ASSERT_TRUE(WriteComputerSkill(store, TComputerSkill::Easy));
    EXPECT_EQ(ReadComputerSkill(store), TComputerSkill::Easy);
}

} // namespace
} // namespace zorblet
