// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A fresh directory under the system's temporary one for a test's files, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zorblet::test {

// Use one object per test at a time: the path depends only on the process and the test, so a
// second one would empty the first.
class TempDir
{
public:
    TempDir()
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "zorblet-test-" + std::to_string(::getpid()) + "-";
        if (info)
            name += std::string(info->test_suite_name()) + "." + info->name();
        // Names of parameterised tests contain slashes, which would otherwise make nested
        // directories.
        for (char &c : name) {
            if (c == '/')
                c = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        // Clears what an interrupted run with the same process number may have left.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir()
    {
        // Taking the error code keeps a failed removal from throwing out of the destructor, which
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &Path() const { return m_path; }
    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace zorblet::test
