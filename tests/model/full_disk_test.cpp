#include "../small_disk.h"
#include "game_fixture.h"
#include "temp_dir.h"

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
    void SetUp() override
    {
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a small file system needs root and a tmpfs";
    }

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
        std::sort(files.begin(), files.end());
        return files;
    }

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
    ASSERT_EQ(before.size(), 1062u);

    FillUp();
    game.glass->Score = 777;
    try {
        WriteGameFile(saved, CurrentFormatVersion, glasses);
        ADD_FAILURE() << "saved onto a full disk";
    } catch (const EStreamError &error) {
        EXPECT_EQ(error.ErrorNumber(), ENOSPC) << error.what();
        EXPECT_EQ(error.FileName(), saved.string());
    }
    EXPECT_EQ(Contents(saved), before);
    EXPECT_EQ(Files(), (std::vector<std::filesystem::path>{"filler", "game.zsg"}))
        << "no half-written file is left behind";

    std::filesystem::remove(mountPoint / "filler");
    WriteGameFile(saved, CurrentFormatVersion, glasses);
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

} // namespace
} // namespace zorblet
