// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two players' games at the fastest fall, each new figure placed by a simple bot and random keys
// of both players in between, the game saved and read back every few seconds, played for a
// while in virtual time. After every step no cell
// may be lost or invented and no counter may go back.
//   ZORBLET_SOAK_SECONDS sets how many seconds of virtual time to play (60 by default).

#include "bot.h"
#include "glass_picture.h"

#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace zorblet {
namespace {

int FilledCells(const TStatGlass &glass)
{
    int filled = 0;
    for (int row = 0; row < glass.Height; ++row) {
        for (int column = 0; column < glass.Width; ++column)
            filled += glass.GetCell(column, row) != 0;
    }
    return filled;
}

struct Counters
{
    int score = 0, lines = 0, figures = 0;
};

class Soak : public testing::Test
{
protected:
    Soak()
        : random([this] { return static_cast<std::uint32_t>(generator()); })
    {}
    ~Soak() override
    {
        for (auto &glass : glasses)
            glass.reset();
    }

    void Begin(TGameGlass &glass)
    {
        glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, static_cast<std::int8_t>(generator() % 2), glEasy);
        glass.Start();
        // No start left above the floor: the delay falls to 1 ms and stays there.
        glass.SpeedUps = 1000;
        glass.FallTimer.SetInterval(1);
        toppedOut[&glass - glasses[0].get() == 0 ? 0 : 1] = false;
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::mt19937 generator{20261222};
    ScopedRandomSource random;
    std::array<std::unique_ptr<TGameGlass>, 2> glasses;
    std::array<bool, 2> toppedOut{};
    std::array<bool, 2> newFigure{};
};

TEST_F(Soak, NoCellIsLostOrInventedAndCountersOnlyGrow)
{
    const char *setting = std::getenv("ZORBLET_SOAK_SECONDS");
    const long seconds = setting ? std::max(1L, std::atol(setting)) : 60;
    std::array<Counters, 2> last{};
    long games = 0;
    for (std::size_t i = 0; i < glasses.size(); ++i) {
        glasses[i] = std::make_unique<TGameGlass>();
        // A figure fixed in the top zone ends the game without being counted.
        glasses[i]->OnGameOver = [this, i](TGameGlass *glass) {
            toppedOut[i] = glass->FallingFigures && glass->FallingFigures->Count() > 0
                           && glass->FallingFigures->Items(0).Points.Count() > 0
                           && glass->InTopZone(glass->FallingFigures->Items(0))
                           && !glass->Fits(glass->FallingFigures->Items(0));
        };
        glasses[i]->OnNextChange = [this, i](TGameGlass *) { newFigure[i] = true; };
        Begin(*glasses[i]);
    }
    std::array<test::Bot, 2> bots{test::Bot(*glasses[0]), test::Bot(*glasses[1])};
    long lines = 0;

    int nextSave = 3000;
    while (engine.Now() < seconds * 1000) {
        engine.Advance(1 + static_cast<int>(generator() % 12));
        for (std::size_t i = 0; i < glasses.size(); ++i) {
            TGameGlass &glass = *glasses[i];
            if (newFigure[i] && glass.GameState == gsRunning && glass.FallTimer.Enabled()) {
                newFigure[i] = false;
                bots[i].Steer();
            }
            switch (generator() % 16) {
            case 0:
                glass.ShiftFalling(0, -1, 0);
                break;
            case 1:
                glass.ShiftFalling(0, 1, 0);
                break;
            case 2:
                glass.TurnFalling(0, 1);
                break;
            case 3:
                glass.TurnFalling(0, 3);
                break;
            case 4:
                glass.DropFalling(0);
                break;
            default:
                break;
            }
        }
        if (engine.Now() >= nextSave) {
            nextSave += 3000;
            TMemoryStream saved;
            TGameGlass *both[] = {glasses[0].get(), glasses[1].get()};
            WriteGame(saved, CurrentFormatVersion, both);
            saved.SetPosition(0);
            ASSERT_NO_THROW(ReadGame(saved, CurrentFormatVersion, both));
        }
        for (std::size_t i = 0; i < glasses.size(); ++i) {
            TGameGlass &glass = *glasses[i];
            SCOPED_TRACE(testing::Message() << "glass " << i << " at " << engine.Now() << " ms");
            const int expected = 4 * glass.Figures - 9 * glass.Lines + (toppedOut[i] ? 4 : 0);
            ASSERT_EQ(FilledCells(glass), expected);
            ASSERT_GE(glass.Score, last[i].score);
            ASSERT_GE(glass.Lines, last[i].lines);
            ASSERT_GE(glass.Figures, last[i].figures);
            last[i] = {glass.Score, glass.Lines, glass.Figures};
            if (glass.GameState == gsStopped) {
                ++games;
                lines += glass.Lines;
                Begin(glass);
                last[i] = {};
            }
        }
    }
    EXPECT_GT(games, 0) << "the games were played to their end";
    EXPECT_GT(lines, games) << "rows were completed and removed";
    RecordProperty("games", static_cast<int>(games));
    RecordProperty("lines", static_cast<int>(lines));
}

} // namespace
} // namespace zorblet
