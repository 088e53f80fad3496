// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A fair race: with the setting on, both glasses of a game for two are dealt the same figures
// in the same order, whatever each player does and whenever, across a pause, a restart, saving
// and loading, and against the computer; with it off, every figure is the random source's
// next value, as it always was. The games run on virtual time with a seeded source.

#include "model/figure_sequence.h"

#include "bot.h"
#include "model/computer_player.h"
#include "model/play_session.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/stream.h"
#include "platform/core/timer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using Kinds = std::vector<int>;

// Whether one run of figures is the start of the other, and both have figures to compare.
testing::AssertionResult SameRun(const Kinds &a, const Kinds &b)
{
    const std::size_t common = std::min(a.size(), b.size());
    if (common < 10)
        return testing::AssertionFailure() << "too few figures to compare: " << common;
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return testing::AssertionFailure()
                   << "figure " << i << ": " << a[i] << " and " << b[i];
    }
    return testing::AssertionSuccess();
}

// A game for two on virtual time, the figures from a seeded source. For each glass it notes the
// figures it was dealt in its current game, in the order drawn, and keeps those of its earlier
// games; every draw of the source is noted too.
class Race : public testing::Test
{
public:
    Race()
        : random([this] {
            const std::uint32_t value = generator();
            draws.push_back(value);
            return value;
        })
    {
        for (int i = 0; i < MaxPlayers; ++i) {
            TGameGlass &glass = Glass(i);
            session.SetGlass(i, &glass);
            glass.OnNextChange = [this, i](TGameGlass *sender) {
                Dealt(i).push_back(sender->NextFigure->Kind);
                order.push_back(sender->NextFigure->Kind);
                fresh[static_cast<std::size_t>(i)] = true;
            };
        }
        // A new game's first falling figure was drawn before the next one just noted.
        const auto newGame = [this](TPlaySession *, int player) {
            Kinds &dealt = Dealt(player);
            const int next = dealt.back();
            dealt.pop_back();
            if (!dealt.empty())
                earlier[static_cast<std::size_t>(player)].push_back(dealt);
            const int falling = Glass(player).FallingFigures->Items(0).Kind;
            dealt = {falling, next};
            order.insert(order.end() - 1, falling);
        };
        session.OnPlayerReady = newGame;
        session.OnRestart = newGame;
    }

    TGameGlass &Glass(int player) { return glasses[static_cast<std::size_t>(player)]; }
    Kinds &Dealt(int player) { return dealt[static_cast<std::size_t>(player)]; }

    // Plays on for the given time: the right player drops each new figure where the bot puts
    // it at once; the left one (unless the computer plays it) waits a while that differs from
    // figure to figure, turns and steps it, and then lets the bot place it.
    void Play(int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += 10) {
            engine.Advance(10);
            if (session.PlayState() != psPlaying)
                continue;
            if (fresh[0] && Glass(0).GameState == gsRunning
                && (!keepPace || Dealt(0).size() <= Dealt(1).size())) {
                fresh[0] = false;
                test::Bot(Glass(0)).Steer();
            }
            if (session.IsComputer(1) || Glass(1).GameState != gsRunning)
                continue;
            if (fresh[1]) {
                fresh[1] = false;
                wait = 50 + 170 * static_cast<int>(Dealt(1).size() % 5);
                session.Command(1, TCommand::TurnClockwise);
                session.Command(1, TCommand::Left);
            } else if (wait > 0 && (wait -= 10) <= 0) {
                test::Bot(Glass(1)).Steer();
            }
        }
    }

    // The left player drops every figure where it enters until the game is over.
    void LoseLeft()
    {
        for (int step = 0; step < 200 && Glass(1).GameState == gsRunning; ++step) {
            session.Command(1, TCommand::Drop);
            engine.Advance(Glass(1).FallDelay());
            if (fresh[0] && Glass(0).GameState == gsRunning) {
                fresh[0] = false;
                test::Bot(Glass(0)).Steer();
            }
        }
        ASSERT_EQ(Glass(1).GameState, gsStopped);
        ASSERT_EQ(Glass(0).GameState, gsRunning);
    }

    void ForgetDealt()
    {
        dealt = {};
        order.clear();
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::mt19937 generator{20270102};
    std::vector<std::uint32_t> draws;
    ScopedRandomSource random;
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    std::array<Kinds, MaxPlayers> dealt;
    std::array<std::vector<Kinds>, MaxPlayers> earlier;
    // Every figure dealt to either glass, in the order drawn.
    Kinds order;
    std::array<bool, MaxPlayers> fresh{};
    // Whether the right player waits to steer until the left one has drawn as many figures.
    bool keepPace = false;
    int wait = 0;
};

TEST_F(Race, BothGlassesAreDealtTheSameFiguresAtTheirOwnPaceAndAcrossAPause)
{
    session.SetSameFigures(true);
    ASSERT_TRUE(session.StartGame(2, gtModern, glNormal));
    Play(20'000);
    session.TogglePause();
    // Nothing is drawn while the game waits.
    const std::size_t drawsPaused = draws.size();
    Play(5'000);
    EXPECT_EQ(draws.size(), drawsPaused);
    session.TogglePause();
    Play(40'000);
    // The right player has gone well ahead: the glasses drew at other times, in other orders.
    EXPECT_GT(Dealt(0).size(), Dealt(1).size() + 5);
    EXPECT_TRUE(SameRun(Dealt(0), Dealt(1)));
}

TEST_F(Race, ARestartedGlassIsDealtTheRunFromItsBeginning)
{
    session.SetSameFigures(true);
    ASSERT_TRUE(session.StartGame(2));
    Play(3'000);
    LoseLeft();
    session.GameOverClick(1);
    ASSERT_EQ(Glass(1).GameState, gsRunning);
    ASSERT_EQ(earlier[1].size(), 1u);
    Play(40'000);
    // Its first game and its new one both follow the right player's game from the start.
    EXPECT_TRUE(SameRun(Dealt(0), earlier[1][0]));
    EXPECT_TRUE(SameRun(Dealt(0), Dealt(1)));
}

TEST_F(Race, FromALoadOnBothGlassesAreDealtTheSameFigures)
{
    session.SetSameFigures(true);
    ASSERT_TRUE(session.StartGame(2));
    Play(15'000);
    TMemoryStream saved;
    session.SaveGame(saved);
    // Saving takes nothing away from the game in play.
    Play(10'000);
    EXPECT_TRUE(SameRun(Dealt(0), Dealt(1)));

    saved.Seek(0, SeekOrigin::Begin);
    ASSERT_TRUE(session.LoadGame(saved).VersionAccepted);
    // The file keeps the figures in play and the next ones, but no sequence: the figures
    // drawn from the load on are the same in both glasses.
    ForgetDealt();
    session.ContinueGame();
    Play(30'000);
    EXPECT_TRUE(SameRun(Dealt(0), Dealt(1)));
}

TEST_F(Race, AgainstTheComputerAcrossSavingAndLoadingAFile)
{
    const test::TempDir folder;
    session.SetSameFigures(true);
    session.SetComputerSkill(TComputerSkill::Hard);
    ASSERT_TRUE(session.StartComputerGame(gtClassic, glEasy));
    Play(15'000);
    EXPECT_TRUE(SameRun(Dealt(0), Dealt(1)));

    session.Escape();
    session.SaveGame(folder / "race.zsg");
    ASSERT_TRUE(session.LoadGame(folder / "race.zsg").VersionAccepted);
    ASSERT_TRUE(session.IsComputer(ComputerGlass));
    ForgetDealt();
    // The person steers the figure the file left falling and keeps pace with the computer: a
    // glass filled up ends the match before the glasses have drawn enough to compare.
    fresh[0] = true;
    keepPace = true;
    session.ContinueGame();
    Play(30'000);
    EXPECT_TRUE(SameRun(Dealt(0), Dealt(1)));
}

TEST_F(Race, TurnedOnDuringAGameTheGlassesDrawAlikeFromThenOn)
{
    ASSERT_TRUE(session.StartGame(2));
    Play(10'000);
    session.PauseGame();
    session.SetSameFigures(true);
    ForgetDealt();
    session.ResumeGame();
    Play(30'000);
    EXPECT_TRUE(SameRun(Dealt(0), Dealt(1)));
}

// With the setting off, or in a game for one, each figure is the source's next value mod 7 in
// the order the glasses draw, and the source is drawn for nothing else: the game as it always
// was, for the same seed.
struct OneSourceCase
{
    const char *Name;
    bool SameFigures;
    int Players;
    bool TurnedOffDuringTheGame;
};

class OneSource : public Race, public testing::WithParamInterface<OneSourceCase>
{
};

TEST_P(OneSource, DealsEveryFigureFromTheSourceInTheOrderDrawn)
{
    const OneSourceCase &game = GetParam();
    session.SetSameFigures(game.SameFigures || game.TurnedOffDuringTheGame);
    ASSERT_TRUE(session.StartGame(game.Players));
    if (game.TurnedOffDuringTheGame) {
        Play(5'000);
        session.SetSameFigures(false);
        ForgetDealt();
        draws.clear();
    }
    Play(30'000);
    Kinds expected;
    for (const std::uint32_t value : draws)
        expected.push_back(ObtainCatalogue().Items(static_cast<int>(value % 7)).Kind);
    EXPECT_GT(order.size(), 20u);
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(Games,
                         OneSource,
                         testing::Values(OneSourceCase{"TwoPlayersOff", false, 2, false},
                                         OneSourceCase{"OnePlayerOn", true, 1, false},
                                         OneSourceCase{"TwoPlayersTurnedOff", true, 2, true}),
                         [](const testing::TestParamInfo<OneSourceCase> &info) {
                             return info.param.Name;
                         });

TEST(FigureSequence, CopiesOfOneSeedAgreeAndOtherSeedsDiffer)
{
    TFigureSequence first(42);
    TFigureSequence second(42);
    TFigureSequence other(43);
    Kinds a;
    Kinds b;
    Kinds c;
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        a.push_back(first.Next(7));
        c.push_back(other.Next(7));
        ++counts[static_cast<std::size_t>(a.back())];
    }
    for (int i = 0; i < 7000; ++i)
        b.push_back(second.Next(7));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(first.Drawn(), 7000u);
    // Every figure comes about as often as the others.
    for (const int count : counts)
        EXPECT_NEAR(count, 1000, 150);
    EXPECT_EQ(first.Next(0), 0);
    EXPECT_EQ(first.Drawn(), 7000u);
}

struct StoredCase
{
    const char *Name;
    std::optional<std::int32_t> Stored; // nothing: no value
    bool Read;
};

class SameFiguresStored : public testing::TestWithParam<StoredCase>
{
};

TEST_P(SameFiguresStored, ReadsOnlyOneAsYes)
{
    TMemorySettingsStore store;
    if (GetParam().Stored)
        store.WriteInt(RegistryKeyPath + SameFiguresKeyName,
                       SameFiguresValueName,
                       *GetParam().Stored);
    EXPECT_EQ(ReadSameFigures(store), GetParam().Read);
}

INSTANTIATE_TEST_SUITE_P(Values,
                         SameFiguresStored,
                         testing::Values(StoredCase{"Missing", std::nullopt, false},
                                         StoredCase{"No", 0, false},
                                         StoredCase{"Yes", 1, true},
                                         StoredCase{"Two", 2, false},
                                         StoredCase{"Negative", -1, false}),
                         [](const testing::TestParamInfo<StoredCase> &info) {
                             return info.param.Name;
                         });

TEST(SameFiguresStored, TextReadsAsNoAndWritesAreKeptOrReportedRefused)
{
    TMemorySettingsStore store;
    store.WriteText(RegistryKeyPath + SameFiguresKeyName, SameFiguresValueName, "1");
    EXPECT_FALSE(ReadSameFigures(store));
    ASSERT_TRUE(WriteSameFigures(store, true));
    EXPECT_TRUE(ReadSameFigures(store));
    ASSERT_TRUE(WriteSameFigures(store, false));
    EXPECT_FALSE(ReadSameFigures(store));
    store.SetWritesRefused(true);
    EXPECT_FALSE(WriteSameFigures(store, true));
    EXPECT_FALSE(ReadSameFigures(store));
}

} // namespace
} // namespace zorblet
