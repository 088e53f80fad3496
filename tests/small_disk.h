// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A tiny file system of a test's own, to be filled to the last byte so that every write on it
// fails for want of room. Mounting needs root; elsewhere Mounted() is false and the test says
// why it skips.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <sys/mount.h>
#include <unistd.h>

namespace zorblet::test {

class SmallDisk
{
public:
    explicit SmallDisk(std::filesystem::path mountPoint)
        : m_mountPoint(std::move(mountPoint))
    {
        if (::geteuid() != 0)
            return;
        std::error_code ignored;
        std::filesystem::create_directories(m_mountPoint, ignored);
        m_mounted = ::mount("tmpfs", m_mountPoint.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool Mounted() const { return m_mounted; }
    const std::filesystem::path &Path() const { return m_mountPoint; }

    // Takes all the room that is left with a file named "filler".
    void FillUp() const
    {
        std::ofstream filler(m_mountPoint / "filler", std::ios::binary);
        const std::string block(512, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }

private:
    std::filesystem::path m_mountPoint;
    bool m_mounted = false;
};

} // namespace zorblet::test
