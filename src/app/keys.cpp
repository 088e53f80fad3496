#include "app/keys.h"

#include <algorithm>
#include <cassert>

namespace zorblet {

namespace {

std::int32_t WrapClock(std::int64_t value)
{
    value %= TKeys::ClockModulus;
    if (value < 0)
        value += TKeys::ClockModulus;
    return static_cast<std::int32_t>(value);
}

// Whether a key due at due has fallen due at clock. The two are compared as points on the
// clock's circle, taking the nearer way round, so that a key due just before the wrap still
// fires just after it, and one due just after the wrap does not fire just before it.
bool IsDue(std::int32_t due, std::int32_t clock)
{
    std::int64_t distance = static_cast<std::int64_t>(clock) - due;
    constexpr std::int64_t half = TKeys::ClockModulus / 2;
    if (distance >= half)
        distance -= TKeys::ClockModulus;
    else if (distance < -half)
        distance += TKeys::ClockModulus;
    return distance >= 0;
}

} // namespace

TKeys::TKeys()
{
    Timer.SetEnabled(false);
    Timer.SetInterval(RepeatTimerInterval);
    Timer.SetOnTimer([this] { TimerTick(); });
}

TKeys::~TKeys()
{
    Clear();
}

void TKeys::KeyDown(std::uint16_t key)
{
    if (IndexOfKey(key) >= 0)
        return;
    TKey &entry = AddKey();
    entry.Code = key;
    entry.Due = WrapClock(static_cast<std::int64_t>(entry.FirstDelay) + Clock);
    // The entry is complete before the handler runs, and not touched after it: the handler may
    // delete it or clear the list.
    Fire(key);
}

void TKeys::KeyUp(std::uint16_t key)
{
    const int index = IndexOfKey(key);
    if (index >= 0)
        DeleteKey(index);
}

void TKeys::TimerTick()
{
    Clock = WrapClock(static_cast<std::int64_t>(Clock) + ClockUnitsPerTick);

    std::vector<std::uint64_t> serials;
    serials.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        serials.push_back(entry.Serial);

    for (const std::uint64_t serial : serials) {
        const TKey *key = FindBySerial(serial);
        if (!key || !IsDue(key->Due, Clock))
            continue;
        Fire(key->Code);
        // The handler may have deleted the entry; if it is still there, schedule its next
        // repeat from the clock as it is now.
        if (TKey *stillHeld = FindBySerial(serial))
            stillHeld->Due = WrapClock(static_cast<std::int64_t>(stillHeld->RepeatPeriod) + Clock);
    }
}

TKey &TKeys::AddKey()
{
    auto key = std::make_unique<TKey>();
    key->RepeatPeriod = RepeatPeriod;
    key->FirstDelay = FirstDelay;
    TKey &added = *key;
    m_entries.push_back({m_nextSerial++, std::move(key)});
    // The first entry wakes the timer; enabling it starts a full interval.
    Timer.SetEnabled(true);
    return added;
}

void TKeys::DeleteKey(int index)
{
    assert(index >= 0 && index < Count());
    m_entries.erase(m_entries.begin() + index);
    if (m_entries.empty())
        Timer.SetEnabled(false);
}

int TKeys::IndexOfKey(std::uint16_t code) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [code](const Entry &e) {
        return e.Key->Code == code;
    });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

void TKeys::Clear()
{
    while (!m_entries.empty())
        DeleteKey(0);
}

TKey *TKeys::FindBySerial(std::uint64_t serial)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [serial](const Entry &e) {
        return e.Serial == serial;
    });
    return found == m_entries.end() ? nullptr : found->Key.get();
}

void TKeys::Fire(std::uint16_t code)
{
    if (!OnKey)
        return;
    // A copy, so that a handler that replaces OnKey does not destroy itself while it runs.
    const TKeyEvent handler = OnKey;
    std::uint8_t lowByte = static_cast<std::uint8_t>(code & 0xFF);
    handler(this, &lowByte);
}

} // namespace zorblet
