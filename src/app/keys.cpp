// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/keys.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace zorblet {

TKeys::TKeys()
{
    Timer.SetEnabled(false);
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
    if (RepeatOf) {
        const TKeyRepeat repeat = RepeatOf(key);
        entry.FirstDelay = repeat.FirstDelay;
        entry.RepeatPeriod = repeat.RepeatPeriod;
    }
    entry.Due = Now() + entry.FirstDelay;
    Reschedule();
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
    const std::int64_t now = Now();
    std::vector<std::uint64_t> serials;
    serials.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        serials.push_back(entry.Serial);

    for (const std::uint64_t serial : serials) {
        const TKey *key = FindBySerial(serial);
        if (!key || key->Due > now)
            continue;
        Fire(key->Code);
        // The handler may have deleted the entry. A repeat counts from when it was due, so
        // that a late tick does not shift the ones after it; one that came later than a whole
        // period counts from now instead of firing again at once.
        if (TKey *stillHeld = FindBySerial(serial)) {
            stillHeld->Due += stillHeld->RepeatPeriod;
            if (stillHeld->Due <= now)
                stillHeld->Due = now + stillHeld->RepeatPeriod;
        }
    }
    Reschedule();
}

TKey &TKeys::AddKey()
{
    auto key = std::make_unique<TKey>();
    key->RepeatPeriod = RepeatPeriod;
    key->FirstDelay = FirstDelay;
    key->Due = Now() + FirstDelay;
    TKey &added = *key;
    m_entries.push_back({m_nextSerial++, std::move(key)});
    Reschedule();
    return added;
}

void TKeys::DeleteKey(int index)
{
    assert(index >= 0 && index < Count());
    m_entries.erase(m_entries.begin() + index);
    Reschedule();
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

std::int64_t TKeys::Now() const
{
    const TimerEngine *engine = Timer.Engine();
    return engine ? engine->ElapsedMs() : 0;
}

void TKeys::Reschedule()
{
    // Stopped first, so that setting it again always starts a full new interval, even one as
    // long as the last.
    Timer.SetEnabled(false);
    if (m_entries.empty())
        return;
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    for (const Entry &entry : m_entries)
        earliest = std::min(earliest, entry.Key->Due);
    const std::int64_t wait = std::clamp<std::int64_t>(earliest - Now(), 1, 1'000'000);
    Timer.SetInterval(static_cast<int>(wait));
    Timer.SetEnabled(true);
}

} // namespace zorblet
