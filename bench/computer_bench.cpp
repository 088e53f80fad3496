// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer player: how long its search for a placement takes, and how well each skill
// plays whole games of either type on the hardest level, 100 seeded games each on virtual
// time (mean rows and figures of the computer's glass, and how many of its games ended within
// 200 figures).

#include "model/figlass.h"
#include "platform/core/random.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace zorblet {
namespace {

// A glass in the middle of a game: a ragged stack with a few holes.
TStatGlass MiddleGame()
{
    TStatGlass glass(GlassColumns, GlassRows);
    std::mt19937 generator(7);
    for (int row = GlassRows - 8; row < GlassRows; ++row) {
        for (int column = 0; column < GlassColumns; ++column) {
            if (generator() % 4 != 0)
                glass.SetCell(column, row, 1 + static_cast<int>(generator() % 7));
        }
    }
    return glass;
}

TFig Entering(int kind)
{
    TFig figure = ObtainCatalogue().Items(kind);
    figure.MoveTo(GlassColumns / 2, 1);
    return figure;
}

// One figure's search at the hard skill: every placement of the figure and, for the best few,
// of the next one after it.
void BM_PlacementSearchHard(benchmark::State &state)
{
    const TStatGlass glass = MiddleGame();
    TPlacementSearch search;
    int kind = 0;
    for (auto _ : state) {
        const TFig falling = Entering(kind % CatalogueSize);
        const TFig next = Entering((kind + 3) % CatalogueSize);
        benchmark::DoNotOptimize(search.Placements(glass, falling, &next, false, true));
        ++kind;
    }
}
BENCHMARK(BM_PlacementSearchHard)->Unit(benchmark::kMicrosecond);

// Whole games against an idle person: the computer's glass at the given skill, on the hard
// level of the given game type, until its game is over.
void BM_ComputerGames(benchmark::State &state)
{
    const auto skill = static_cast<TComputerSkill>(state.range(0));
    const auto gameType = static_cast<std::int8_t>(state.range(1));
    constexpr int Games = 100;
    double rows = 0;
    double figures = 0;
    int shortGames = 0;
    for (auto _ : state) {
        rows = 0;
        figures = 0;
        shortGames = 0;
        for (int seed = 1; seed <= Games; ++seed) {
            ManualTimerEngine engine;
            ScopedTimerEngine installed(engine);
            std::mt19937 generator(static_cast<std::uint32_t>(seed));
            ScopedRandomSource random(
                [&generator] { return static_cast<std::uint32_t>(generator()); });
            std::array<TGameGlass, MaxPlayers> glasses;
            TPlaySession session;
            for (int i = 0; i < MaxPlayers; ++i)
                session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
            session.SetComputerSkill(skill);
            session.StartComputerGame(gameType, glHard);
            const TGameGlass &computer = glasses[ComputerGlass];
            // Four hours of play at most.
            for (int second = 0; second < 4 * 3600 && computer.GameState == gsRunning; ++second)
                engine.Advance(1000);
            rows += computer.Lines;
            figures += computer.Figures;
            if (computer.Figures < 200)
                ++shortGames;
        }
    }
    state.counters["mean_rows"] = rows / Games;
    state.counters["mean_figures"] = figures / Games;
    state.counters["games_under_200_figures"] = shortGames;
}
BENCHMARK(BM_ComputerGames)
    ->ArgNames({"skill", "type"})
    ->ArgsProduct({{0, 1, 2}, {gtClassic, gtModern}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace zorblet

BENCHMARK_MAIN();
