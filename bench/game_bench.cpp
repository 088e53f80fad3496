// Speed of whole games without a window: a fall step, a row removal from landing to the next
// figure, and a bot playing complete games on virtual time. "allocs" is heap allocations per
// iteration.

#include "model/figlass.h"
#include "platform/core/random.h"

#include "alloc_counter.h"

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
        : m_previous(TimerEngine::Install(&engine))
        , m_random([this] { return static_cast<std::uint32_t>(m_generator()); })
    {
        glass = std::make_unique<TGameGlass>();
    }
    ~HeadlessGame()
    {
        glass.reset();
        TimerEngine::Install(m_previous);
    }

    ManualTimerEngine engine;
    std::unique_ptr<TGameGlass> glass;

private:
    TimerEngine *m_previous;
    std::mt19937 m_generator{20261222};
    ScopedRandomSource m_random;
};

void BM_FallStep(benchmark::State &state)
{
    HeadlessGame game;
    TGameGlass &glass = *game.glass;
    glass.NewGame(1, 9, 22, gtClassic, glEasy);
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
        glass.NewGame(1, 9, 22, gtClassic, glEasy);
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

// A simple bot: for each new figure it tries every turn and column, and takes the place that
// lies lowest and leaves the fewest holes right under the figure.
class Bot
{
public:
    explicit Bot(TGameGlass &glass)
        : m_glass(glass)
    {}

    void Steer()
    {
        TFig &falling = m_glass.FallingFigures->Items(0);
        int bestTurns = 0;
        int bestColumn = falling.X;
        int bestScore = -1'000'000;
        for (int turns = 0; turns < 4; ++turns) {
            TFig candidate = falling;
            candidate.Rotate(turns);
            if (!m_glass.Fits(candidate))
                continue;
            for (int column = 0; column < m_glass.Width; ++column) {
                candidate.MoveTo(column, falling.Y);
                if (!m_glass.Fits(candidate))
                    continue;
                m_glass.DropFigure(candidate, m_glass.GameType == gtModern);
                const int score = Rate(candidate);
                if (score > bestScore) {
                    bestScore = score;
                    bestTurns = turns;
                    bestColumn = column;
                }
            }
        }
        if (bestTurns != 0)
            m_glass.TurnFalling(0, bestTurns);
        for (int step = 0; step < m_glass.Width && falling.X != bestColumn; ++step)
            m_glass.ShiftFalling(0, falling.X < bestColumn ? 1 : -1, 0);
        m_glass.DropFalling(0);
    }

private:
    int Rate(const TFig &placed) const
    {
        int score = 0;
        for (const TFigPoint &point : placed.Points) {
            const int column = placed.X + point.X;
            const int row = placed.Y + point.Y;
            score += row;
            if (m_glass.GetCell(column, row + 1) == 0) {
                bool ownCellBelow = false;
                for (const TFigPoint &other : placed.Points)
                    ownCellBelow |= other.X == point.X && other.Y == point.Y + 1;
                if (!ownCellBelow)
                    score -= 8;
            }
        }
        return score;
    }

    TGameGlass &m_glass;
};

void BM_BotGames(benchmark::State &state)
{
    HeadlessGame game;
    TGameGlass &glass = *game.glass;
    Bot bot(glass);
    bool newFigure = false;
    glass.OnNextChange = [&newFigure](TGameGlass *) { newFigure = true; };
    long figures = 0;
    long lines = 0;
    long games = 0;
    for (auto _ : state) {
        glass.NewGame(1, 9, 22, static_cast<std::int8_t>(games % 2), glEasy);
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
