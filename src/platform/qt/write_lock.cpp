// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/write_lock.h"

#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorblet {

namespace {

enum class TLockPlace {
    Free,    // nothing there
    Regular, // a regular file: a lock, or something to be judged as one
    Blocked  // something that can never be the lock, and stays
};

// What stands at the lock's place. QLockFile is never handed anything but a regular file: it
// would open a FIFO and wait there for ever, and it can remove neither a folder, nor a link, nor
// a socket, so that every write would wait in vain. An empty folder holds nothing and goes.
TLockPlace ClearPlace(const std::string &path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return TLockPlace::Free; // gone, or not to be seen: QLockFile tells what it finds
    if (S_ISREG(info.st_mode))
        return TLockPlace::Regular;
    if (S_ISDIR(info.st_mode) && ::rmdir(path.c_str()) == 0)
        return TLockPlace::Free;
    return TLockPlace::Blocked;
}

struct TLockFileState
{
    enum Holding {
        None,   // no running copy holds it
        Alive,  // a running copy holds it
        Unknown // it cannot be looked into
    };
    Holding Holder = Unknown;
    // Not in the form a copy writes: its process number on the first line. An empty file is
    // not foreign: a copy makes the file a moment before it writes into it.
    bool Foreign = false;
};

// A running copy holds its lock file open with a lock of the system on it (QLockFile takes it
// before it writes the file's lines), so a file that can be locked here is held by nobody. It is
// opened so that nothing can make the look wait, and nothing is written to it.
TLockFileState LookInto(const std::string &path)
{
    TLockFileState state;
    const int descriptor = ::open(path.c_str(),
                                  O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return state;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return state;
    }
    char start[64];
    const ssize_t got = ::read(descriptor, start, sizeof start);
    std::size_t digits = 0;
    while (got > 0 && digits < std::size_t(got) && start[digits] >= '0' && start[digits] <= '9')
        ++digits;
    state.Foreign = got > 0
                    && (digits == 0 || (digits < std::size_t(got) && start[digits] != '\n'));
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        state.Holder = TLockFileState::None;
        ::flock(descriptor, LOCK_UN);
    } else if (errno == EWOULDBLOCK) {
        state.Holder = TLockFileState::Alive;
    }
    ::close(descriptor);
    return state;
}

// How long ago the file last changed, either way, in milliseconds; -1 when unknown.
long long AgeMs(const std::string &path)
{
    struct stat info;
    struct timespec now;
    if (::lstat(path.c_str(), &info) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return -1;
    const long long ms = (now.tv_sec - info.st_mtim.tv_sec) * 1000LL
                         + (now.tv_nsec - info.st_mtim.tv_nsec) / 1000000;
    return std::llabs(ms);
}

} // namespace

TWriteLock::TWriteLock(const std::filesystem::path &target, int waitMs, int staleMs)
    : m_lock(QString::fromStdString(target.string()) + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(staleMs);
    const std::string lockName = target.string() + ".lock";
    // QLockFile takes "<lock>.rmlock" while it removes a lock left behind: the same holds there.
    if (ClearPlace(lockName) == TLockPlace::Blocked
        || ClearPlace(lockName + ".rmlock") == TLockPlace::Blocked)
        return; // on without the lock
    // A file no copy would write, held by nobody, is not waited for.
    const TLockFileState before = LookInto(lockName);
    if (before.Holder == TLockFileState::None && before.Foreign)
        m_lock.removeStaleLockFile();
    errno = 0;
    if (Take(waitMs))
        return;
    // QLockFile tells no reason of its own when the lock file cannot be written (a full disk):
    // the system's last error is it.
    int systemError = errno;
    if (m_lock.error() == QLockFile::LockFailedError) {
        // Still there after the whole wait: a copy takes the lock for a moment only.
        switch (ClearPlace(lockName)) {
        case TLockPlace::Blocked: // put there meanwhile
            return;               // on without the lock
        case TLockPlace::Free:
            if (Take(0))
                return;
            break;
        case TLockPlace::Regular: {
            const TLockFileState after = LookInto(lockName);
            if (after.Holder == TLockFileState::None) {
                // Left behind by a copy that is gone, or by something else.
                m_lock.removeStaleLockFile();
                errno = 0;
                if (Take(0))
                    return;
                systemError = errno;
                // It cannot be removed (not this user's, say), and nobody holds it.
                if (m_lock.error() == QLockFile::LockFailedError
                    && LookInto(lockName).Holder == TLockFileState::None)
                    return; // on without the lock
            } else if (after.Holder == TLockFileState::Unknown && staleMs > 0
                       && AgeMs(lockName) > staleMs) {
                // Not to be looked into, and older than any copy's write: on without the lock.
                return;
            }
            break;
        }
        }
    }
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

bool TWriteLock::Take(int waitMs)
{
    m_locked = m_lock.tryLock(waitMs);
    return m_locked;
}

} // namespace zorblet
