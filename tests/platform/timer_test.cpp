// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zorblet;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Installs a fresh virtual clock for each test and records ticks as "name@time".
class TimerTest : public ::testing::Test
{
protected:
    // The name is copied into the handler, which outlives this call. The time is read when the
    // tick runs, and from the fixture's engine, whichever engine the timer belongs to.
    std::function<void()> Record(const std::string &name)
    {
        return [this, name] { ticks.push_back(name + "@" + std::to_string(engine.Now())); };
    }

    // Must be declared before the guard below: members are destroyed in reverse order, so the
    // guard puts the former engine back while this one still exists.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::vector<std::string> ticks;
};

// A timer is scheduled only when all three conditions hold, in whatever order they are set.
TEST_F(TimerTest, RunsOnlyWhenEnabledWithPositiveIntervalAndHandler)
{
    struct Case
    {
        const char *name;
        bool enabled;
        int interval;
        bool handler;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"all set", true, 100, true, {"t@100", "t@200", "t@300"}},
        {"disabled", false, 100, true, {}},
        {"zero interval", true, 0, true, {}},
        {"negative interval", true, -5, true, {}},
        {"no handler", true, 100, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ticks.clear();
        // The timer is new in each case, but the engine's time runs on. The case that expects
        // ticks must therefore come first, while the time is still 0.
        TTimer timer;
        timer.SetEnabled(c.enabled);
        timer.SetInterval(c.interval);
        if (c.handler)
            timer.SetOnTimer(Record("t"));
        engine.Advance(300);
        EXPECT_EQ(ticks, c.expected);
        // A running timer has just its next tick pending, here the one at 400, however often it
        // has ticked.
        EXPECT_EQ(engine.PendingCount(), c.expected.empty() ? 0 : 1);
    }
}

TEST_F(TimerTest, StartsEnabledWithOneSecondAndNoHandler)
{
    TTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(timer.OnTimer());
    timer.SetOnTimer(Record("t"));
    EXPECT_TRUE(timer.OnTimer());
    engine.Advance(2500);
    EXPECT_THAT(ticks, ElementsAre("t@1000", "t@2000"));
}

TEST_F(TimerTest, AdvanceDeliversEveryDueTickAndEndsAtTheNewTime)
{
    TTimer timer;
    timer.SetInterval(30);
    timer.SetOnTimer(Record("t"));
    engine.Advance(29);
    EXPECT_THAT(ticks, IsEmpty());
    engine.Advance(1);
    engine.Advance(0);
    engine.Advance(-10); // time never runs backwards
    EXPECT_EQ(engine.Now(), 30);
    // Going from 30 to 100 passes the ticks at 60 and 90. The clock then stands at 100, not at the
    // last tick, and the next one is due at 120.
    engine.Advance(70);
    EXPECT_EQ(engine.Now(), 100);
    EXPECT_THAT(ticks, ElementsAre("t@30", "t@60", "t@90"));
}

TEST_F(TimerTest, SettingAValueItAlreadyHasDoesNotRestart)
{
    TTimer timer;
    timer.SetInterval(100);
    timer.SetOnTimer(Record("t"));
    engine.Advance(60);
    // Were either call to restart the timer at 60, the tick would move to 160 and be missed here.
    timer.SetEnabled(true);
    timer.SetInterval(100);
    engine.Advance(40);
    EXPECT_THAT(ticks, ElementsAre("t@100"));
}

TEST_F(TimerTest, ARealChangeStartsAFullNewInterval)
{
    struct Case
    {
        const char *name;
        std::function<void(TTimer &)> change; // made at 60 ms to a 100 ms timer started at 0
        std::vector<int> expected;            // tick times up to 200 ms
    };
    // The expected times count from the change at 60: an interval of 50 gives 110 and 160, and the
    // next, 210, lies beyond the 200 reached. Setting a handler restarts the timer even if it is a
    // copy of the present one, hence 160.
    const Case cases[] = {
        {"interval changed", [](TTimer &t) { t.SetInterval(50); }, {110, 160}},
        {"disabled and enabled",
         [](TTimer &t) {
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         {160}},
        {"interval changed while disabled, then enabled",
         [](TTimer &t) {
             t.SetEnabled(false);
             t.SetInterval(30);
             t.SetEnabled(true);
         },
         {90, 120, 150, 180}},
        {"new handler", [](TTimer &t) { t.SetOnTimer(t.OnTimer()); }, {160}},
        {"disabled", [](TTimer &t) { t.SetEnabled(false); }, {}},
        {"interval zero", [](TTimer &t) { t.SetInterval(0); }, {}},
        {"handler cleared", [](TTimer &t) { t.SetOnTimer(nullptr); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimerEngine clock; // each case from time 0
        // Takes the place of the fixture's engine for this case. The timer is declared after the
        // clock and so is destroyed before it.
        TimerEngine::Install(&clock);
        std::vector<int> times;
        TTimer timer;
        timer.SetInterval(100);
        timer.SetOnTimer([&] { times.push_back(clock.Now()); });
        clock.Advance(60);
        c.change(timer);
        clock.Advance(140);
        EXPECT_EQ(times, c.expected);
    }
}

// Ties follow the order in which the timers were started, and repeating doesn't change a timer's
// place. At 60, c has been waiting since 0 while a and b were due again only from 30 and 40, yet a
// and b still come first.
TEST_F(TimerTest, TicksComeInTimeOrderAndTiesInSchedulingOrder)
{
    TTimer a, b, c;
    a.SetInterval(30);
    b.SetInterval(20);
    c.SetInterval(60);
    a.SetOnTimer(Record("a"));
    b.SetOnTimer(Record("b"));
    c.SetOnTimer(Record("c"));
    engine.Advance(60);
    EXPECT_THAT(ticks, ElementsAre("b@20", "a@30", "b@40", "a@60", "b@60", "c@60"));

    // Restarted, a is now the latest scheduled: at 80 it comes after b.
    ticks.clear();
    a.SetInterval(20);
    engine.Advance(20);
    EXPECT_THAT(ticks, ElementsAre("b@80", "a@80"));
}

// Inside the handler the time is 100, not the 125 that Advance is heading for, so the new interval
// leads to 110. Setting 10 again at later ticks changes nothing.
TEST_F(TimerTest, HandlerSeesTheTickTimeAndARestartCountsFromIt)
{
    TTimer timer;
    timer.SetInterval(100);
    timer.SetOnTimer([&] {
        ticks.push_back("t@" + std::to_string(engine.Now()));
        timer.SetInterval(10);
    });
    engine.Advance(125);
    EXPECT_THAT(ticks, ElementsAre("t@100", "t@110", "t@120"));
}

TEST_F(TimerTest, TimerStartedByAHandlerFiresWithinTheSameAdvance)
{
    TTimer starter, started;
    started.SetEnabled(false);
    started.SetInterval(20);
    started.SetOnTimer(Record("started"));
    starter.SetInterval(50);
    starter.SetOnTimer([&] {
        ticks.push_back("starter@" + std::to_string(engine.Now()));
        // First takes effect at 50, giving 70 and 90. At 100 the timer is already enabled, so the
        // call doesn't restart it.
        started.SetEnabled(true);
    });
    engine.Advance(100);
    EXPECT_THAT(ticks, ElementsAre("starter@50", "started@70", "started@90", "starter@100"));
}

TEST_F(TimerTest, HandlerMayStopOrDeleteItsOwnTimer)
{
    TTimer stopping;
    stopping.SetInterval(10);
    stopping.SetOnTimer([&] {
        stopping.SetEnabled(false);
        ticks.push_back("stopping@" + std::to_string(engine.Now()));
    });

    auto deleting = std::make_unique<TTimer>();
    deleting->SetInterval(10);
    const std::string name = "deleting"; // read by the handler after its timer is gone
    deleting->SetOnTimer([&, name] {
        // Destroys the timer whose handler is running. The handler and its captured name must stay
        // alive until it returns, so the engine can't rely on the timer to hold them.
        deleting.reset();
        ticks.push_back(name + "@" + std::to_string(engine.Now()));
    });

    engine.Advance(50);
    EXPECT_THAT(ticks, ElementsAre("stopping@10", "deleting@10"));
    EXPECT_EQ(engine.PendingCount(), 0);
}

TEST_F(TimerTest, HandlerMayDeleteATimerDueAtTheSameInstant)
{
    auto first = std::make_unique<TTimer>();
    auto second = std::make_unique<TTimer>();
    first->SetInterval(10);
    second->SetInterval(10);
    bool replaced = false;
    // Runs at 10 and again at 20. Without the flag, the second run would delete the replacement
    // just before its own tick at 20.
    first->SetOnTimer([&] {
        ticks.push_back("first@" + std::to_string(engine.Now()));
        if (!replaced) {
            // The replacement may well get the same address as the one deleted: it must still
            // wait its own full interval.
            replaced = true;
            second.reset();
            second = std::make_unique<TTimer>();
            second->SetInterval(10);
            second->SetOnTimer(Record("replacement"));
        }
    });
    second->SetOnTimer(Record("second")); // due at 10 too, after first
    engine.Advance(20);
    EXPECT_THAT(ticks, ElementsAre("first@10", "first@20", "replacement@20"));
}

TEST_F(TimerTest, RestartingOverAndOverKeepsOtherTimersExact)
{
    int steadyTicks = 0;
    int restartedTicks = 0;
    TTimer steady, restarted;
    steady.SetInterval(7);
    steady.SetOnTimer([&] { ++steadyTicks; });
    restarted.SetInterval(50);
    restarted.SetOnTimer([&] { ++restartedTicks; });
    for (int i = 0; i < 10000; ++i) {
        // The value has to alternate, because setting the same interval again wouldn't restart the
        // timer.
        restarted.SetInterval(i % 2 == 0 ? 40 : 50); // never lets it reach a tick
        engine.Advance(1);
    }
    EXPECT_EQ(steadyTicks, 10000 / 7);
    EXPECT_EQ(restartedTicks, 0);
    // The last restart was at 9999 with an interval of 50, so the tick is due at 10049 and this
    // step ends at 10050. The pending count of 2 shows that the thousands of dropped starts leave
    // nothing behind.
    engine.Advance(50);
    EXPECT_EQ(restartedTicks, 1);
    EXPECT_EQ(engine.PendingCount(), 2);
}

TEST_F(TimerTest, AdvanceFromAHandlerIsRefused)
{
    TTimer timer;
    timer.SetInterval(10);
    timer.SetOnTimer([&] { engine.Advance(5); });
    // The exception from the inner call passes through the handler and out of the outer Advance.
    // The engine stays usable with its time at 10, so the new handler ticks at 20.
    EXPECT_THROW(engine.Advance(10), std::logic_error);
    timer.SetOnTimer(Record("t"));
    engine.Advance(10);
    EXPECT_THAT(ticks, ElementsAre("t@20"));
}

TEST_F(TimerTest, TimerKeepsTheEngineItWasMadeOn)
{
    EXPECT_EQ(TimerEngine::Current(), &engine);
    // Install returns the engine it replaces, and a null pointer selects the built-in one.
    EXPECT_EQ(TimerEngine::Install(nullptr), &engine);
    TimerEngine *builtIn = TimerEngine::Current();
    ASSERT_NE(builtIn, nullptr);
    ASSERT_NE(builtIn, &engine);

    TTimer onBuiltIn;
    onBuiltIn.SetInterval(10);
    onBuiltIn.SetOnTimer(Record("built-in"));
    // The built-in engine is a manual one too, so its time stands still here and its pending count
    // can be read.
    auto *builtInManual = dynamic_cast<ManualTimerEngine *>(builtIn);
    ASSERT_NE(builtInManual, nullptr);
    EXPECT_EQ(builtInManual->PendingCount(), 1);

    EXPECT_EQ(TimerEngine::Install(&engine), builtIn);
    TTimer onOurs;
    onOurs.SetInterval(10);
    onOurs.SetOnTimer(Record("ours"));
    // Moves only the fixture's engine. The timer made on the built-in one stays silent, although
    // the fixture's engine is installed again.
    engine.Advance(10);
    EXPECT_THAT(ticks, ElementsAre("ours@10"));
}

TEST_F(TimerTest, ScopedEnginesPutBackWhatTheyReplaced)
{
    {
        ManualTimerEngine outer;
        ScopedTimerEngine installOuter(outer);
        EXPECT_EQ(TimerEngine::Current(), &outer);
        {
            ManualTimerEngine inner;
            ScopedTimerEngine installInner(inner);
            EXPECT_EQ(TimerEngine::Current(), &inner);
        }
        EXPECT_EQ(TimerEngine::Current(), &outer);
    }
    EXPECT_EQ(TimerEngine::Current(), &engine);
}

TEST_F(TimerTest, EngineThatGoesAwayLeavesItsTimersInert)
{
    std::unique_ptr<TTimer> orphan;
    {
        ManualTimerEngine shortLived;
        // Installed without a guard, so it is the engine's own destruction that must take it out
        // of use.
        TimerEngine::Install(&shortLived);
        orphan = std::make_unique<TTimer>();
        orphan->SetInterval(10);
        orphan->SetOnTimer(Record("orphan"));
    }
    EXPECT_NE(TimerEngine::Current(), nullptr);
    EXPECT_NE(TimerEngine::Current(), &engine); // back to the built-in engine
    // The timer has outlived its engine. Changing, stopping and deleting it must not reach into
    // the destroyed object.
    orphan->SetInterval(20);
    orphan->SetEnabled(false);
    orphan.reset();
    EXPECT_THAT(ticks, IsEmpty());
}

} // namespace
