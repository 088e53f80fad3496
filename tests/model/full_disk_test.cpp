/*
 * Checks what becomes of files already on disk when a save runs out of room. The tests put a file
 * in place while there is space, have the fixture fill its small file system with a filler file,
 * and then try to save again. That save has to fail, leave the earlier bytes untouched and leave
 * no extra file behind. Removing the filler makes room again, which shows whether a later save
 * goes through or stays refused.
 */
#include "../small_disk.h"
#include "game_fixture.h"
#include "temp_dir.h"

#include "model/hall_of_fame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace zorblet {
namespace {

using test::TempDir;

// A tiny file system of its own, filled to the last byte, so that every write fails for want of
// room.
class FullDisk : public testing::Test
{
protected:
    // Skipping here keeps the test bodies from running, so they can rely on a mounted disk.
    void SetUp() override
    {
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a small file system needs root and a tmpfs";
    }

    // A file that cannot be opened reads as an empty vector, not as an error.
    static std::vector<std::uint8_t> Contents(const std::filesystem::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void FillUp() { disk.FillUp(); }

    std::vector<std::filesystem::path> Files() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto &entry : std::filesystem::directory_iterator(mountPoint))
            files.push_back(entry.path().filename());
        // directory_iterator gives no particular order, so the names are sorted for comparison.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The order of these members matters: the mount point is a path inside dir, the disk is built
    // on it, and destruction runs backwards, disk first.
    TempDir dir;
    std::filesystem::path mountPoint = dir / "disk";
    test::SmallDisk disk{mountPoint};
};

TEST_F(FullDisk, SavedGameThatDoesNotFitLeavesThePreviousOne)
{
    test::GameHarness game;
    game.StartGame({0, 3});
    game.glass->Pause();
    TGameGlass *glasses[] = {game.glass.get()};
    const std::filesystem::path saved = mountPoint / "game.zsg";
    WriteGameFile(saved, CurrentFormatVersion, glasses);
    const std::vector<std::uint8_t> before = Contents(saved);
    // The fixed size proves that the first save was really read back; two empty vectors would also
    // compare equal below.
    ASSERT_EQ(before.size(), 1062u);

    FillUp();
    game.glass->Score = 777;
    try {
        WriteGameFile(saved, CurrentFormatVersion, glasses);
        ADD_FAILURE() << "saved onto a full disk";
    } catch (const EStreamError &error) {
        // The caller gets the system's own reason for the failure, together with the path it asked
        // to write.
        EXPECT_EQ(error.ErrorNumber(), ENOSPC) << error.what();
        EXPECT_EQ(error.FileName(), saved.string());
    }
    EXPECT_EQ(Contents(saved), before);
    EXPECT_EQ(Files(), (std::vector<std::filesystem::path>{"filler", "game.zsg"}))
        << "no half-written file is left behind";

    std::filesystem::remove(mountPoint / "filler");
    WriteGameFile(saved, CurrentFormatVersion, glasses);
    // A second harness has its own glass, so 777 can only come from the file.
    test::GameHarness reader;
    TGameGlass *into[] = {reader.glass.get()};
    ReadGameFile(saved, CurrentFormatVersion, into);
    EXPECT_EQ(reader.glass->Score, 777);
}

TEST_F(FullDisk, HallOfFameThatDoesNotFitLeavesThePreviousOne)
{
    TTopLists lists;
    TTopPlayer entry;
    entry.Name = "first";
    entry.Score = 10;
    lists[0][0].Add(entry);
    const std::filesystem::path file = mountPoint / "zorblet.hsc";
    SaveHallOfFame(file, lists, 0, 0);
    const std::vector<std::uint8_t> before = Contents(file);

    FillUp();
    for (int i = 0; i < TopListSize; ++i) {
        entry.Name = std::string(200, 'a' + static_cast<char>(i));
        lists[1][2].Add(entry);
    }
    EXPECT_THROW(SaveHallOfFame(file, lists, 1, 2), EStreamError);
    EXPECT_EQ(Contents(file), before);
    EXPECT_EQ(Files(), (std::vector<std::filesystem::path>{"filler", "zorblet.hsc"}));
}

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
        // A refusal lasts as long as the object, so each pass needs a new one.
        THallOfFameFile hall(file);
        if (atStart) {
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char *>(damaged.data()), 7);
            FillUp();
            // Read meets the damage itself, and an empty Backup says that no copy was made. In the
            // other pass Read succeeds first, so the damage is left for Write to find.
            const THallOfFameRead read = hall.Read(lists, type, level);
            EXPECT_EQ(read.Status, THallOfFameRead::Damaged);
            EXPECT_TRUE(read.Backup.empty());
        } else {
            ASSERT_EQ(hall.Read(lists, type, level).Status, THallOfFameRead::Read);
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char *>(damaged.data()), 7);
            FillUp();
        }
        // This result stays pending through both refused writes, since it never reaches the disk.
        hall.Journal().AddResult(lists, 0, 0, TTopPlayer());
        EXPECT_EQ(hall.Write(lists, 0, 0).Status, THallOfFameWrite::Refused);
        EXPECT_TRUE(hall.Refused());
        // Room again: still not, for the rest of the run.
        std::filesystem::remove(mountPoint / "filler");
        EXPECT_EQ(hall.Write(lists, 0, 0).Status, THallOfFameWrite::Refused);
        EXPECT_TRUE(hall.Pending());
        EXPECT_EQ(Contents(file), damaged);
        EXPECT_EQ(Files(), (std::vector<std::filesystem::path>{"zorblet.hsc"}))
            << "no copy, whole or partial, is left";
    }
}

} // namespace
} // namespace zorblet
