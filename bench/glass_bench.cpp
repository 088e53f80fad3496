// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of drawing: composing a full glass and the next figure off-screen, and a repaint of a
// glass that did not change, at device pixel ratios 1 and 2 and at zooms 1, 2 and 3 of the
// window, on the offscreen platform; and a glass in play with the ghost outline off and on.

#include "platform/core/random.h"
#include "ui/zoom.h"

#include "glass_scene.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace zorblet {
namespace {

struct DrawnGame : test::GlassScene
{
    explicit DrawnGame(qreal ratio, qreal zoom = 1)
    {
        SetPixelRatio(ratio);
        glassBox.resize(ScaledRect(QRect(0, 0, 162, 396), zoom).size());
        glassBox.SetZoom(zoom);
        Dress(glass);
        glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glEasy);
        // Every cell filled, so that each paint draws all 198 tiles.
        for (int row = 0; row < GlassRows; ++row) {
            for (int column = 0; column < GlassColumns; ++column)
                glass.SetCell(column, row, 1 + (row + column) % 8);
        }
        glass.BuildView();
    }

    TGlass glass;
};

void BM_PaintGlass(benchmark::State &state)
{
    DrawnGame game(static_cast<qreal>(state.range(0)));
    game.glass.PaintGlass(); // renders the tiles and the background for this ratio once
    int flip = 0;
    for (auto _ : state) {
        // One cell differs from the frame shown and from the one before it, which is drawn
        // again where it differs.
        game.glass.View->SetCell(0, 0, 1 + ++flip % 3);
        game.glass.PaintGlass();
        benchmark::DoNotOptimize(game.glassBox.Shown().cacheKey());
    }
}
BENCHMARK(BM_PaintGlass)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same at a zoom of the window.
void BM_PaintGlassZoomed(benchmark::State &state)
{
    DrawnGame game(1, static_cast<qreal>(state.range(0)));
    game.glass.PaintGlass();
    int flip = 0;
    for (auto _ : state) {
        game.glass.View->SetCell(0, 0, 1 + ++flip % 3);
        game.glass.PaintGlass();
        benchmark::DoNotOptimize(game.glassBox.Shown().cacheKey());
    }
}
BENCHMARK(BM_PaintGlassZoomed)->ArgName("zoom")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The whole frame composed anew at a zoom, as after a change of the way it is drawn: the frame
// has zoom² times the pixels.
void BM_ComposeWholeGlassZoomed(benchmark::State &state)
{
    DrawnGame game(1, static_cast<qreal>(state.range(0)));
    game.glass.PaintGlass();
    TViewSettings view;
    for (auto _ : state) {
        view.Ghost = !view.Ghost;
        game.glass.SetView(view); // draws the glass again, all of it
        benchmark::DoNotOptimize(game.glassBox.Shown().cacheKey());
    }
}
BENCHMARK(BM_ComposeWholeGlassZoomed)
    ->ArgName("zoom")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);

void BM_BuildViewAndPaint(benchmark::State &state)
{
    DrawnGame game(static_cast<qreal>(state.range(0)));
    game.glass.PaintGlass();
    int flip = 0;
    for (auto _ : state) {
        game.glass.SetCell(0, 0, 1 + ++flip % 3);
        game.glass.BuildView();
        game.glass.PaintGlass();
    }
}
BENCHMARK(BM_BuildViewAndPaint)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The window system's repaint of a glass that did not change: the frame shown is shown again.
void BM_RepaintUnchanged(benchmark::State &state)
{
    DrawnGame game(static_cast<qreal>(state.range(0)));
    game.glass.PaintGlass();
    for (auto _ : state) {
        game.glass.PaintGlass();
        benchmark::DoNotOptimize(game.glassBox.Shown().cacheKey());
    }
}
BENCHMARK(BM_RepaintUnchanged)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A glass in play as a player sees it: a stack of half the height, the falling figure above
// it, and each step a move that changes the figure's cells and, with the ghost on, its outline.
void BM_PaintGlassInPlay(benchmark::State &state)
{
    // Virtual time: nothing falls while it is measured.
    ManualTimerEngine engine;
    ScopedTimerEngine installed(engine);
    SeedRandom(5);
    test::GlassScene scene;
    scene.SetPixelRatio(static_cast<qreal>(state.range(0)));
    TGlass glass;
    scene.Dress(glass);
    glass.SetView({state.range(1) != 0, TTileSet::Standard});
    glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glEasy);
    glass.Start();
    for (int row = GlassRows / 2; row < GlassRows; ++row) {
        for (int column = 0; column < GlassColumns; ++column) {
            if ((row + column) % 4 != 0)
                glass.SetCell(column, row, 1 + (row + column) % 7);
        }
    }
    glass.BuildView();
    glass.PaintGlass();
    int step = 0;
    for (auto _ : state) {
        glass.Shift(0, ++step % 2 != 0 ? -1 : 1, 0);
        benchmark::DoNotOptimize(scene.glassBox.Shown().cacheKey());
    }
}
BENCHMARK(BM_PaintGlassInPlay)
    ->ArgNames({"ratio", "ghost"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_RenderNext(benchmark::State &state)
{
    DrawnGame game(static_cast<qreal>(state.range(0)));
    game.glass.RenderNext();
    for (auto _ : state) {
        game.glass.RenderNext();
        game.glass.ShowNext();
    }
}
BENCHMARK(BM_RenderNext)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zorblet

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
