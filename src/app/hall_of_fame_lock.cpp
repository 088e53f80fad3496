// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/hall_of_fame_lock.h"

#include <QLockFile>
#include <QString>

#include <cerrno>

namespace zorblet {

// Runs one hall of fame write while holding a QLockFile named after the file's target plus
// ".lock". A lock that cannot be had becomes a Failed result with nothing written, never an
// unlocked write. The lock is a local object, so it goes only on return, once Write has finished.
THallOfFameWrite WriteHallOfFameLocked(THallOfFameFile &file,
                                       TTopLists &lists,
                                       std::int32_t gameType,
                                       std::int32_t gameLevel)
{
    if (file.Refused()) // nothing would be written: no lock needed
        return file.Write(lists, gameType, gameLevel);
    // Beside the file that is replaced, so that names linking to one file share one lock.
    const QString target = QString::fromStdString(file.TargetFile().string());
    QLockFile lock(target + QStringLiteral(".lock"));
    // Set before tryLock, which consults it when a lock file is already there.
    lock.setStaleLockTime(HallOfFameStaleLockMs);
    if (!lock.tryLock(HallOfFameLockWaitMs)) {
        THallOfFameWrite result;
        result.Status = THallOfFameWrite::Failed;
        const std::string lockName = target.toStdString() + ".lock";
        // Only LockFailedError, the wait having run out, is reported as InUse; the rest become
        // CannotCreate.
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            result.Problem = lockName + ": another copy of the game is writing it";
            result.Error = EStreamError(result.Problem, TStreamProblem::InUse, lockName);
            break;
        case QLockFile::PermissionError:
            result.Problem = lockName + ": the lock file cannot be made beside it";
            // QLockFile gives only its own kind of error, so the matching system error number is
            // supplied here.
            result.Error = EStreamError(result.Problem,
                                        TStreamProblem::CannotCreate,
                                        lockName,
                                        EACCES);
            break;
        default:
            result.Problem = lockName + ": the lock file cannot be made";
            result.Error = EStreamError(result.Problem, TStreamProblem::CannotCreate, lockName);
            break;
        }
        return result;
    }
    return file.Write(lists, gameType, gameLevel);
}

} // namespace zorblet
