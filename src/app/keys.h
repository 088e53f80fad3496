#pragma once

#include "platform/core/timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zorblet {

// One key that is held down.
struct TKey
{
    std::uint16_t Code = 0;        // virtual-key code as the key-down gave it
    std::int32_t Due = 0;          // clock value at or after which the key fires next
    std::int32_t RepeatPeriod = 0; // clock units between two repeats
    std::int32_t FirstDelay = 0;   // clock units from the press to the first repeat
};

// The keys that are held down, in the order they were pressed, and the game's own key repeat:
// a key fires once when it goes down, again FirstDelay clock units later and then every
// RepeatPeriod units until it goes up. The system's auto-repeat is not used, because it repeats
// only the last key pressed, and both players hold keys at the same time.
//
// The clock counts ticks of the repeat timer, ClockUnitsPerTick per tick, whenever the tick
// comes; it never measures time.
class TKeys
{
public:
    // Called with the list and one byte holding the low 8 bits of the key's code.
    using TKeyEvent = std::function<void(TKeys *sender, std::uint8_t *key)>;

    // The clock runs modulo this.
    static constexpr std::int32_t ClockModulus = 2'000'000'000;
    // What one tick of the repeat timer adds to the clock.
    static constexpr std::int32_t ClockUnitsPerTick = 5;
    // The repeat timer's period in milliseconds. The clock units were made for a 5 ms timer on
    // systems that delivered such a timer only as often as their own timer ran, tens of
    // milliseconds apart; the list counts ticks, not time. A timer that really ticks every 5 ms
    // would repeat a key 20 ms after its press, so that an ordinary tap moved a figure several
    // columns. At 40 ms a held key repeats 160 ms after its press and then every 80 ms, and a
    // tap is one step.
    static constexpr int RepeatTimerInterval = 40;

    TKeys();
    TKeys(const TKeys &) = delete;
    TKeys &operator=(const TKeys &) = delete;
    ~TKeys();

    // A key went down. A key that is already held (the system's auto-repeat) is dropped; a new
    // one is added and fires at once. The handler may delete entries or clear the list.
    void KeyDown(std::uint16_t key);
    // A key went up: its entry goes. A key that is not held is ignored.
    void KeyUp(std::uint16_t key);
    // One tick of the repeat timer: advances the clock and fires every key that is due.
    void TimerTick();

    // Appends an entry with Code 0, Due 0 and the list's RepeatPeriod and FirstDelay. The
    // reference stays valid until the entry is deleted.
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

    // The repeat timer. It runs only while a key is held: with nothing held nothing can fall
    // due, so it rests, and the clock waits where it stands.
    TTimer Timer;
    std::int32_t Clock = 0;
    TKeyEvent OnKey;
    std::int32_t RepeatPeriod = 10;
    std::int32_t FirstDelay = 20;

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

    std::vector<Entry> m_entries;
    std::uint64_t m_nextSerial = 0;
};

} // namespace zorblet
