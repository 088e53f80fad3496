// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writes of a file that several copies of the game share take turns: each one holds
// "<file>.lock" beside the file it replaces while it reads the file, adds its own changes and
// puts the result in place. The lock lies beside the file a symbolic link leads to, so that
// names linking to one file share one lock.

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

    bool Locked() const { return !m_problem; }
    // Why the lock could not be had: another copy holds it (InUse), or it cannot be made.
    const std::optional<EStreamError> &Problem() const { return m_problem; }

private:
    QLockFile m_lock;
    std::optional<EStreamError> m_problem;
};

} // namespace zorblet
