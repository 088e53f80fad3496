// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/hall_of_fame_lock.h"

#include "platform/qt/write_lock.h"

namespace zorblet {

// Runs the file's Write while holding a lock on its target file, and turns a lock that does not
// permit writing into a failed result of the same type, so callers handle a single kind of
// outcome.
THallOfFameWrite WriteHallOfFameLocked(THallOfFameFile &file,
                                       TTopLists &lists,
                                       std::int32_t gameType,
                                       std::int32_t gameLevel,
                                       bool againstComputer)
{
    if (file.Refused()) // nothing would be written: no lock needed
        return file.Write(lists, gameType, gameLevel, againstComputer);
    // A named object, so that it lives until the function returns and outlasts the Write below.
    const TWriteLock lock(file.TargetFile(), HallOfFameLockWaitMs, HallOfFameStaleLockMs);
    if (!lock.MayWrite()) {
        // Write is not called on this path, so lists stays as the caller passed it.
        THallOfFameWrite result;
        result.Status = THallOfFameWrite::Failed;
        result.Problem = lock.Problem()->what();
        result.Error = lock.Problem();
        return result;
    }
    return file.Write(lists, gameType, gameLevel, againstComputer);
}

} // namespace zorblet
