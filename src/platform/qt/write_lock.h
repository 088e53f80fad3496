// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writes of a file that several copies of the game share take turns: each one holds
// "<file>.lock" beside the file it replaces while it reads the file, adds its own changes and
// puts the result in place. The lock lies beside the file a symbolic link leads to, so that
// names linking to one file share one lock.
//
// The lock's place may hold something no copy of the game ever makes there. An empty folder
// holds nothing and is removed. A regular file that no running copy holds is a lock left behind
// and is removed: at once when it is not in the form of a copy's lock, after the wait otherwise.
// Anything else (a folder with something in it, a FIFO, a socket, a device, a symbolic link) is
// left as it is, and the write goes on without the lock rather than lose what it writes: every
// copy is kept out of the lock alike, so none of them is writing under it.

#include "platform/core/stream.h"

#include <QLockFile>

#include <filesystem>
#include <optional>

namespace zorblet {

class TWriteLock
{
public:
    // Waits up to waitMs for another copy's lock; a lock older than staleMs counts as left
    // behind by a copy that died holding it.
    TWriteLock(const std::filesystem::path &target, int waitMs, int staleMs);
    TWriteLock(const TWriteLock &) = delete;
    TWriteLock &operator=(const TWriteLock &) = delete;

    // Whether this program holds the lock.
    bool Locked() const { return m_locked; }
    // Whether the write may go on: under the lock, or without it when the lock's place holds
    // something that is no copy's lock and cannot be made one.
    bool MayWrite() const { return !m_problem; }
    // Why the write must not go on: another copy holds the lock (InUse), or it cannot be made.
    const std::optional<EStreamError> &Problem() const { return m_problem; }

private:
    bool Take(int waitMs);

    QLockFile m_lock;
    bool m_locked = false;
    std::optional<EStreamError> m_problem;
};

} // namespace zorblet
