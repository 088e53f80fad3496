// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A folder whose writes a test can stop and let through again: a small disk of the test's own,
// filled up, where the test may mount one (as root, whom permissions do not stop), else a
// folder the player may not write to.

#include "../small_disk.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace zorblet::test {

class StoppableFolder
{
public:
    explicit StoppableFolder(const std::filesystem::path &parent)
        : m_root(::geteuid() == 0)
        , m_disk(parent / "disk")
        , m_path(m_root ? parent / "disk" : parent / "folder")
    {
        if (!m_root)
            std::filesystem::create_directories(m_path);
    }
    ~StoppableFolder()
    {
        std::error_code ignored;
        if (!m_root)
            std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    }
    StoppableFolder(const StoppableFolder &) = delete;
    StoppableFolder &operator=(const StoppableFolder &) = delete;

    // False where root cannot mount the small disk: the test then skips.
    bool Usable() const { return !m_root || m_disk.Mounted(); }
    const std::filesystem::path &Path() const { return m_path; }

    void StopWrites(bool stop) const
    {
        if (m_root && stop) {
            m_disk.FillUp();
        } else if (m_root) {
            std::filesystem::remove(m_path / "filler");
        } else {
            std::filesystem::permissions(m_path,
                                         stop ? std::filesystem::perms::owner_read
                                                    | std::filesystem::perms::owner_exec
                                              : std::filesystem::perms::owner_all);
        }
    }

private:
    bool m_root;
    SmallDisk m_disk;
    std::filesystem::path m_path;
};

} // namespace zorblet::test
