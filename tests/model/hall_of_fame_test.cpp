// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "temp_dir.h"

#include "model/hall_of_fame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorblet {
namespace {

using test::TempDir;
using ::testing::ElementsAre;
using ::testing::Pair;

TTopPlayer Entry(std::string name, int score, bool latest = false)
{
    TTopPlayer entry;
    entry.Name = std::move(name);
    entry.Score = score;
    entry.Latest = latest ? 1 : 0;
    return entry;
}

// A table as (name, Latest) pairs, in table order.
std::vector<std::pair<std::string, int>> Marked(const TTopList &table)
{
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < table.Count(); ++i)
        rows.emplace_back(table.Items(i).Name, table.Items(i).Latest);
    return rows;
}

std::vector<std::string> Names(const TTopList &table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.Count(); ++i)
        names.push_back(table.Items(i).Name);
    return names;
}

TEST(HallOfFameJournal, ReplayRepeatsTheChangesInTheirOrder)
{
    TTopLists mine;
    mine[0][1].Add(Entry("Old", 50));
    mine[1][2].Add(Entry("Seen", 30));
    THallOfFameJournal journal;
    journal.AddResult(mine, 0, 1, Entry("Right", 300, true));
    journal.AddResult(mine, 0, 1, Entry("Left", 200, true));
    journal.Rename(mine, 0, 1, "Right", "Ann");
    journal.ClearTable(mine, 1, 2);
    journal.AddResult(mine, 1, 2, Entry("After", 10, true));
    journal.AddResult(mine, 7, 0, Entry("Nowhere", 10)); // no such table: ignored
    EXPECT_THAT(Names(mine[0][1]), ElementsAre("Ann", "Left", "Old"));

    // Another program wrote meanwhile: its results stay, this run's join them in score order.
    TTopLists disk;
    disk[0][1].Add(Entry("Other", 250));
    disk[0][1].Add(Entry("Right", 100)); // the other's own two-player result: not renamed
    disk[1][2].Add(Entry("Seen", 30));
    disk[1][2].Add(Entry("OtherHard", 5));
    journal.Replay(disk);
    EXPECT_THAT(Names(disk[0][1]), ElementsAre("Ann", "Other", "Left", "Right"));
    EXPECT_THAT(Names(disk[1][2]), ElementsAre("After", "OtherHard"))
        << "a clear takes only what this run had in the table";
    EXPECT_FALSE(journal.Empty());
    journal.Forget();
    EXPECT_TRUE(journal.Empty());
}

TEST(HallOfFameJournal, EachAddIsCutToTheTableSize)
{
    TTopLists mine;
    THallOfFameJournal journal;
    journal.AddResult(mine, 0, 0, Entry("Low", 1));
    TTopLists disk;
    for (int i = 0; i < TopListSize; ++i)
        disk[0][0].Add(Entry("E" + std::to_string(i), 100 + i));
    disk[0][0].SortByScore();
    journal.Replay(disk);
    EXPECT_EQ(disk[0][0].Count(), TopListSize);
    EXPECT_EQ(disk[0][0].Items(TopListSize - 1).Name, "E0") << "the low result fell out";
}

TEST(HallOfFameMerge, LatestMarksStayOnThisRunsEntriesOnly)
{
    TTopLists mine;
    THallOfFameJournal journal;
    journal.AddResult(mine, 0, 1, Entry("Ann", 300, true));
    journal.AddResult(mine, 0, 1, Entry("Bob", 100)); // mark cleared by a later game
    mine[0][1].Items(0).Latest = 1;                   // Ann, sorted first
    TTopLists disk;
    disk[0][1].Add(Entry("Ann", 300)); // the same result of another program: one hand only
    disk[0][1].Add(Entry("Cid", 200));
    const TTopLists merged = MergeHallOfFame(disk, mine, journal);
    EXPECT_THAT(Marked(merged[0][1]),
                ElementsAre(Pair("Ann", 1), Pair("Ann", 0), Pair("Cid", 0), Pair("Bob", 0)));
}

// Two programs of one folder, each with its own THallOfFameFile, writing in turn.
class TwoWriters : public testing::Test
{
protected:
    struct TRun
    {
        explicit TRun(const std::filesystem::path &file)
            : File(file)
        {}
        THallOfFameFile File;
        TTopLists Lists;
        std::int32_t GameType = 0;
        std::int32_t GameLevel = 0;

        void Start() { File.Read(Lists, GameType, GameLevel); }
        THallOfFameWrite::Outcome Write() { return File.Write(Lists, GameType, GameLevel).Status; }
        void Add(std::string name, int score)
        {
            File.Journal().AddResult(Lists, 0, 1, Entry(std::move(name), score, true));
        }
    };

    TTopLists OnDisk()
    {
        TTopLists read;
        std::int32_t type = 0;
        std::int32_t level = 0;
        EXPECT_EQ(LoadHallOfFame(file, read, type, level).Status, THallOfFameRead::Read);
        return read;
    }

    TempDir dir;
    std::filesystem::path file = dir / "zorblet.hsc";
    TRun first{file};
    TRun second{file};
};

TEST_F(TwoWriters, BothResultsSurviveInScoreOrder)
{
    first.Start();
    second.Start();
    first.Add("Ann", 100);
    ASSERT_EQ(first.Write(), THallOfFameWrite::Written);
    EXPECT_FALSE(first.File.Pending());
    second.Add("Bob", 200);
    ASSERT_EQ(second.Write(), THallOfFameWrite::Written);
    EXPECT_THAT(Names(OnDisk()[0][1]), ElementsAre("Bob", "Ann"));
    // The second run now shows the first one's result; the hand stays on its own.
    EXPECT_THAT(Marked(second.Lists[0][1]), ElementsAre(Pair("Bob", 1), Pair("Ann", 0)));

    // The first run's next write brings the second one's result into its tables.
    first.GameType = 1;
    ASSERT_EQ(first.Write(), THallOfFameWrite::Written);
    EXPECT_THAT(Marked(first.Lists[0][1]), ElementsAre(Pair("Bob", 0), Pair("Ann", 1)));
    std::int32_t type = 0;
    std::int32_t level = 0;
    TTopLists read;
    LoadHallOfFame(file, read, type, level);
    EXPECT_EQ(type, 1) << "the game type is the writing run's";
}

// A run that shows its tables takes in what the other wrote meanwhile, with its own changes not
// yet written, and writes nothing doing so.
TEST_F(TwoWriters, RefreshShowsTheOthersResultsWithOnesOwnUnwritten)
{
    first.Start();
    second.Start();
    second.Add("Bob", 200);
    ASSERT_EQ(second.Write(), THallOfFameWrite::Written);
    first.Add("Ann", 100);
    ASSERT_TRUE(first.File.Refresh(first.Lists));
    EXPECT_THAT(Marked(first.Lists[0][1]), ElementsAre(Pair("Bob", 0), Pair("Ann", 1)));
    EXPECT_TRUE(first.File.Pending()) << "its own change is still to be written";
    EXPECT_THAT(Names(OnDisk()[0][1]), ElementsAre("Bob"));

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(first.File.Refresh(first.Lists)) << "nothing to read";
    EXPECT_THAT(Names(first.Lists[0][1]), ElementsAre("Bob", "Ann")) << "left as they were";
}

TEST_F(TwoWriters, ClearInOneDoesNotUndoAnAddInTheOther)
{
    TTopLists stored;
    stored[0][1].Add(Entry("Old", 50));
    SaveHallOfFame(file, stored, 0, 0);
    first.Start();
    second.Start();

    // Added and written before the clear: the clearing run never saw it.
    second.Add("Bob", 200);
    ASSERT_EQ(second.Write(), THallOfFameWrite::Written);
    first.File.Journal().ClearTable(first.Lists, 0, 1);
    ASSERT_EQ(first.Write(), THallOfFameWrite::Written);
    EXPECT_THAT(Names(OnDisk()[0][1]), ElementsAre("Bob"));

    // Added after the clear was written: the old result does not come back with it.
    second.Add("Cid", 100);
    ASSERT_EQ(second.Write(), THallOfFameWrite::Written);
    EXPECT_THAT(Names(OnDisk()[0][1]), ElementsAre("Bob", "Cid"));
}

// A two-player game can leave the same result twice in a table. A rename or a clear of it
// takes both copies, and no third one that another program wrote meanwhile.
TEST_F(TwoWriters, RenameAndClearTakeEachCopyOfAResultHeldTwiceAndNoMore)
{
    struct Case
    {
        const char *what;
        std::function<void(TRun &run)> change;
        std::vector<std::string> mine;   // the changing run's table at once
        std::vector<std::string> onDisk; // after its write
    };
    const Case cases[] = {
        {"rename",
         [](TRun &run) { run.File.Journal().Rename(run.Lists, 0, 1, "Ann", "Bea"); },
         {"Bea", "Bea"},
         {"Bea", "Bea", "Ann", "Bob"}},
        {"clear",
         [](TRun &run) { run.File.Journal().ClearTable(run.Lists, 0, 1); },
         {},
         {"Ann", "Bob"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        TRun mine{file};
        TRun other{file};
        mine.Start();
        other.Start();
        mine.Add("Ann", 100);
        mine.Add("Ann", 100);
        ASSERT_EQ(mine.Write(), THallOfFameWrite::Written);
        other.Add("Ann", 100);
        other.Add("Bob", 50);
        ASSERT_EQ(other.Write(), THallOfFameWrite::Written);

        c.change(mine);
        EXPECT_EQ(Names(mine.Lists[0][1]), c.mine);
        ASSERT_EQ(mine.Write(), THallOfFameWrite::Written);
        EXPECT_EQ(Names(OnDisk()[0][1]), c.onDisk);
    }
}

// Both results of a two-player game that came out the same keep the hand once written, beside
// an equal result of another program that has none.
TEST_F(TwoWriters, TwoEqualLatestResultsBothKeepTheirMark)
{
    const auto marks = [](const TTopList &table) {
        int count = 0;
        for (int i = 0; i < table.Count(); ++i)
            count += table.Items(i).Latest;
        return count;
    };
    first.Start();
    second.Start();
    second.Add("Ann", 100);
    ASSERT_EQ(second.Write(), THallOfFameWrite::Written);
    first.Add("Ann", 100);
    first.Add("Ann", 100);
    ASSERT_TRUE(first.File.Refresh(first.Lists));
    EXPECT_EQ(first.Lists[0][1].Count(), 3);
    EXPECT_EQ(marks(first.Lists[0][1]), 2) << "shown before the write";
    ASSERT_EQ(first.Write(), THallOfFameWrite::Written);
    EXPECT_EQ(first.Lists[0][1].Count(), 3);
    EXPECT_EQ(marks(first.Lists[0][1]), 2) << "after the write";

    ASSERT_EQ(second.Write(), THallOfFameWrite::Written);
    EXPECT_EQ(second.Lists[0][1].Count(), 3);
    EXPECT_EQ(marks(second.Lists[0][1]), 1) << "the other program's own one";
}

TEST_F(TwoWriters, FailedWriteKeepsItsChangesForTheNextOne)
{
    first.Start();
    first.Add("Ann", 100);
    std::filesystem::create_directory(file); // in the way for now
    EXPECT_EQ(first.Write(), THallOfFameWrite::Refused);
    EXPECT_TRUE(first.File.Pending());
    EXPECT_FALSE(first.File.Refused()) << "only for now";
    std::filesystem::remove(file);
    ASSERT_EQ(first.Write(), THallOfFameWrite::Written);
    EXPECT_THAT(Names(OnDisk()[0][1]), ElementsAre("Ann"));
}

// Files of the hall of fame that must never be written over, and what a run does with them.
struct Untouchable
{
    const char *what;
    std::function<void(const std::filesystem::path &file)> make;
    THallOfFameRead::Outcome read;
};

class UntouchableHallOfFame : public testing::TestWithParam<Untouchable>
{
};

TEST_P(UntouchableHallOfFame, IsReportedAndNeverReplaced)
{
    TempDir dir;
    const std::filesystem::path file = dir / "zorblet.hsc";
    GetParam().make(file);
    const auto kind = std::filesystem::symlink_status(file).type();

    THallOfFameFile hall(file);
    TTopLists lists;
    std::int32_t type = 1;
    std::int32_t level = 2;
    const THallOfFameRead read = hall.Read(lists, type, level);
    EXPECT_EQ(read.Status, GetParam().read);
    EXPECT_FALSE(read.Problem.empty());
    EXPECT_TRUE(hall.Refused());
    EXPECT_EQ(type, 1);
    EXPECT_EQ(level, 2);

    hall.Journal().AddResult(lists, 0, 0, Entry("Ann", 10, true));
    const THallOfFameWrite written = hall.Write(lists, 0, 0);
    EXPECT_EQ(written.Status, THallOfFameWrite::Refused);
    EXPECT_TRUE(hall.Pending()) << "the results are kept in memory";
    EXPECT_EQ(lists[0][0].Count(), 1);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("zorblet.hsc")) << "nothing was made beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    UntouchableHallOfFame,
    testing::Values(
        Untouchable{"fifo",
                    [](const auto &file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                    THallOfFameRead::NotRegular},
        Untouchable{"device",
                    [](const auto &file) { std::filesystem::create_symlink("/dev/null", file); },
                    THallOfFameRead::NotRegular},
        Untouchable{"folder",
                    [](const auto &file) { std::filesystem::create_directory(file); },
                    THallOfFameRead::NotRegular},
        Untouchable{"link_loop",
                    [](const auto &file) { std::filesystem::create_symlink(file, file); },
                    THallOfFameRead::Unreadable}),
    [](const testing::TestParamInfo<Untouchable> &info) { return std::string(info.param.what); });

// A file this user may not read: as root, permissions do not stop reading, so the check runs in
// a child that gives up root first.
TEST(UnreadableHallOfFame, IsNeitherReadNorWrittenOver)
{
    TempDir dir;
    const std::filesystem::path file = dir / "zorblet.hsc";
    TTopLists stored;
    stored[0][0].Add(Entry("Kept", 5));
    SaveHallOfFame(file, stored, 1, 1);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Everyone may pass through the folder, so that only the file's own permission stops them.
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);

    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(2);
            THallOfFameFile hall(file);
            TTopLists lists;
            std::int32_t type = 0;
            std::int32_t level = 0;
            const THallOfFameRead read = hall.Read(lists, type, level);
            hall.Journal().AddResult(lists, 0, 0, Entry("Ann", 10, true));
            const THallOfFameWrite written = hall.Write(lists, 0, 0);
            const bool ok = read.Status == THallOfFameRead::Unreadable && hall.Refused()
                            && lists[0][0].Count() == 1
                            && written.Status == THallOfFameWrite::Refused;
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    TTopLists read;
    std::int32_t type = 0;
    std::int32_t level = 0;
    ASSERT_EQ(LoadHallOfFame(file, read, type, level).Status, THallOfFameRead::Read);
    EXPECT_THAT(Names(read[0][0]), ElementsAre("Kept"));
    EXPECT_EQ(type, 1);
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads a damaged file at start, as the window does: copied aside to "<file>.damaged" and still
// written over afterwards.
TTopLists ReadDamaged(THallOfFameFile &hall)
{
    TTopLists lists;
    std::int32_t type = 0;
    std::int32_t level = 0;
    const THallOfFameRead read = hall.Read(lists, type, level);
    EXPECT_EQ(read.Status, THallOfFameRead::Damaged);
    std::filesystem::path copy = hall.FileName();
    copy += ".damaged";
    EXPECT_EQ(read.Backup, copy);
    EXPECT_FALSE(hall.Refused());
    return lists;
}

TEST(DamagedHallOfFame, IsCopiedOnceAndAgainOnlyWhenDamagedAnew)
{
    TempDir dir;
    const std::filesystem::path file = dir / "zorblet.hsc";
    const std::string damage("\x05\0\0\0", 4);
    PutBytes(file, damage);
    THallOfFameFile hall(file);
    TTopLists lists = ReadDamaged(hall);
    std::int32_t type = 0;
    std::int32_t level = 0;

    // The same damage is not copied twice.
    hall.Journal().AddResult(lists, 0, 0, Entry("Ann", 10, true));
    THallOfFameWrite written = hall.Write(lists, 0, 0);
    ASSERT_EQ(written.Status, THallOfFameWrite::Written);
    EXPECT_TRUE(written.Backup.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "zorblet.hsc.damaged-2"));

    // Damaged by someone else since: that state is kept too before it is replaced, and the
    // rewritten file holds this run's tables.
    const std::string other("\x01\0\0\0\xff\xff\xff\xff", 8);
    PutBytes(file, other);
    written = hall.Write(lists, 0, 0);
    ASSERT_EQ(written.Status, THallOfFameWrite::Written);
    EXPECT_EQ(written.Backup, dir / "zorblet.hsc.damaged-2");
    const std::vector<std::uint8_t> copy = FileBytes(written.Backup);
    EXPECT_EQ(std::string(copy.begin(), copy.end()), other);
    const std::vector<std::uint8_t> first = FileBytes(dir / "zorblet.hsc.damaged");
    EXPECT_EQ(std::string(first.begin(), first.end()), damage);
    TTopLists back;
    ASSERT_EQ(LoadHallOfFame(file, back, type, level).Status, THallOfFameRead::Read);
    EXPECT_THAT(Names(back[0][0]), ElementsAre("Ann"));
}

// A hall of fame cut short somewhere: every entry read whole before the cut stays, in memory and
// in the file the next write makes, and the file as it was is copied aside first.
struct HallCut
{
    const char *where;
    std::size_t size; // bytes left of the whole file
    // The names kept in Classic Easy, Classic Normal and Modern Easy.
    std::vector<std::string> classicEasy, classicNormal, modernEasy;
};

void PrintTo(const HallCut &cut, std::ostream *out)
{
    *out << cut.where;
}

class CutHallOfFame : public testing::TestWithParam<HallCut>
{
};

// Classic Easy holds Alpha (bytes 4 to 32) and Bravo (32 to 60); Classic Normal Charlie (64 to
// 94); Modern Easy Delta (102 to 130) and Echo (130 to 157); the trailing pair is at 165 to 173.
TTopLists WholeHallOfFame()
{
    TTopLists lists;
    lists[0][0].Add(Entry("Alpha", 100));
    lists[0][0].Add(Entry("Bravo", 90));
    lists[0][1].Add(Entry("Charlie", 80));
    lists[1][0].Add(Entry("Delta", 70));
    lists[1][0].Add(Entry("Echo", 60));
    return lists;
}

TEST_P(CutHallOfFame, KeepsEveryWholeEntryBeforeTheCutAndWritesThemBack)
{
    const HallCut &cut = GetParam();
    TempDir dir;
    const std::filesystem::path file = dir / "zorblet.hsc";
    SaveHallOfFame(file, WholeHallOfFame(), 1, 2);
    std::vector<std::uint8_t> bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 173u);
    bytes.resize(cut.size);
    PutBytes(file, std::string(bytes.begin(), bytes.end()));

    THallOfFameFile hall(file);
    TTopLists lists = ReadDamaged(hall);
    const std::filesystem::path copy = dir / "zorblet.hsc.damaged";
    EXPECT_EQ(FileBytes(copy), bytes) << "the file as it was, copied aside";
    EXPECT_EQ(Names(lists[0][0]), cut.classicEasy) << "in memory";
    EXPECT_EQ(Names(lists[0][1]), cut.classicNormal);
    EXPECT_EQ(Names(lists[1][0]), cut.modernEasy);

    hall.Journal().AddResult(lists, 0, 0, Entry("Zulu", 95, true));
    ASSERT_EQ(hall.Write(lists, 0, 1).Status, THallOfFameWrite::Written);
    EXPECT_FALSE(std::filesystem::exists(dir / "zorblet.hsc.damaged-2"));
    EXPECT_EQ(FileBytes(copy), bytes);

    TTopLists back;
    std::int32_t type = 0;
    std::int32_t level = 0;
    ASSERT_EQ(LoadHallOfFame(file, back, type, level).Status, THallOfFameRead::Read);
    std::vector<std::string> classicEasy = cut.classicEasy;
    classicEasy.insert(classicEasy.begin() + (classicEasy.empty() ? 0 : 1), "Zulu");
    EXPECT_EQ(Names(back[0][0]), classicEasy) << "in the file written next";
    EXPECT_EQ(Names(back[0][1]), cut.classicNormal);
    EXPECT_EQ(Names(back[1][0]), cut.modernEasy);
    EXPECT_EQ(Names(lists[0][0]), classicEasy);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts,
    CutHallOfFame,
    testing::Values(
        HallCut{"in_the_first_count", 2, {}, {}, {}},
        HallCut{"in_the_first_entry", 20, {}, {}, {}},
        HallCut{"between_the_first_two_entries", 32, {"Alpha"}, {}, {}},
        HallCut{"in_the_second_entry", 50, {"Alpha"}, {}, {}},
        HallCut{"in_the_last_byte_of_an_entry", 59, {"Alpha"}, {}, {}},
        HallCut{"after_the_first_table", 60, {"Alpha", "Bravo"}, {}, {}},
        HallCut{"in_the_second_table", 80, {"Alpha", "Bravo"}, {}, {}},
        HallCut{"in_a_later_table", 140, {"Alpha", "Bravo"}, {"Charlie"}, {"Delta"}},
        HallCut{"between_entries_of_a_later_table",
                130,
                {"Alpha", "Bravo"},
                {"Charlie"},
                {"Delta"}},
        HallCut{"in_the_trailing_pair", 169, {"Alpha", "Bravo"}, {"Charlie"}, {"Delta", "Echo"}}),
    [](const testing::TestParamInfo<HallCut> &info) { return std::string(info.param.where); });

TEST(LinkedHallOfFame, IsWrittenThroughItsLink)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "kept");
    const std::filesystem::path link = dir / "zorblet.hsc";
    std::filesystem::create_symlink("kept/scores", link);
    THallOfFameFile hall(link);
    EXPECT_EQ(hall.TargetFile(), dir / "kept" / "scores");
    TTopLists lists;
    std::int32_t type = 0;
    std::int32_t level = 0;
    EXPECT_EQ(hall.Read(lists, type, level).Status, THallOfFameRead::Missing);

    // The link leads nowhere yet: the first write makes the file it points to, the next one
    // replaces that file.
    for (const char *name : {"Ann", "Bob"}) {
        SCOPED_TRACE(name);
        hall.Journal().AddResult(lists, 0, 0, Entry(name, 10, true));
        ASSERT_EQ(hall.Write(lists, 0, 0).Status, THallOfFameWrite::Written);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), "kept/scores");
        TTopLists back;
        ASSERT_EQ(LoadHallOfFame(dir / "kept" / "scores", back, type, level).Status,
                  THallOfFameRead::Read);
        EXPECT_EQ(back[0][0].Items(back[0][0].Count() - 1).Name, name);
    }
}

// At start the new files that killed writers left beside the hall of fame go, those of writers
// still running stay.
TEST(HallOfFameStart, RemovesTheTemporaryFilesOfKilledWritersOnly)
{
    TempDir dir;
    const pid_t ended = ::fork();
    if (ended == 0)
        std::_Exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::filesystem::path stale = dir
                                        / (".zorblet.hsc.tmp-" + std::to_string(ended) + "-0-1");
    const std::filesystem::path live = dir
                                       / (".zorblet.hsc.tmp-" + std::to_string(::getpid()) + "-0-2");
    PutBytes(stale, "x");
    PutBytes(live, "x");
    THallOfFameFile hall(dir / "zorblet.hsc");
    TTopLists lists;
    std::int32_t type = 0;
    std::int32_t level = 0;
    hall.Read(lists, type, level);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
}

// A result written is on disk for good: the program that wrote it is killed at once after, with
// no chance to do anything more, and the file is read back whole.
TEST(HallOfFameWrite, ResultSurvivesTheProgramBeingKilled)
{
    TempDir dir;
    const std::filesystem::path file = dir / "zorblet.hsc";
    int written[2];
    ASSERT_EQ(::pipe(written), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(written[0]);
        THallOfFameFile hall(file);
        TTopLists lists;
        std::int32_t type = 0;
        std::int32_t level = 0;
        hall.Read(lists, type, level);
        hall.Journal().AddResult(lists, 1, 2, Entry("Ann", 700, true));
        const char done = hall.Write(lists, 1, 2).Status == THallOfFameWrite::Written ? 'y' : 'n';
        if (::write(written[1], &done, 1) != 1)
            std::_Exit(1);
        for (;;)
            ::pause(); // as a running game would: killed from outside
    }
    ::close(written[1]);
    char done = 0;
    ASSERT_EQ(::read(written[0], &done, 1), 1);
    ::close(written[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_EQ(done, 'y');

    TTopLists read;
    std::int32_t type = 0;
    std::int32_t level = 0;
    ASSERT_EQ(LoadHallOfFame(file, read, type, level).Status, THallOfFameRead::Read);
    EXPECT_THAT(Names(read[1][2]), ElementsAre("Ann"));
    EXPECT_EQ(read[1][2].Items(0).Score, 700);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(level, 2);
}

} // namespace
} // namespace zorblet
