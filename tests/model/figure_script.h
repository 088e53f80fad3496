// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The figures a test game draws, in an order the test writes down.

#include "platform/core/random.h"

#include <cstdint>
#include <deque>

namespace zorblet::test {

// A random source that makes each new figure the next kind of the script (the figure's index in
// the catalogue), and every figure a line once the script has run out. It hands out kind + 7000,
// so a game that drew from anything but the value mod 7 would get other figures. The script is
// read as it stands at each draw, so a test may refill it at any time.
inline RandomSource ScriptedFigures(std::deque<int> &kinds)
{
    return [&kinds] {
        if (kinds.empty())
            return std::uint32_t{0};
        const int kind = kinds.front();
        kinds.pop_front();
        return static_cast<std::uint32_t>(kind + 7 * 1000);
    };
}

} // namespace zorblet::test
