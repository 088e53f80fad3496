// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

using namespace zorblet;

namespace {

// Hands out the given values in turn and counts how many were drawn.
struct Script
{
    std::vector<std::uint32_t> values;
    std::size_t drawn = 0;

    RandomSource Source()
    {
        // The source points back to this Script, which therefore has to outlive it. Drawing more
        // values than were given throws from at() instead of passing unnoticed.
        return [this] { return values.at(drawn++); };
    }
};

std::vector<std::uint32_t> Draw(int count)
{
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(NextRandom());
    return values;
}

TEST(Random, ScriptedSourceDrivesRandomBelow)
{
    struct Case
    {
        std::uint32_t value;
        int n;
        int expected;
    };
    // The result is the remainder of the unsigned value: 4294967295 % 10 is 5, and 0x80000000 %
    // INT_MAX is 2147483648 - 2147483647 = 1. A signed reading would make the large values
    // negative.
    const Case cases[] = {
        {0, 7, 0},
        {13, 7, 6},
        {14, 7, 0},
        {5, 1, 0},
        {0xFFFFFFFF, 10, 5},
        {0xFFFFFFFF, INT_MAX, 1},
        {0x80000000, INT_MAX, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        Script script{{c.value}};
        ScopedRandomSource scripted(script.Source());
        EXPECT_EQ(RandomBelow(c.n), c.expected);
        // One value is drawn even for n = 1, where the answer is already certain.
        EXPECT_EQ(script.drawn, 1u);
    }
}

TEST(Random, NothingToChooseFromGivesZeroWithoutDrawing)
{
    Script script{{42}};
    ScopedRandomSource scripted(script.Source());
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-3), 0);
    EXPECT_EQ(script.drawn, 0u);
    // The scripted value is still there, which confirms that the calls above took nothing.
    EXPECT_EQ(NextRandom(), 42u);
}

TEST(Random, SameSeedGivesTheSameSequence)
{
    // Seeds act on the default source, so no script may be in force here.
    ScopedRandomSource useDefault(nullptr);
    SeedRandom(2024);
    const std::vector<std::uint32_t> first = Draw(20);
    SeedRandom(2024);
    EXPECT_EQ(Draw(20), first);
    SeedRandom(2025);
    EXPECT_NE(Draw(20), first);

    // The default is the standard Mersenne twister: its 10000th value from the default seed is
    // fixed by the C++ standard.
    SeedRandom(std::mt19937::default_seed);
    EXPECT_EQ(Draw(10000).back(), 4123659995u);
}

TEST(Random, DefaultSourceResumesUntouchedAfterAScript)
{
    ScopedRandomSource useDefault(nullptr);
    SeedRandom(7);
    const std::vector<std::uint32_t> expected = Draw(3);

    // Seeding again rewinds the sequence, so the draws below can be compared with the three
    // recorded ones.
    SeedRandom(7);
    EXPECT_EQ(NextRandom(), expected[0]);
    {
        Script script{{1, 2}};
        ScopedRandomSource scripted(script.Source());
        EXPECT_EQ(NextRandom(), 1u);
        {
            Script inner{{9}};
            ScopedRandomSource nested(inner.Source());
            EXPECT_EQ(NextRandom(), 9u);
        }
        // The outer script goes on from its second value; the nested draw did not advance it.
        EXPECT_EQ(NextRandom(), 2u);
    }
    EXPECT_EQ(NextRandom(), expected[1]);

    // Lives until the end of the test, while its source is already removed by the null call below.
    Script script{{5}};
    SetRandomSource(script.Source());
    EXPECT_EQ(NextRandom(), 5u);
    SetRandomSource(nullptr);
    EXPECT_EQ(NextRandom(), expected[2]);
}

} // namespace
