// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/random.h"

#include <chrono>
#include <optional>
#include <random>
#include <utility>

namespace zorblet {

namespace {

// Draws 32-bit numbers from an installed function or, when none is installed, from a generator
// created at the first draw that needs it. Both live in function-local statics, so each is built
// on first use. Replacing the function leaves the generator and its state alone.
RandomSource &InstalledSource()
{
    static RandomSource source;
    return source;
}

std::optional<std::mt19937> &DefaultGenerator()
{
    static std::optional<std::mt19937> generator;
    return generator;
}

std::uint32_t NextDefault()
{
    std::optional<std::mt19937> &generator = DefaultGenerator();
    // The clock seeds only an empty optional, so a generator that SeedRandom() has already filled
    // keeps its repeatable sequence.
    if (!generator) {
        const auto ticks = static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count());
        std::seed_seq seed{static_cast<std::uint32_t>(ticks),
                           static_cast<std::uint32_t>(ticks >> 32)};
        generator.emplace(seed);
    }
    return static_cast<std::uint32_t>((*generator)());
}

} // namespace

void SetRandomSource(RandomSource next)
{
    InstalledSource() = std::move(next);
}

std::uint32_t NextRandom()
{
    const RandomSource &source = InstalledSource();
    return source ? source() : NextDefault();
}

int RandomBelow(int n)
{
    if (n <= 0)
        return 0;
    // The remainder lies in 0..n-1 and so fits an int: a draw of 17 with n = 6 gives 5.
    return static_cast<int>(NextRandom() % static_cast<std::uint32_t>(n));
}

void SeedRandom(std::uint32_t seed)
{
    DefaultGenerator().emplace(seed);
}

ScopedRandomSource::ScopedRandomSource(RandomSource next)
    : m_previous(std::exchange(InstalledSource(), std::move(next)))
{}

ScopedRandomSource::~ScopedRandomSource()
{
    InstalledSource() = std::move(m_previous);
}

} // namespace zorblet
