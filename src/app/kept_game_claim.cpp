// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_game_claim.h"

#include "platform/core/stream.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zorblet {

namespace {

// The number of a spare's name ("kept-7.zsg" is 7), or 0 for any other name.
int SpareNumber(const std::filesystem::path &keptGame, const std::filesystem::path &file)
{
    const std::string stem = keptGame.stem().string() + "-";
    const std::string extension = keptGame.extension().string();
    const std::string name = file.filename().string();
    // The strict size test leaves at least one character between stem and extension, so
    // digits.front() below has something to read: "kept-.zsg" gives 0 here.
    if (name.size() <= stem.size() + extension.size() || !name.starts_with(stem)
        || !name.ends_with(extension))
        return 0;
    const std::string digits = name.substr(stem.size(),
                                           name.size() - stem.size() - extension.size());
    // Six digits at most keep std::stoi within int, and refusing a leading zero gives each number
    // a single name: "kept-7.zsg" is 7, "kept-07.zsg" is 0.
    if (digits.size() > 6 || digits.front() == '0'
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

std::filesystem::path SpareName(const std::filesystem::path &keptGame, int number)
{
    return keptGame.parent_path()
           / (keptGame.stem().string() + "-" + std::to_string(number)
              + keptGame.extension().string());
}

} // namespace

// The suffix goes after the whole name, "kept.zsg.lock" for "kept.zsg", so SpareNumber does not
// take the lock file for a spare.
TKeptGameClaim::TKeptGameClaim(std::filesystem::path keptGame)
    : m_lockFile(std::move(keptGame += ".lock"))
{}

TKeptGameClaim::~TKeptGameClaim()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

bool TKeptGameClaim::Take()
{
    // A second open here would be refused by the lock this object already holds.
    if (m_lock >= 0)
        return true;
    const int lock = ::open(m_lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return false;
    // A lock of the open file itself: another copy's open of the same file is refused it,
    // also within one process.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    // The descriptor stays open from here to the destructor, since closing it lets the lock go.
    m_lock = lock;
    return true;
}

std::vector<std::filesystem::path> SpareKeptGames(const std::filesystem::path &keptGame)
{
    std::vector<std::pair<int, std::filesystem::path>> found;
    ForEachFolderEntry(keptGame.parent_path(), [&](const std::filesystem::directory_entry &entry) {
        if (const int number = SpareNumber(keptGame, entry.path()); number >= 2)
            found.emplace_back(number, entry.path());
    });
    // Ordered by number, not by name: as text, "kept-10.zsg" would come before "kept-2.zsg".
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> spares;
    for (auto &[number, path] : found)
        spares.push_back(std::move(path));
    return spares;
}

std::filesystem::path ReserveSpareKeptGame(const std::filesystem::path &keptGame, int *error)
{
    int failure = EEXIST;
    for (int number = 2; number < 1000; ++number) {
        const std::filesystem::path spare = SpareName(keptGame, number);
        // O_EXCL makes the test for a free name and its taking one step; of two copies trying the
        // same number, one gets EEXIST and moves on to the next.
        const int file = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file >= 0) {
            ::close(file);
            return spare;
        }
        failure = errno;
        // Only a taken name is worth another number; a failure such as a missing folder would meet
        // the next ones too.
        if (failure != EEXIST)
            break;
    }
    if (error)
        *error = failure;
    return {};
}

} // namespace zorblet
