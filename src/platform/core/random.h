// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

namespace zorblet {

using RandomSource = std::function<std::uint32_t()>;

// The one source of chance in the game, so that tests can seed it or script it. The default is a
// Mersenne twister (std::mt19937), seeded from the clock on first use unless SeedRandom() came
// first. An empty source brings back the default, in the state it was left in. A source must not
// replace itself while it runs. GUI thread only.
void SetRandomSource(RandomSource next);

std::uint32_t NextRandom();
// NextRandom() % n for n > 0; 0 for n <= 0, without drawing.
int RandomBelow(int n);
// Seeds the default source, whether or not it is the one in use right now.
void SeedRandom(std::uint32_t seed);

// Installs a source for its lifetime and then puts back the one it replaced.
class ScopedRandomSource
{
public:
    explicit ScopedRandomSource(RandomSource next);
    ScopedRandomSource(const ScopedRandomSource &) = delete;
    ScopedRandomSource &operator=(const ScopedRandomSource &) = delete;
    ~ScopedRandomSource();

private:
    RandomSource m_previous;
};

} // namespace zorblet
