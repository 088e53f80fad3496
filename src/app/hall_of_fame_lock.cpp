#include "app/hall_of_fame_lock.h"

#include <QLockFile>
#include <QString>

namespace zorblet {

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
    lock.setStaleLockTime(HallOfFameStaleLockMs);
    if (!lock.tryLock(HallOfFameLockWaitMs)) {
        THallOfFameWrite result;
        result.Status = THallOfFameWrite::Failed;
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            result.Problem = "another copy of the game is writing it";
            break;
        case QLockFile::PermissionError:
            result.Problem = "the lock file cannot be made beside it";
            break;
        default:
            result.Problem = "the lock file cannot be made";
            break;
        }
        result.Problem = target.toStdString() + ".lock: " + result.Problem;
        return result;
    }
    return file.Write(lists, gameType, gameLevel);
}

} // namespace zorblet
