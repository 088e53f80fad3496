// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zorblet {

class TTimer;

// Where timers get their ticks from. The program installs an engine backed by the GUI event loop;
// tests install a ManualTimerEngine and move virtual time by hand. A timer keeps the engine that
// was current when it was made.
//
// Everything here belongs to the GUI thread: no locking is done.
class TimerEngine
{
public:
    TimerEngine() = default;
    TimerEngine(const TimerEngine &) = delete;
    TimerEngine &operator=(const TimerEngine &) = delete;
    // Timers still attached to a dying engine become inert; if it is the installed engine, the
    // built-in one takes its place.
    virtual ~TimerEngine();

    // Makes engine the one that timers created from now on use and returns the one it replaces.
    // nullptr brings back the built-in engine. The caller keeps ownership.
    static TimerEngine *Install(TimerEngine *engine);
    // The installed engine, or the built-in one: a ManualTimerEngine that nobody advances, so
    // without a display timers simply never fire.
    static TimerEngine *Current();

    // Starts periodic ticks for timer: the first after intervalMs from now, then every intervalMs.
    // If the timer is already scheduled, its old schedule is dropped first. intervalMs > 0.
    virtual void Schedule(TTimer *timer, int intervalMs) = 0;
    // Stops the timer's ticks; none is delivered after this returns. Harmless if not scheduled.
    virtual void Cancel(TTimer *timer) = 0;
    // The time in milliseconds that this engine's ticks are scheduled in, from a fixed start:
    // a steady clock unless the engine keeps a time of its own.
    virtual std::int64_t ElapsedMs() const;

protected:
    // Runs the timer's handler for one tick. The handler may disable, reschedule or delete the
    // timer (or any other one), so an engine must not touch the timer after this returns without
    // first checking that it still has it scheduled.
    static void Fire(TTimer *timer);

private:
    friend class TTimer;

    std::unordered_set<TTimer *> m_timers; // every timer made on this engine, scheduled or not
};

// Installs an engine for its lifetime and then puts back the one it replaced. Declare it right
// after the engine it installs: then the engine outlives it, and whatever is declared later,
// timers and all, is gone before the previous engine comes back.
class ScopedTimerEngine
{
public:
    explicit ScopedTimerEngine(TimerEngine &engine);
    ScopedTimerEngine(const ScopedTimerEngine &) = delete;
    ScopedTimerEngine &operator=(const ScopedTimerEngine &) = delete;
    ~ScopedTimerEngine();

private:
    TimerEngine *m_previous;
};

// A periodic timer that behaves like the class library's: it runs while Enabled, Interval > 0 and
// OnTimer is set. Any real change to these starts a full new interval; setting a value it already
// has changes nothing.
class TTimer
{
public:
    TTimer();
    TTimer(const TTimer &) = delete;
    TTimer &operator=(const TTimer &) = delete;
    ~TTimer();

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    int Interval() const { return m_interval; }
    void SetInterval(int intervalMs);

    const std::function<void()> &OnTimer() const;
    void SetOnTimer(std::function<void()> handler);

    // The engine the timer runs on; null once that engine is gone.
    TimerEngine *Engine() const { return m_engine; }

private:
    friend class TimerEngine;

    bool ShouldRun() const { return m_enabled && m_interval > 0 && m_handler; }
    void Restart();

    TimerEngine *m_engine = nullptr;
    bool m_enabled = true;
    int m_interval = 1000;
    bool m_scheduled = false;
    // Shared so that a tick keeps its handler alive even if the handler replaces itself or
    // deletes the timer.
    std::shared_ptr<const std::function<void()>> m_handler;
};

// Virtual time for tests: nothing happens until Advance(), which delivers every tick that falls
// due, in time order, with Now() set to each tick's due time while its handler runs.
class ManualTimerEngine : public TimerEngine
{
public:
    // Moves virtual time forward by ms (a negative value counts as 0) and delivers every tick due
    // up to the new time, also ticks of timers scheduled by the handlers on the way. Ticks due at
    // the same instant go in the order their timers were scheduled. Must not be called from a
    // handler. If a handler throws, the exception leaves Advance with Now() at that tick.
    void Advance(int ms);
    int Now() const { return static_cast<int>(m_now); }
    // How many timers are scheduled right now.
    int PendingCount() const { return static_cast<int>(m_slots.size()); }
    std::int64_t ElapsedMs() const override { return m_now; }

    void Schedule(TTimer *timer, int intervalMs) override;
    void Cancel(TTimer *timer) override;

private:
    struct Slot
    {
        std::uint64_t sequence; // when the timer was scheduled; orders ties, spots stale ticks
        std::int64_t interval;
    };
    struct Tick
    {
        std::int64_t due;
        std::uint64_t sequence;
        TTimer *timer;
    };

    void SweepStaleTicksIfMany();

    std::int64_t m_now = 0;
    std::uint64_t m_nextSequence = 0;
    bool m_advancing = false;
    std::unordered_map<TTimer *, Slot> m_slots;
    // A heap, earliest first: one live tick per scheduled timer, plus ticks left behind by
    // cancelled or rescheduled timers, which are skipped when they come up or swept out when
    // they pile up.
    std::vector<Tick> m_ticks;
    std::size_t m_staleTicks = 0;
};

} // namespace zorblet
