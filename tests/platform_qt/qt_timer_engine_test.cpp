// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_timer_engine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace zorblet {
namespace {

// Runs the event loop until the condition holds or a generous deadline passes; the tests check
// what happened, never how fast.
template<typename Condition>
bool RunUntil(Condition condition)
{
    // Each pass handles the events that are pending, then the condition is checked again. The
    // final call to condition() lets a condition that came true in the last pass count even if the
    // deadline went by meanwhile.
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

class QtTimers : public testing::Test
{
protected:
    QtTimerEngine engine;
    // Declared after engine, so it is destroyed first and never outlives the engine it refers to.
    ScopedTimerEngine installed{engine};
};

TEST_F(QtTimers, TimerTicksOnTheEventLoopUntilDisabled)
{
    TTimer timer;
    int ticks = 0;
    timer.SetInterval(2);
    timer.SetOnTimer([&ticks] { ++ticks; });
    // An interval and a handler are enough to start the timer; nothing here calls
    // SetEnabled(true).
    EXPECT_EQ(engine.RunningCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
    EXPECT_EQ(engine.RunningCount(), 0);
    const int stoppedAt = ticks;
    // A tick still waiting to be delivered would arrive here and raise the count above stoppedAt.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST_F(QtTimers, HandlerMayStopOrDeleteItsOwnTimer)
{
    auto doomed = std::make_unique<TTimer>();
    TTimer stopper;
    int doomedTicks = 0;
    int stopperTicks = 0;
    doomed->SetInterval(1);
    doomed->SetOnTimer([&] {
        // The count comes first: reset() destroys the timer while its handler is still running, so
        // nothing may follow it.
        ++doomedTicks;
        doomed.reset();
    });
    stopper.SetInterval(1);
    stopper.SetOnTimer([&] {
        ++stopperTicks;
        stopper.SetEnabled(false);
    });
    ASSERT_TRUE(RunUntil([&] { return !doomed && stopperTicks > 0; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    EXPECT_EQ(doomedTicks, 1);
    EXPECT_EQ(stopperTicks, 1);
    EXPECT_EQ(engine.RunningCount(), 0);
}

// Each timer lacks one half: the first has no handler, the second has a handler but an interval of
// 0. Neither may be counted as running.
TEST_F(QtTimers, TimerWithoutHandlerOrIntervalDoesNotRun)
{
    TTimer noHandler;
    TTimer noInterval;
    noInterval.SetInterval(0);
    noInterval.SetOnTimer([] {});
    EXPECT_EQ(engine.RunningCount(), 0);
}

} // namespace
} // namespace zorblet
