// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A one-player game on virtual time with a scripted choice of figures, for the tests of the
// game and of its saved records.

#include "figure_script.h"
#include "glass_picture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zorblet::test {

// A game on virtual time with a scripted choice of figures. Every event the glass fires is
// logged as "time event arguments". Several may live at once (a second player's glass): each
// has its own clock, and all draw from the one script of figures.
class GameHarness
{
public:
    GameHarness()
        : random(ScriptedFigures(Script()))
    {
        glass = std::make_unique<TGameGlass>();
        glass->OnScoreChange =
            [this](TGameGlass *sender, int score, int lines, int figures, int mask) {
                EXPECT_EQ(sender, glass.get());
                Log("score " + std::to_string(score) + " " + std::to_string(lines) + " "
                    + std::to_string(figures) + " mask " + std::to_string(mask));
            };
        glass->OnTimeChange = [this](TGameGlass *, int seconds) {
            Log("time " + std::to_string(seconds));
        };
        glass->OnDelayChange = [this](TGameGlass *, int delay) {
            Log("delay " + std::to_string(delay));
        };
        glass->OnGameOver = [this](TGameGlass *) { Log("over"); };
        glass->OnNextChange = [this](TGameGlass *) { Log("next"); };
        glass->OnGlassChange = [this](TGameGlass *) { Log("glass"); };
    }

    ~GameHarness() { glass.reset(); }

    // Figures to draw, in order, for every harness alive; after the script runs out every figure
    // is a line.
    static std::deque<int> &Script()
    {
        static std::deque<int> script;
        return script;
    }

    void Log(const std::string &what)
    {
        if (logging)
            log.push_back(std::to_string(engine.Now()) + " " + what);
    }

    // A one-figure 9 x 22 game, started, with the given first figures; the log then starts.
    void StartGame(std::vector<int> firstKinds,
                   std::int8_t type = gtClassic,
                   std::int8_t level = glEasy)
    {
        kinds.assign(firstKinds.begin(), firstKinds.end());
        glass->NewGame(FallingFigureCount, GlassColumns, GlassRows, type, level);
        glass->Start();
        log.clear();
        logging = true;
    }

    // Advances time and returns what happened meanwhile.
    std::vector<std::string> Play(int ms)
    {
        log.clear();
        engine.Advance(ms);
        return log;
    }

    TFig &Falling() { return glass->FallingFigures->Items(0); }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random;
    std::deque<int> &kinds = Script();
    std::unique_ptr<TGameGlass> glass;
    std::vector<std::string> log;
    bool logging = true;
};

class Game : public testing::Test, public GameHarness
{
};

} // namespace zorblet::test
