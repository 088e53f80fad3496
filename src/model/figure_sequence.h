// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The figures of a fair race: both glasses of a game for two draw their figures from their own
// copy of one seeded sequence, so that each is dealt the same figures in the same order however
// fast or slow its player is. A copy is nothing but the seed and how many it has drawn, and the
// k-th figure depends on those two alone.

#include <cstdint>
#include <string>

namespace zorblet {

class TSettingsStore;

class TFigureSequence
{
public:
    explicit TFigureSequence(std::uint64_t seed)
        : m_seed(seed)
    {}

    // The catalogue index of the next figure, below count; 0 for a count of 0 or less, without
    // drawing (as RandomBelow does).
    int Next(int count);

    std::uint64_t Seed() const { return m_seed; }
    std::uint64_t Drawn() const { return m_drawn; }

private:
    std::uint64_t m_seed;
    std::uint64_t m_drawn = 0;
};

// Whether both players get the same figures, kept between runs: 0 no (the game as it always
// was), 1 yes.
inline const std::string SameFiguresKeyName = "\\TwoPlayers";
inline const std::string SameFiguresValueName = "SameFigures";

// A value that is missing or other than 0 and 1 reads as no.
bool ReadSameFigures(TSettingsStore &store);
bool WriteSameFigures(TSettingsStore &store, bool same);

} // namespace zorblet
