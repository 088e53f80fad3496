// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A held-key list on virtual time that records every key it fires with the time it came, for
// the tests of the list and of the keyboard input that feeds it.

#include "app/keys.h"

#include "platform/core/timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace zorblet::test {

struct Fired
{
    int Time;
    int Code;
    bool operator==(const Fired &) const = default;
};

inline void PrintTo(const Fired &fired, std::ostream *out)
{
    *out << "{" << fired.Time << " ms, " << fired.Code << "}";
}

// The times a key held from pressedAt fires when the timer was resting at the press: at once,
// 160 ms later, then every 80 ms, up to and including until.
inline std::vector<Fired> HeldKeyFiring(int code, int pressedAt, int until)
{
    std::vector<Fired> firing{{pressedAt, code}};
    for (int time = pressedAt + 160; time <= until; time += 80)
        firing.push_back({time, code});
    return firing;
}

class KeysFixture : public testing::Test
{
protected:
    KeysFixture()
    {
        keys.OnKey = [this](TKeys *, std::uint8_t *key) { fired.push_back({engine.Now(), *key}); };
    }

    // Moves time to the given moment.
    void AdvanceTo(int time) { engine.Advance(time - engine.Now()); }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    TKeys keys; // made after the engine is installed, so its timer runs on it
    std::vector<Fired> fired;
};

} // namespace zorblet::test
