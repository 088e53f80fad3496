// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/timer.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zorblet {

namespace {

TimerEngine *installedEngine = nullptr;

TimerEngine *BuiltInEngine()
{
    static ManualTimerEngine engine;
    return &engine;
}

} // namespace

TimerEngine::~TimerEngine()
{
    if (installedEngine == this)
        installedEngine = nullptr;
    for (TTimer *timer : m_timers) {
        timer->m_engine = nullptr;
        timer->m_scheduled = false;
    }
}

std::int64_t TimerEngine::ElapsedMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TimerEngine *TimerEngine::Install(TimerEngine *engine)
{
    TimerEngine *previous = Current();
    installedEngine = engine;
    return previous;
}

TimerEngine *TimerEngine::Current()
{
    return installedEngine ? installedEngine : BuiltInEngine();
}

ScopedTimerEngine::ScopedTimerEngine(TimerEngine &engine)
    : m_previous(TimerEngine::Install(&engine))
{}

ScopedTimerEngine::~ScopedTimerEngine()
{
    TimerEngine::Install(m_previous);
}

void TimerEngine::Fire(TTimer *timer)
{
    if (!timer->m_scheduled || !timer->ShouldRun())
        return;
    // The copy keeps the handler alive while it runs, whatever it does to its timer.
    const std::shared_ptr<const std::function<void()>> handler = timer->m_handler;
    (*handler)();
}

TTimer::TTimer()
    : m_engine(TimerEngine::Current())
{
    m_engine->m_timers.insert(this);
}

TTimer::~TTimer()
{
    if (!m_engine)
        return;
    if (m_scheduled)
        m_engine->Cancel(this);
    m_engine->m_timers.erase(this);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Restart();
}

void TTimer::SetInterval(int intervalMs)
{
    if (intervalMs == m_interval)
        return;
    m_interval = intervalMs;
    Restart();
}

const std::function<void()> &TTimer::OnTimer() const
{
    static const std::function<void()> none;
    return m_handler ? *m_handler : none;
}

void TTimer::SetOnTimer(std::function<void()> handler)
{
    if (!handler && !m_handler)
        return;
    m_handler = handler ? std::make_shared<const std::function<void()>>(std::move(handler))
                        : nullptr;
    Restart();
}

void TTimer::Restart()
{
    if (!m_engine)
        return;
    if (ShouldRun()) {
        // Scheduling again drops the old schedule, so this always starts a full interval.
        m_engine->Schedule(this, m_interval);
        m_scheduled = true;
    } else if (m_scheduled) {
        m_scheduled = false;
        m_engine->Cancel(this);
    }
}

namespace {

// Heap order for ticks: the earliest, and among equals the first scheduled, comes out first.
struct Later
{
    template<typename Tick>
    bool operator()(const Tick &a, const Tick &b) const
    {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};

} // namespace

void ManualTimerEngine::Advance(int ms)
{
    if (m_advancing)
        throw std::logic_error("ManualTimerEngine::Advance called from a timer handler");
    struct AdvancingFlag
    {
        bool &flag;
        explicit AdvancingFlag(bool &f)
            : flag(f)
        {
            flag = true;
        }
        ~AdvancingFlag() { flag = false; }
    } advancing(m_advancing);

    const std::int64_t target = m_now + std::max(ms, 0);
    while (!m_ticks.empty() && m_ticks.front().due <= target) {
        std::pop_heap(m_ticks.begin(), m_ticks.end(), Later());
        const Tick tick = m_ticks.back();
        m_ticks.pop_back();
        const auto slot = m_slots.find(tick.timer);
        if (slot == m_slots.end() || slot->second.sequence != tick.sequence) {
            --m_staleTicks;
            continue;
        }
        m_now = tick.due;
        // The next tick goes in before the handler runs, so that whatever the handler does to
        // the timer (cancel, reschedule, delete) simply turns that tick stale.
        m_ticks.push_back({tick.due + slot->second.interval, tick.sequence, tick.timer});
        std::push_heap(m_ticks.begin(), m_ticks.end(), Later());
        Fire(tick.timer);
    }
    m_now = target;
}

void ManualTimerEngine::Schedule(TTimer *timer, int intervalMs)
{
    if (intervalMs <= 0) {
        Cancel(timer);
        return;
    }
    const auto [slot, added] = m_slots.try_emplace(timer);
    if (!added)
        ++m_staleTicks;
    slot->second = {m_nextSequence++, intervalMs};
    m_ticks.push_back({m_now + intervalMs, slot->second.sequence, timer});
    std::push_heap(m_ticks.begin(), m_ticks.end(), Later());
    SweepStaleTicksIfMany();
}

void ManualTimerEngine::Cancel(TTimer *timer)
{
    if (m_slots.erase(timer) == 0)
        return;
    ++m_staleTicks;
    SweepStaleTicksIfMany();
}

void ManualTimerEngine::SweepStaleTicksIfMany()
{
    // A timer restarted over and over without firing leaves a stale tick each time; keep the
    // heap from growing without bound.
    if (m_staleTicks <= 64 || m_staleTicks <= m_slots.size())
        return;
    std::erase_if(m_ticks, [this](const Tick &tick) {
        const auto slot = m_slots.find(tick.timer);
        return slot == m_slots.end() || slot->second.sequence != tick.sequence;
    });
    std::make_heap(m_ticks.begin(), m_ticks.end(), Later());
    m_staleTicks = 0;
}

} // namespace zorblet
