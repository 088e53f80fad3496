// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The kinds of game: two types and three levels. The hall of fame keeps a table for each pair.

#include <cstdint>

namespace zorblet {

// Game types: they differ in the drop and the sideways step.
inline constexpr std::int8_t gtClassic = 0;
inline constexpr std::int8_t gtModern = 1;
inline constexpr int GameTypeCount = 2;

// Levels: they differ in their row of the delay table.
inline constexpr std::int8_t glEasy = 0;
inline constexpr std::int8_t glNormal = 1;
inline constexpr std::int8_t glHard = 2;
inline constexpr int GameLevelCount = 3;

} // namespace zorblet
