// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the glass operations a game performs on every key press and tick. The "allocs"
// counter is the number of heap allocations per iteration.

#include "model/figlass.h"

#include "alloc_counter.h"

namespace zorblet {
namespace {

using bench::AllocationCounter;

TFig CatalogueFigure(int kind, int x, int y)
{
    TFig figure = ObtainCatalogue().Items(kind);
    figure.MoveTo(x, y);
    return figure;
}

void BM_Fits(benchmark::State &state)
{
    TStatGlass glass(9, 22);
    const TFig figure = CatalogueFigure(3, 4, 10);
    AllocationCounter counter(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(glass.Fits(figure));
}
BENCHMARK(BM_Fits);

void BM_StepFigure(benchmark::State &state)
{
    TStatGlass glass(9, 22);
    TFig figure = CatalogueFigure(3, 4, 1);
    AllocationCounter counter(state);
    for (auto _ : state) {
        // Falls through the empty glass; back to the top just before it would land.
        if (figure.Y >= 19)
            figure.MoveTo(4, 1);
        benchmark::DoNotOptimize(glass.StepFigure(figure));
    }
}
BENCHMARK(BM_StepFigure);

void BM_MoveFigure(benchmark::State &state)
{
    TStatGlass glass(9, 22);
    TFig figure = CatalogueFigure(3, 4, 10);
    int dx = 1;
    AllocationCounter counter(state);
    for (auto _ : state) {
        glass.MoveFigure(figure, dx, 0, true);
        if (figure.X >= 7 || figure.X <= 1)
            dx = -dx;
        if (figure.Y > 15)
            figure.MoveTo(4, 10);
        benchmark::DoNotOptimize(figure.X);
    }
}
BENCHMARK(BM_MoveFigure);

// A plain drop falls straight down; a deep one searches upward from below the floor. Both from
// row 1 of an empty glass, the longest way either can go.
void BM_DropFigure(benchmark::State &state)
{
    const bool deep = state.range(0) != 0;
    TStatGlass glass(9, 22);
    const TFig start = CatalogueFigure(0, 4, 1);
    TFig figure = start;
    AllocationCounter counter(state);
    for (auto _ : state) {
        figure.MoveTo(4, 1);
        benchmark::DoNotOptimize(glass.DropFigure(figure, deep));
    }
}
BENCHMARK(BM_DropFigure)->ArgName("deep")->Arg(0)->Arg(1);

// Many small free groups over a few full rows: every other cell filled, so that cells touch
// only at their corners and each is a group of its own.
TStatGlass LooseGroupsWorstCase()
{
    TStatGlass glass(9, 22);
    for (int row = 0; row < 19; ++row) {
        for (int column = (row % 2); column < 9; column += 2)
            glass.SetCell(column, row, 1 + (row + column) % 7);
    }
    for (int row = 19; row < 22; ++row) {
        for (int column = 0; column < 9; ++column)
            glass.SetCell(column, row, 2);
    }
    return glass;
}

void BM_ResetGlass(benchmark::State &state)
{
    const TStatGlass worst = LooseGroupsWorstCase();
    TStatGlass glass;
    for (auto _ : state) {
        glass.Assign(worst);
        benchmark::DoNotOptimize(glass.GetCell(0, 0));
    }
}
BENCHMARK(BM_ResetGlass);

// Includes resetting the glass each time (see BM_ResetGlass for that part alone).
void BM_LooseGroups(benchmark::State &state)
{
    const TStatGlass worst = LooseGroupsWorstCase();
    TStatGlass glass;
    glass.Assign(worst);
    state.counters["groups"] = glass.FindLooseGroups() ? glass.Groups.Count() : 0;
    for (auto _ : state) {
        glass.Assign(worst);
        glass.FindLooseGroups();
        glass.DropLooseGroups();
        benchmark::DoNotOptimize(glass.GetCell(0, 21));
    }
}
BENCHMARK(BM_LooseGroups)->Unit(benchmark::kMicrosecond);

// The search alone, reset included.
void BM_FindLooseGroups(benchmark::State &state)
{
    const TStatGlass worst = LooseGroupsWorstCase();
    TStatGlass glass;
    for (auto _ : state) {
        glass.Assign(worst);
        benchmark::DoNotOptimize(glass.FindLooseGroups());
    }
}
BENCHMARK(BM_FindLooseGroups)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zorblet

BENCHMARK_MAIN();
