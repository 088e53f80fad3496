// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The moments of play a glass reports beside its picture: a command that moved the figure, a
// figure fixed in place, each row of a removal in order, the rows falling groups completed,
// and the session passing them on with the player they belong to.

#include "game_fixture.h"

#include "model/play_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorblet {
namespace {

using test::PaintBottom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string CueName(TGlassCue cue)
{
    switch (cue) {
    case TGlassCue::Step:
        return "step";
    case TGlassCue::Turn:
        return "turn";
    case TGlassCue::Drop:
        return "drop";
    case TGlassCue::Fixed:
        return "fixed";
    case TGlassCue::RowRemoved:
        return "row";
    case TGlassCue::ExtraRow:
        return "extra";
    }
    return "?";
}

// A game whose log holds only the cues, as "time cue index".
class Cues : public testing::Test, public test::GameHarness
{
protected:
    Cues()
    {
        glass->OnScoreChange = nullptr;
        glass->OnTimeChange = nullptr;
        glass->OnDelayChange = nullptr;
        glass->OnNextChange = nullptr;
        glass->OnGlassChange = nullptr;
        glass->OnCue = [this](TGameGlass *sender, TGlassCue cue, int index) {
            EXPECT_EQ(sender, glass.get());
            Log(CueName(cue) + " " + std::to_string(index));
        };
    }
};

TEST_F(Cues, CommandsReportOnlyWhatMovedTheFigure)
{
    StartGame({0}); // a standing line in column 4
    glass->ShiftFalling(0, -1, 0);
    glass->TurnFalling(0, 1);
    glass->DropFalling(0);
    EXPECT_THAT(log, ElementsAre("0 step 0", "0 turn 0", "0 drop 0"));

    log.clear();
    glass->DropFalling(0); // already at the bottom
    EXPECT_THAT(log, IsEmpty()) << "a drop that moved nothing";
    for (int i = 0; i < GlassColumns; ++i)
        glass->ShiftFalling(0, -1, 0);
    EXPECT_THAT(log, ElementsAre("0 step 0", "0 step 0")) << "the wall stops the steps";

    StartGame({6}); // a square turns into itself
    glass->TurnFalling(0, 1);
    EXPECT_THAT(log, IsEmpty());

    glass->Pause();
    glass->ShiftFalling(0, 1, 0);
    glass->DropFalling(0);
    EXPECT_THAT(log, IsEmpty()) << "commands during a pause";
}

TEST_F(Cues, RowsOfARemovalAreCountedAsTheyVanish)
{
    StartGame({0, 0});
    PaintBottom(*glass, std::vector<std::string>(4, "1111.1111"));
    glass->DropFalling(0);
    log.clear();
    EXPECT_THAT(Play(500 + 4 * 166),
                ElementsAre("500 fixed 0", "666 row 0", "832 row 1", "998 row 2", "1164 row 3"));

    // The next removal counts from the start again.
    PaintBottom(*glass, {"1111.1111"});
    glass->DropFalling(0);
    log.clear();
    Play(glass->FallDelay() + 200);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], testing::EndsWith("fixed 0"));
    EXPECT_THAT(log[1], testing::EndsWith("row 0"));
}

TEST_F(Cues, RowsCompletedByFallingGroupsAreExtraRowsGoOnCounting)
{
    StartGame({0});
    PaintBottom(*glass, {"1........", "1........", "1111.1111", ".11111111", ".11111111"});
    glass->DropFalling(0);
    log.clear();
    EXPECT_THAT(Play(500 + 4 * 166),
                ElementsAre("500 fixed 0", "666 row 0", "998 extra 1", "1164 extra 2"));
}

TEST_F(Cues, ALandingThatEndsTheGameFixesNothing)
{
    StartGame({0});
    glass->SetCell(4, 4, 2);
    EXPECT_THAT(Play(500), ElementsAre("500 over"));
    EXPECT_EQ(glass->GameState, gsStopped);
}

TEST(SessionCues, ComeWithThePlayerOfTheGlass)
{
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random([] { return 0u; });
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    for (int i = 0; i < MaxPlayers; ++i)
        session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
    std::vector<std::string> log;
    session.OnCue = [&log](TPlaySession *, int player, TGlassCue cue, int index) {
        log.push_back(std::to_string(player) + " " + CueName(cue) + " " + std::to_string(index));
    };
    session.StartGame(2);
    session.Command(1, TCommand::Left);
    session.Command(0, TCommand::TurnClockwise);
    session.Command(0, TCommand::Drop);
    engine.Advance(glasses[0].FallDelay());
    EXPECT_THAT(log, ElementsAre("1 step 0", "0 turn 0", "0 drop 0", "0 fixed 0"));

    // A glass taken away from the session reports to it no more.
    log.clear();
    TGameGlass &left = glasses[1];
    session.SetGlass(1, nullptr);
    left.ShiftFalling(0, 1, 0);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(left.OnCue);
}

} // namespace
} // namespace zorblet
