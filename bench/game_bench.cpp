// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of whole games without a window: a fall step, a row removal from landing to the next
// figure, and a bot playing complete games on virtual time. "allocs" is heap allocations per
// iteration.

#include "model/figlass.h"
#include "platform/core/random.h"

#include "alloc_counter.h"
#include "bot.h"

#include <memory>
#include <random>

namespace zorblet {
namespace {

using bench::AllocationCounter;

// Virtual time and a fixed seed for every benchmark, so runs are comparable.
class HeadlessGame
{
public:
    HeadlessGame()
        : m_random([this] { return static_cast<std::uint32_t>(m_generator()); })
    {
        glass = std::make_unique<TGameGlass>();
    }
    ~HeadlessGame() { glass.reset(); }

    ManualTimerEngine engine;
    std::unique_ptr<TGameGlass> glass;

private:
    ScopedTimerEngine m_installed{engine};
    std::mt19937 m_generator{20261222};
    ScopedRandomSource m_random;
};

void BM_FallStep(benchmark::State &state)
{
    HeadlessGame game;
    TGameGlass &glass = *game.glass;
    glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glEasy);
    glass.Start();
    TFig &figure = glass.FallingFigures->Items(0);
    AllocationCounter counter(state);
    for (auto _ : state) {
        // Falls through the empty glass; back to the top before it could land.
        if (figure.Y >= 15)
            figure.MoveTo(4, 1);
        benchmark::DoNotOptimize(glass.FallStep());
    }
}
BENCHMARK(BM_FallStep);

// From the landing of a line that completes two rows to the next figure in play: both rows
// marked and removed, then loose cells left hanging fall.
void BM_TwoRowRemoval(benchmark::State &state)
{
    HeadlessGame game;
    TGameGlass &glass = *game.glass;
    for (auto _ : state) {
        state.PauseTiming();
        glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glEasy);
        glass.Start();
        const char *rows[] = {"1.1...1.1", "1111.1111", "1111.1111", ".1111111."};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 9; ++c)
                glass.SetCell(c, 18 + r, rows[r][c] == '1' ? 2 : 0);
        }
        TFig &line = glass.FallingFigures->Items(0);
        line.Assign(ObtainCatalogue().Items(0));
        line.MoveTo(4, 18); // cells in rows 17 to 20, resting on the floor row
        state.ResumeTiming();

        glass.FallStep();
        while (glass.RemovalTimer.Enabled())
            glass.RemovalStep();
        benchmark::DoNotOptimize(glass.Lines);
    }
}
BENCHMARK(BM_TwoRowRemoval)->Unit(benchmark::kMicrosecond);

void BM_BotGames(benchmark::State &state)
{
    HeadlessGame game;
    TGameGlass &glass = *game.glass;
    test::Bot bot(glass);
    bool newFigure = false;
    glass.OnNextChange = [&newFigure](TGameGlass *) { newFigure = true; };
    long figures = 0;
    long lines = 0;
    long games = 0;
    for (auto _ : state) {
        glass.NewGame(FallingFigureCount,
                      GlassColumns,
                      GlassRows,
                      static_cast<std::int8_t>(games % 2),
                      glEasy);
        glass.Start();
        newFigure = true;
        while (glass.GameState == gsRunning) {
            if (newFigure && glass.FallTimer.Enabled()) {
                newFigure = false;
                bot.Steer();
            }
            game.engine.Advance(glass.FallTimer.Enabled() ? glass.FallDelay()
                                                          : glass.RemovalTimer.Interval());
        }
        figures += glass.Figures;
        lines += glass.Lines;
        ++games;
    }
    state.counters["figures/s"] = benchmark::Counter(static_cast<double>(figures),
                                                     benchmark::Counter::kIsRate);
    state.counters["figures/game"] = static_cast<double>(figures) / static_cast<double>(games);
    state.counters["lines/game"] = static_cast<double>(lines) / static_cast<double>(games);
}
BENCHMARK(BM_BotGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace zorblet

BENCHMARK_MAIN();
