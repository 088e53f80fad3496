// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writes of the hall of fame take turns with the other copies of the game that share the file:
// each one holds "<file>.lock" beside it while it reads the file, adds this run's changes and
// puts the result in place.

#include "model/hall_of_fame.h"

#include <cstdint>

namespace zorblet {

// How long a write waits for another copy's lock, and when a lock counts as left behind by a
// copy that died holding it.
inline constexpr int HallOfFameLockWaitMs = 3000;
inline constexpr int HallOfFameStaleLockMs = 10000;

// THallOfFameFile::Write under the lock; a lock another copy holds, or one that cannot be made,
// is a failed write. Where the lock's place holds something that can never be a lock, the write
// goes on without it rather than lose the run's results.
THallOfFameWrite WriteHallOfFameLocked(THallOfFameFile &file,
                                       TTopLists &lists,
                                       std::int32_t gameType,
                                       std::int32_t gameLevel,
                                       bool againstComputer = false);

} // namespace zorblet
