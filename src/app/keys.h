// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/key_settings.h"
#include "platform/core/timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zorblet {

// One key that is held down. Times are in milliseconds on the repeat timer's clock.
struct TKey
{
    std::uint16_t Code = 0;        // virtual-key code as the key-down gave it
    std::int64_t Due = 0;          // when the key fires next
    std::int32_t RepeatPeriod = 0; // between two repeats
    std::int32_t FirstDelay = 0;   // from the press to the first repeat
};

// The keys that are held down, in the order they were pressed, and the game's own key repeat:
// a key fires once when it goes down, again FirstDelay ms later and then every RepeatPeriod ms
// until it goes up. The system's auto-repeat is not used, because it repeats only the last key
// pressed, and both players hold keys at the same time, each with a repeat of their own.
//
// Each key keeps its own times on the clock of the repeat timer's engine, and the timer is set
// to the earliest of them: a key fires when it is due rather than at the next of a row of
// ticks, and with nothing held the timer rests.
class TKeys
{
public:
    // Called with the list and one byte holding the low 8 bits of the key's code.
    using TKeyEvent = std::function<void(TKeys *sender, std::uint8_t *key)>;
    // The repeat of a key that goes down.
    using TRepeatSource = std::function<TKeyRepeat(std::uint16_t code)>;

    TKeys();
    TKeys(const TKeys &) = delete;
    TKeys &operator=(const TKeys &) = delete;
    ~TKeys();

    // A key went down. A key that is already held (the system's auto-repeat) is dropped; a new
    // one is added and fires at once. The handler may delete entries or clear the list.
    void KeyDown(std::uint16_t key);
    // A key went up: its entry goes. A key that is not held is ignored.
    void KeyUp(std::uint16_t key);
    // The repeat timer's tick: fires every key that is due and sets the timer to the next one.
    void TimerTick();

    // Appends an entry with Code 0, due at its first repeat from now, with the list's
    // RepeatPeriod and FirstDelay. The reference stays valid until the entry is deleted.
    TKey &AddKey();
    // Removes the entry at index (0 <= index < Count()).
    void DeleteKey(int index);
    // The index of the entry with this code, or -1.
    int IndexOfKey(std::uint16_t code) const;
    // Removes every entry.
    void Clear();

    int Count() const { return static_cast<int>(m_entries.size()); }
    TKey &Items(int index) { return *m_entries[static_cast<std::size_t>(index)].Key; }
    const TKey &Items(int index) const { return *m_entries[static_cast<std::size_t>(index)].Key; }

    // The repeat timer. It runs only while a key is held, set to the earliest due key.
    TTimer Timer;
    TKeyEvent OnKey;
    // Each key's repeat as it goes down, by its code (so by the player it steers); when
    // unassigned, every key has the list's own.
    TRepeatSource RepeatOf;
    std::int32_t RepeatPeriod = TKeyRepeat{}.RepeatPeriod;
    std::int32_t FirstDelay = TKeyRepeat{}.FirstDelay;

private:
    // The handler may delete entries, add others or clear the list while a tick walks it, so
    // the tick finds its entries again by serial number instead of holding on to them.
    struct Entry
    {
        std::uint64_t Serial;
        std::unique_ptr<TKey> Key;
    };

    TKey *FindBySerial(std::uint64_t serial);
    void Fire(std::uint16_t code);
    std::int64_t Now() const;
    // Sets the timer to the earliest due key, or stops it when none is held.
    void Reschedule();

    std::vector<Entry> m_entries;
    std::uint64_t m_nextSerial = 0;
};

} // namespace zorblet
