// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../small_disk.h"
#include "game_fixture.h"
#include "temp_dir.h"

#include "model/hall_of_fame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <optional>

#include <unistd.h>

namespace zorblet {
namespace {

using test::TempDir;

std::vector<std::uint8_t> Contents(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Names = std::vector<std::filesystem::path>;

Names Files(const std::filesystem::path &folder)
{
    Names files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// The files the game writes: each is written with a score of its own and read back.
struct Writer
{
    const char *what;
    const char *fileName;
    std::function<void(const std::filesystem::path &file, int score)> write;
    std::function<int(const std::filesystem::path &file)> read;
};

// Why a write cannot be done, and how the way is cleared again.
struct Obstacle
{
    const char *what;
    const char *folder;
    int errorNumber;
    bool keepsPreviousFile; // false where the obstacle takes the file away with its folder
    std::function<void(const std::filesystem::path &folder)> block;
    std::function<void(const std::filesystem::path &folder)> clear;
};

// A folder of the test's own, with a tiny file system inside it (where the test may mount one)
// that can be filled to the last byte.
class FailedWrite : public testing::Test
{
protected:
    FailedWrite()
    {
        game.StartGame({0, 3});
        game.glass->Pause();
    }

    TempDir dir;
    test::SmallDisk disk{dir / "disk"};
    test::GameHarness game;
    // A sync of the new file that fails, while it is in place.
    std::optional<ScopedFileSync> failingSync;
};

// Whatever stops it, a write that fails is reported with the file's name and the reason, and
// the file written before stays whole; once the way is clear the next write goes through.
TEST_F(FailedWrite, IsReportedAndLeavesThePreviousFile)
{
    const Writer writers[] = {
        {"saved game",
         "game.zsg",
         [this](const std::filesystem::path &file, int score) {
             game.glass->Score = score;
             TGameGlass *glasses[] = {game.glass.get()};
             WriteGameFile(file, CurrentFormatVersion, glasses);
         },
         [](const std::filesystem::path &file) {
             test::GameHarness reader;
             TGameGlass *into[] = {reader.glass.get()};
             ReadGameFile(file, CurrentFormatVersion, into);
             return static_cast<int>(reader.glass->Score);
         }},
        {"hall of fame",
         "zorblet.hsc",
         [](const std::filesystem::path &file, int score) {
             TTopLists lists;
             for (int i = 0; i < TopListSize; ++i) {
                 TTopPlayer entry;
                 entry.Name = std::string(200, static_cast<char>('a' + i));
                 entry.Score = score;
                 lists[1][2].Add(entry);
             }
             SaveHallOfFame(file, lists, 1, 2);
         },
         [](const std::filesystem::path &file) {
             TTopLists lists;
             std::int32_t type = 0;
             std::int32_t level = 0;
             LoadHallOfFame(file, lists, type, level);
             return lists[1][2].Count() > 0 ? static_cast<int>(lists[1][2].Items(0).Score) : -1;
         }},
    };
    const Obstacle obstacles[] = {
        {"folder removed",
         "gone",
         ENOENT,
         false,
         [](const std::filesystem::path &folder) { std::filesystem::remove_all(folder); },
         [](const std::filesystem::path &folder) { std::filesystem::create_directory(folder); }},
        {"folder made read-only",
         "locked",
         EACCES,
         true,
         [](const std::filesystem::path &folder) {
             std::filesystem::permissions(folder,
                                          std::filesystem::perms::owner_read
                                              | std::filesystem::perms::owner_exec);
         },
         [](const std::filesystem::path &folder) {
             std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
         }},
        {"disk full",
         "disk",
         ENOSPC,
         true,
         [this](const std::filesystem::path &) { disk.FillUp(); },
         [](const std::filesystem::path &folder) { std::filesystem::remove(folder / "filler"); }},
        {"data lost on the way to the disk",
         "unsynced",
         EIO,
         true,
         [this](const std::filesystem::path &) { failingSync.emplace([](int) { return EIO; }); },
         [this](const std::filesystem::path &) { failingSync.reset(); }},
    };
    for (const Obstacle &obstacle : obstacles) {
        SCOPED_TRACE(obstacle.what);
        if (obstacle.errorNumber == EACCES && ::geteuid() == 0)
            continue; // root writes anywhere
        if (obstacle.errorNumber == ENOSPC && !disk.Mounted())
            continue; // mounting a small file system needs root and a tmpfs
        const std::filesystem::path folder = dir / obstacle.folder;
        std::filesystem::create_directories(folder);
        for (const Writer &writer : writers) {
            SCOPED_TRACE(writer.what);
            const std::filesystem::path file = folder / writer.fileName;
            writer.write(file, 1);
            const std::vector<std::uint8_t> before = Contents(file);
            const Names filesBefore = Files(folder);

            obstacle.block(folder);
            try {
                writer.write(file, 2);
                ADD_FAILURE() << "written in spite of the obstacle";
            } catch (const EStreamError &error) {
                EXPECT_EQ(error.ErrorNumber(), obstacle.errorNumber) << error.what();
                EXPECT_EQ(error.FileName(), file.string());
            }
            obstacle.clear(folder);
            if (obstacle.keepsPreviousFile) {
                EXPECT_EQ(Contents(file), before);
                EXPECT_EQ(writer.read(file), 1);
            }
            EXPECT_EQ(Files(folder), obstacle.keepsPreviousFile ? filesBefore : Names{})
                << "no half-written file is left behind";

            writer.write(file, 2);
            EXPECT_EQ(writer.read(file), 2);
            std::filesystem::remove(file);
        }
    }
}

// A tiny file system of its own, filled to the last byte, so that every write fails for want of
// room.
class FullDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a small file system needs root and a tmpfs";
    }

    void FillUp() { disk.FillUp(); }

    TempDir dir;
    std::filesystem::path mountPoint = dir / "disk";
    test::SmallDisk disk{mountPoint};
};

// A damaged hall of fame is replaced only after a whole copy of it is on disk. Where the copy
// does not fit, the damaged file stays as it is for the rest of the run, whether the damage was
// there at start or came while the game ran.
TEST_F(FullDisk, DamagedHallOfFameWhoseCopyDoesNotFitIsNeverReplaced)
{
    const std::filesystem::path file = mountPoint / "zorblet.hsc";
    TTopLists lists;
    std::int32_t type = 0;
    std::int32_t level = 0;
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "damaged at start" : "damaged while running");
        std::filesystem::remove(mountPoint / "filler");
        TTopLists good;
        good[0][0].Add(TTopPlayer());
        SaveHallOfFame(file, good, 0, 0);
        const std::vector<std::uint8_t> damaged{9, 0, 0, 0, 1, 2, 3};
        THallOfFameFile hall(file);
        if (atStart) {
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char *>(damaged.data()), 7);
            FillUp();
            const THallOfFameRead read = hall.Read(lists, type, level);
            EXPECT_EQ(read.Status, THallOfFameRead::Damaged);
            EXPECT_TRUE(read.Backup.empty());
        } else {
            ASSERT_EQ(hall.Read(lists, type, level).Status, THallOfFameRead::Read);
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char *>(damaged.data()), 7);
            FillUp();
        }
        hall.Journal().AddResult(lists, 0, 0, TTopPlayer());
        EXPECT_EQ(hall.Write(lists, 0, 0).Status, THallOfFameWrite::Refused);
        EXPECT_TRUE(hall.Refused());
        // Room again: still not, for the rest of the run.
        std::filesystem::remove(mountPoint / "filler");
        EXPECT_EQ(hall.Write(lists, 0, 0).Status, THallOfFameWrite::Refused);
        EXPECT_TRUE(hall.Pending());
        EXPECT_EQ(Contents(file), damaged);
        EXPECT_EQ(Files(mountPoint), Names{"zorblet.hsc"}) << "no copy, whole or partial, is left";
    }
}

} // namespace
} // namespace zorblet
