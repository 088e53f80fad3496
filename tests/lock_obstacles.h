// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Things that may stand where a shared file's lock ("<file>.lock") goes, none of them made by a
// copy of the game: for the tests that every write still reaches its file. Each is made inside
// the test's own folder.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorblet::test {

enum class LockObstacle {
    EmptyFolder,
    Folder, // with a file in it
    Fifo,
    Socket,
    DanglingLink,
    LinkToFile,  // to a file of someone's beside it
    ForeignFile, // a regular file that is not in the form of a lock
    EmptyFile
};

struct LockObstacleCase
{
    const char *name;
    LockObstacle kind;
    // Whether it is still there, as it was, once the write is done.
    bool stays;
    // Whether the write waits its whole wait first: an empty lock file may be a copy's lock in
    // the moment between making it and writing it.
    bool waitedFor = false;
};

inline void PrintTo(const LockObstacleCase &c, std::ostream *out)
{
    *out << c.name;
}

// Every kind, for a table of cases.
inline const LockObstacleCase AllLockObstacles[] = {
    {"EmptyFolder", LockObstacle::EmptyFolder, false},
    {"Folder", LockObstacle::Folder, true},
    {"Fifo", LockObstacle::Fifo, true},
    {"Socket", LockObstacle::Socket, true},
    {"DanglingLink", LockObstacle::DanglingLink, true},
    {"LinkToFile", LockObstacle::LinkToFile, true},
    {"ForeignFile", LockObstacle::ForeignFile, false},
    {"EmptyFile", LockObstacle::EmptyFile, false, true},
};

// The kinds a write does not wait for.
inline std::vector<LockObstacleCase> LockObstaclesNotWaitedFor()
{
    std::vector<LockObstacleCase> cases;
    for (const LockObstacleCase &c : AllLockObstacles) {
        if (!c.waitedFor)
            cases.push_back(c);
    }
    return cases;
}

// The file a folder or a link holds, or a link leads to.
inline std::filesystem::path ObstacleContent(const std::filesystem::path &lock, LockObstacle kind)
{
    if (kind == LockObstacle::Folder)
        return lock / "inside";
    std::filesystem::path beside = lock;
    beside += "-someones";
    return beside;
}

// Makes the obstacle at lock; false when it could not be made. It was last changed just now.
inline bool MakeLockObstacle(const std::filesystem::path &lock, LockObstacle kind)
{
    std::error_code error;
    switch (kind) {
    case LockObstacle::EmptyFolder:
        return std::filesystem::create_directory(lock, error);
    case LockObstacle::Folder:
        if (!std::filesystem::create_directory(lock, error))
            return false;
        std::ofstream(ObstacleContent(lock, kind)) << "kept";
        return true;
    case LockObstacle::Fifo:
        return ::mkfifo(lock.c_str(), 0600) == 0;
    case LockObstacle::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (lock.string().size() >= sizeof(address.sun_path))
            return false;
        std::strcpy(address.sun_path, lock.c_str());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0)
            return false;
        // The socket's file stays after its descriptor is closed.
        const bool bound = ::bind(socket,
                                  reinterpret_cast<const sockaddr *>(&address),
                                  sizeof(address))
                           == 0;
        ::close(socket);
        return bound;
    }
    case LockObstacle::DanglingLink:
        std::filesystem::create_symlink("nowhere", lock, error);
        return !error;
    case LockObstacle::LinkToFile:
        std::ofstream(ObstacleContent(lock, kind)) << "kept";
        std::filesystem::create_symlink(ObstacleContent(lock, kind).filename(), lock, error);
        return !error;
    case LockObstacle::ForeignFile:
        std::ofstream(lock) << "not a lock of the game\n";
        return std::filesystem::is_regular_file(lock);
    case LockObstacle::EmptyFile:
        std::ofstream{lock};
        return std::filesystem::is_regular_file(lock);
    }
    return false;
}

// Whether the obstacle is there as it was made: its kind, and what it holds or leads to.
inline bool LockObstacleIntact(const std::filesystem::path &lock, LockObstacle kind)
{
    const std::filesystem::file_status status = std::filesystem::symlink_status(lock);
    const auto holdsKept = [&] {
        std::ifstream in(ObstacleContent(lock, kind));
        std::string text;
        std::getline(in, text);
        return text == "kept";
    };
    switch (kind) {
    case LockObstacle::EmptyFolder:
        return std::filesystem::is_directory(status);
    case LockObstacle::Folder:
        return std::filesystem::is_directory(status) && holdsKept();
    case LockObstacle::Fifo:
        return std::filesystem::is_fifo(status);
    case LockObstacle::Socket:
        return std::filesystem::is_socket(status);
    case LockObstacle::DanglingLink:
        return std::filesystem::is_symlink(status)
               && std::filesystem::read_symlink(lock) == "nowhere";
    case LockObstacle::LinkToFile:
        return std::filesystem::is_symlink(status) && holdsKept();
    case LockObstacle::ForeignFile:
    case LockObstacle::EmptyFile:
        return std::filesystem::is_regular_file(status);
    }
    return false;
}

} // namespace zorblet::test
