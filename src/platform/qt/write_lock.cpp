// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/write_lock.h"

#include <QString>

#include <cerrno>
#include <string>

namespace zorblet {

TWriteLock::TWriteLock(const std::filesystem::path &target, int waitMs, int staleMs)
    : m_lock(QString::fromStdString(target.string()) + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(staleMs);
    errno = 0;
    if (m_lock.tryLock(waitMs))
        return;
    // QLockFile tells no reason of its own when the lock file cannot be written (a full disk):
    // the system's last error is it.
    const int systemError = errno;
    const std::string lockName = target.string() + ".lock";
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        m_problem = EStreamError(lockName + ": another copy of the game is writing it",
                                 TStreamProblem::InUse,
                                 lockName);
        break;
    case QLockFile::PermissionError:
        m_problem = EStreamError(lockName + ": the lock file cannot be made beside it",
                                 TStreamProblem::CannotCreate,
                                 lockName,
                                 EACCES);
        break;
    default:
        m_problem = EStreamError(lockName + ": the lock file cannot be made",
                                 TStreamProblem::CannotCreate,
                                 lockName,
                                 systemError);
        break;
    }
}

} // namespace zorblet
