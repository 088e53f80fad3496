// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/figure_sequence.h"

#include "platform/core/settings.h"

namespace zorblet {

namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated outputs, so the k-th value of a
// sequence is a function of its seed and k with no state to carry.
std::uint64_t Mix(std::uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

} // namespace

int TFigureSequence::Next(int count)
{
    if (count <= 0)
        return 0;
    const std::uint64_t value = Mix(m_seed + (m_drawn + 1) * 0x9E3779B97F4A7C15ULL);
    ++m_drawn;
    return static_cast<int>((value >> 32) % static_cast<std::uint64_t>(count));
}

bool ReadSameFigures(TSettingsStore &store)
{
    return ReadFlag(store, RegistryKeyPath + SameFiguresKeyName, SameFiguresValueName)
        .value_or(false);
}

bool WriteSameFigures(TSettingsStore &store, bool same)
{
    const std::int32_t value = same ? 1 : 0;
    return store.WriteInt(RegistryKeyPath + SameFiguresKeyName, SameFiguresValueName, value);
}

} // namespace zorblet
