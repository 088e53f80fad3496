// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A folder as a player's home or data folder looks after years of use, for the tests of
// everything that reads a folder's entries: short and long dot-names, names that are not UTF-8
// or hold blanks and newlines, links to nothing, a FIFO and a socket, and names shaped like the
// game's own temporary and lock files that are not its own.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorblet::test {

// The names of plain files in a lived-in folder, the odd ones included.
inline std::vector<std::string> LivedInFileNames()
{
    return {
        ".bashrc",
        ".profile",
        ".a",
        ".z",
        "..x",
        ".tmp-",
        ".tmp-1-2-3",
        ".hsc.tmp-1",
        ".zorblet.hsc",
        ".zorblet.hsc.tmp-",
        ".zorblet.hsc.tmp-x-y-z",
        ".zorblet.hsc.tmp-99999999999999999999-0-0",
        ".zorblet.hsc.tmp-1--2",
        ".zorblet.hsc.lock",
        ".kept.zsg.tmp-1-2",
        "kept-.zsg",
        "kept-0.zsg",
        "kept-x.zsg",
        "kept-99999999999.zsg",
        ".zsg",
        std::string(255, 'n'),
        "." + std::string(254, 'd'),
        "with blanks and\nnewline",
        " ",
        "\xff\xfe not UTF-8 \xc3",
        ".\xd0",
    };
}

// Fills the folder with the entries above and with folders, links to nothing, a FIFO and a
// socket, some named like the game's own files.
inline void FillLikeAHome(const std::filesystem::path &folder)
{
    std::error_code ignored;
    for (const std::string &name : LivedInFileNames())
        std::ofstream(folder / name) << "not the game's\n";
    for (const char *name : {".config", ".cache", ".local", ".git", ".ssh", ".zorblet.hsc.tmp-1-2-3"})
        std::filesystem::create_directories(folder / name, ignored);
    std::ofstream(folder / ".ssh" / "id_ed25519") << "secret\n";
    std::filesystem::create_symlink(folder / "nowhere", folder / ".dangling", ignored);
    std::filesystem::create_symlink(folder / "nowhere", folder / ".zorblet.hsc.tmp-2-0-0", ignored);
    std::filesystem::create_symlink(folder / ".loop", folder / ".loop", ignored);
    ::mkfifo((folder / ".fifo").c_str(), 0600);
    ::mkfifo((folder / ".kept.zsg.tmp-3-0-0").c_str(), 0600);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / ".s").string();
    if (socket >= 0 && path.size() < sizeof(address.sun_path)) {
        path.copy(address.sun_path, path.size());
        ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    }
    if (socket >= 0)
        ::close(socket);
}

// Empties the folder of everything in it, also of the names Qt cannot spell (not UTF-8), which
// a QTemporaryDir would leave behind.
inline void EmptyLivedInFolder(const std::filesystem::path &folder)
{
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

} // namespace zorblet::test
