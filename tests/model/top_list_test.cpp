// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bytes.h"
#include "game_fixture.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace zorblet {
namespace {

using test::Bytes;
using test::TempDir;

// Checks score tables held in memory and the file that keeps six of them, one for each game type
// and level. Small builders make entries, tables and raw record bytes, and the HallOfFame fixture
// holds the same results twice: as tables and as bytes put together by hand. Saving is compared
// with those bytes and loading starts from them, so a mistake made alike in both directions still
// shows. The damage tests patch the same bytes at fixed offsets, which therefore have to follow
// any change of the layout.
TTopPlayer Entry(std::string name, int score, int figures = 0, int lines = 0, int seconds = 0)
{
    TTopPlayer entry;
    entry.Name = std::move(name);
    entry.Score = score;
    entry.Figures = figures;
    entry.Lines = lines;
    entry.Seconds = seconds;
    return entry;
}

// Reads the scores in the order the list has at the moment, without sorting, so a comparison with
// the result checks the order as well.
std::vector<int> Scores(const TTopList &list)
{
    std::vector<int> scores;
    for (int i = 0; i < list.Count(); ++i)
        scores.push_back(list.Items(i).Score);
    return scores;
}

// Keeps the given order and names each entry after its score, as "n80" for 80. Equal scores thus
// get equal names, and a test that has to tell them apart must rename one.
TTopList TableOf(std::vector<int> scores)
{
    TTopList list;
    for (int score : scores)
        list.Add(Entry("n" + std::to_string(score), score));
    return list;
}

TEST(TopList, PlaceForRanksANewResultBelowEqualScores)
{
    // Given out of order on purpose. Sorted it is 500, 400, 400, 300: a new 400 goes below both
    // equal scores to place 4, 401 goes above them to place 2, and 0 comes after all four at place
    // 5.
    TTopList list = TableOf({300, 500, 400, 400});
    EXPECT_EQ(list.PlaceFor(400), 4);
    EXPECT_EQ(list.PlaceFor(401), 2);
    EXPECT_EQ(list.PlaceFor(501), 1);
    EXPECT_EQ(list.PlaceFor(0), 5);
    EXPECT_EQ(Scores(list), (std::vector{500, 400, 400, 300})) << "PlaceFor sorts";

    // Ten entries fill the table, so place 11 lies outside it: 300 only equals the last score and
    // ranks below it, while 301 beats it and takes place 10.
    TTopList full = TableOf({1000, 900, 800, 700, 600, 500, 400, 350, 320, 300});
    EXPECT_EQ(full.PlaceFor(300), 11) << "does not enter";
    EXPECT_EQ(full.PlaceFor(301), 10);
    // An empty list gives place 1 even to a negative score.
    EXPECT_EQ(TTopList().PlaceFor(-5), 1);
}

TEST(TopList, TruncateKeepsTheBestAndEarlierEqualResultsFirst)
{
    TTopList list = TableOf({50, 80, 10, 80, 30, 90, 70, 60, 20, 40});
    // Index 3 is still the order of adding, so the second 80 has to be renamed before anything
    // sorts the list.
    list.Items(3).Name = "second 80";
    list.Add(Entry("newest 80", 80));
    // Eleven entries are cut to ten: the 10 drops out, and the three 80s keep the order in which
    // they were added.
    list.Truncate(TopListSize);
    EXPECT_EQ(Scores(list), (std::vector{90, 80, 80, 80, 70, 60, 50, 40, 30, 20}));
    EXPECT_EQ(list.Items(1).Name, "n80");
    EXPECT_EQ(list.Items(2).Name, "second 80");
    EXPECT_EQ(list.Items(3).Name, "newest 80");

    list.Truncate(3);
    EXPECT_EQ(list.Count(), 3);
    // A negative size empties the list just as zero would.
    list.Truncate(-1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TopList, CompareScoresPutsHigherFirst)
{
    // The result has the sense of a sorting comparison: -1 means that the first entry stands above
    // the second.
    EXPECT_EQ(TTopList::CompareScores(Entry("a", 5), Entry("b", 3)), -1);
    EXPECT_EQ(TTopList::CompareScores(Entry("a", 3), Entry("b", 5)), 1);
    EXPECT_EQ(TTopList::CompareScores(Entry("a", -2), Entry("b", -2)), 0);
    // Compared as unsigned numbers, -1 would be larger than 1 and stand first.
    EXPECT_EQ(TTopList::CompareScores(Entry("a", 1), Entry("b", -1)), -1) << "signed";
}

TEST(TopList, AddCopiesAndDeleteRemoves)
{
    TTopList list;
    TTopPlayer entry = Entry("me", 7);
    list.Add(entry);
    // Changed only after Add, so the 7 expected next proves that the list holds a copy of its own.
    entry.Score = 99;
    EXPECT_EQ(list.Items(0).Score, 7);
    list.Add(Entry("you", 8));
    list.Delete(0);
    EXPECT_EQ(list.Items(0).Name, "you");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TopPlayer, TakesTheResultOfAGlass)
{
    test::GameHarness game;
    game.StartGame({6}, gtModern, glHard);
    // Every number differs from the others, so a constructor that mixed up two fields would fail.
    game.glass->Score = 120;
    game.glass->Lines = 7;
    game.glass->Figures = 30;
    game.glass->Seconds = 95;
    game.glass->Loaded = 1;
    const TTopPlayer entry(*game.glass, "Игрок");
    // The name is taken byte for byte, here as UTF-8; the constructor does not turn it into the
    // code page used in the file.
    EXPECT_EQ(entry.Name, "Игрок");
    EXPECT_EQ(entry.Score, 120);
    EXPECT_EQ(entry.Lines, 7);
    EXPECT_EQ(entry.Figures, 30);
    EXPECT_EQ(entry.Seconds, 95);
    EXPECT_EQ(entry.Loaded, 1);
    EXPECT_EQ(entry.Latest, 0);
    EXPECT_EQ(entry.GameType, gtModern);
    EXPECT_EQ(entry.GameLevel, glHard);

    // An entry made without a glass starts at level 1, the index the tables use for Normal.
    const TTopPlayer fresh;
    EXPECT_EQ(fresh.GameLevel, 1);
    EXPECT_TRUE(fresh.Name.empty());
}

// A record: name length and bytes, then figures, score, lines, seconds and three bytes.
Bytes Record(std::string_view name,
             int figures,
             int score,
             int lines,
             int seconds,
             int loaded,
             int type,
             int level)
{
    // Arguments follow the order in the file, figures before score, whereas Entry takes the score
    // first. The name has no terminator, and the rest takes 4 + 4 * 4 + 3 = 23 bytes whatever its
    // length.
    Bytes b;
    b.I32(static_cast<int>(name.size())).Text(name);
    b.I32(figures).I32(score).I32(lines).I32(seconds);
    b.I8(static_cast<std::int8_t>(loaded)).I8(static_cast<std::int8_t>(type));
    b.I8(static_cast<std::int8_t>(level));
    return b;
}

// The hall of fame with two results for Classic Normal and one, with an empty name, for Modern
// Hard; Modern and Hard were chosen last. "\xC8\xE3\xF0\xEE\xEA" is "Игрок" in Windows-1251.
class HallOfFame : public testing::Test
{
protected:
    // The tables are indexed by type, then level, and must hold the same results as Golden; a
    // change to one needs the same change in the other.
    HallOfFame()
    {
        TTopPlayer first = Entry("\xC8\xE3\xF0\xEE\xEA", 250, 61, 12, 130);
        first.Loaded = 1;
        // The record has no byte for this mark. It is set here so that the saving test would
        // notice if it were written.
        first.Latest = 1;
        lists[0][1].Add(first);
        lists[0][1].Add(Entry("Bob", 90, 30, 3, 61));
        TTopPlayer anonymous = Entry("", 5, 2, 0, 9);
        // Entry leaves type and level at their defaults, and the record stores both, so they are
        // set to match the table the entry goes into.
        anonymous.GameType = 1;
        anonymous.GameLevel = 2;
        lists[1][2].Add(anonymous);
    }

    // Each table is its count followed by that many records, all levels of one type before the
    // next type. An empty table is a bare zero count.
    static Bytes Golden()
    {
        Bytes b;
        b.I32(0); // Classic Easy
        b.I32(2).Append(Record("\xC8\xE3\xF0\xEE\xEA", 61, 250, 12, 130, 1, 0, 1));
        b.Append(Record("Bob", 30, 90, 3, 61, 0, 0, 1));  // Classic Normal
        b.I32(0).I32(0).I32(0);                           // Classic Hard, Modern ...
        b.I32(1).Append(Record("", 2, 5, 0, 9, 0, 1, 2)); // Modern Hard
        b.I32(1).I32(2);                                  // last type and level
        return b;
    }

    std::vector<std::uint8_t> FileBytes(const std::filesystem::path &path) const
    {
        // A file that cannot be opened gives an empty vector, not an error.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
    {
        // Truncation lets a test write a second, shorter file over the first without leaving old
        // bytes at the end.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    int Total(const TTopLists &tables) const
    {
        int total = 0;
        for (const auto &byType : tables) {
            for (const TTopList &list : byType)
                total += list.Count();
        }
        return total;
    }

    TempDir dir;
    // Built from dir, which therefore has to be declared before it.
    std::filesystem::path file = dir / "zorblet.hsc";
    TTopLists lists;
};

TEST_F(HallOfFame, FileIsLaidOutByteForByte)
{
    SaveHallOfFame(file, lists, 1, 2);
    EXPECT_EQ(FileBytes(file), Golden().Data());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator{}),
              1)
        << "no temporary file is left beside it";
}

TEST_F(HallOfFame, ReadsBackEveryFieldWithoutTheLatestMark)
{
    WriteBytes(file, Golden().Data());
    TTopLists read;
    // An entry already in the tables must be gone after loading: the file replaces them and adds
    // nothing to what was there.
    read[0][0].Add(Entry("stale", 1));
    std::int32_t type = 0;
    std::int32_t level = 0;
    const THallOfFameRead result = LoadHallOfFame(file, read, type, level);
    EXPECT_EQ(result.Status, THallOfFameRead::Read);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(read[0][0].Count(), 0);
    ASSERT_EQ(read[0][1].Count(), 2);
    const TTopPlayer &first = read[0][1].Items(0);
    // Loading leaves the name in Windows-1251, as it was stored.
    EXPECT_EQ(first.Name, "\xC8\xE3\xF0\xEE\xEA");
    EXPECT_EQ((std::vector{first.Figures, first.Score, first.Lines, first.Seconds}),
              (std::vector{61, 250, 12, 130}));
    EXPECT_EQ(first.Loaded, 1);
    EXPECT_EQ(first.Latest, 0);
    EXPECT_EQ(read[1][2].Items(0).Name, "");
    EXPECT_EQ(read[1][2].Items(0).GameLevel, 2);
    EXPECT_EQ(Total(read), 3);
}

// What follows the six tables decides the menu's game type and level.
TEST_F(HallOfFame, TrailingTypeAndLevelAreReadOnlyWhenPresentAndInRange)
{
    const auto tablesThen = [](std::vector<std::int32_t> trailing) {
        Bytes b;
        for (int i = 0; i < 6; ++i)
            b.I32(0);
        for (std::int32_t value : trailing)
            b.I32(value);
        return b.Data();
    };
    struct Case
    {
        const char *what;
        bool present;
        std::vector<std::uint8_t> bytes;
        THallOfFameRead::Outcome status;
        std::int32_t type, level; // starting at 1 and 2
    };
    // Starting from 1 and 2 tells two outcomes apart: without a stored pair the caller's values
    // stay, while a stored value out of range becomes 0.
    const std::vector<Case> cases{
        {"no file", false, {}, THallOfFameRead::Missing, 1, 2},
        {"six empty tables only", true, tablesThen({}), THallOfFameRead::Read, 1, 2},
        {"both in range", true, tablesThen({0, 1}), THallOfFameRead::Read, 0, 1},
        {"both out of range", true, tablesThen({7, -1}), THallOfFameRead::Read, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        if (c.present)
            WriteBytes(file, c.bytes);
        // Added for each case, so that even a missing file is seen to empty the tables.
        lists[0][0].Add(Entry("stale", 3));
        std::int32_t type = 1;
        std::int32_t level = 2;
        EXPECT_EQ(LoadHallOfFame(file, lists, type, level).Status, c.status);
        EXPECT_EQ(Total(lists), 0);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(level, c.level);
    }
}

// The game type is 0 or 1 and the level 0, 1 or 2; a value one past either end is read as the
// first, so that the menu never starts on a game that does not exist.
TEST(HallOfFameTrailer, TypeAndLevelAreKeptUpToTheirLastValueAndNoFurther)
{
    // Type and level are judged separately: a stored 1 and 3 keeps type 1 and resets only the
    // level, and 2 and 2 resets only the type.
    struct Case
    {
        std::int32_t storedType, storedLevel;
        std::int32_t type, level;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 2, 1, 2},
        {2, 3, 0, 0},
        {-1, -1, 0, 0},
        {1, 3, 1, 0},
        {2, 2, 0, 2},
        {0, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedType << " " << c.storedLevel);
        Bytes b;
        for (int i = 0; i < GameTypeCount * GameLevelCount; ++i)
            b.I32(0);
        b.I32(c.storedType).I32(c.storedLevel);
        TMemoryStream stream(b.Data());
        TTopLists lists;
        std::int32_t type = 7; // neither a type nor what an out-of-range value becomes
        std::int32_t level = 7;
        EXPECT_EQ(ReadHallOfFame(stream, lists, type, level).Status, THallOfFameRead::Read);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(level, c.level);
    }
}

TEST_F(HallOfFame, NameEndsAtItsFirstZeroByte)
{
    Bytes b;
    // The explicit length of 6 carries the zero byte and "ice" into the record; a plain literal
    // would end at "Al". The score of 2 read below shows that all six bytes were consumed and the
    // fields after the name still line up.
    b.I32(1).Append(Record(std::string_view("Al\0ice", 6), 1, 2, 3, 4, 0, 0, 0));
    TMemoryStream stream(b.Data());
    TTopList list;
    list.Load(stream, 102);
    EXPECT_EQ(list.Items(0).Name, "Al");
    EXPECT_EQ(list.Items(0).Score, 2);
}

// A name typed in any language is kept in its nearest letters, and however long those are
// ("ß" as ss) no longer than a table keeps, so that every table full of the longest names is
// still a file the reader takes whole.
TEST_F(HallOfFame, KeptNamesStayWithinTheLongestNameTheFileTakes)
{
    struct Case
    {
        std::string typed;
        std::string kept;
    };
    // Each letter turns into two, so the spelled name is twice the limit before it is cut.
    std::string sharpS;
    for (std::size_t i = 0; i < MaxNameLength; ++i)
        sharpS += "ß";
    // The limit counts converted bytes, not typed letters: "Ж" takes one and leaves MaxNameLength
    // - 1 for the rest. One of the last two cases has an odd number of places for "ss" pairs, so
    // its cut falls inside a pair.
    const Case cases[] = {
        {"Jürgen Straße", "Jurgen Strasse"},
        {std::string(MaxNameLength, 'a'), std::string(MaxNameLength, 'a')},
        {std::string(MaxNameLength + 5, 'a'), std::string(MaxNameLength, 'a')},
        {sharpS, std::string(MaxNameLength, 's')},
        {"Ж" + sharpS, "\xC6" + std::string(MaxNameLength - 1, 's')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 20));
        const Cp1251Result kept = KeptName(c.typed);
        // Shortening a name does not count as refusing a character.
        EXPECT_TRUE(kept.Ok());
        EXPECT_EQ(kept.Text, c.kept);
    }
    for (auto &byType : lists) {
        for (TTopList &list : byType) {
            // The fixture has already put entries into two of the tables, which would make them
            // longer than ten.
            list.Clear();
            for (int i = 0; i < TopListSize; ++i)
                list.Add(Entry(KeptName(sharpS).Text, 1000 - i));
        }
    }
    SaveHallOfFame(file, lists, 1, 2);
    TTopLists read;
    std::int32_t type = 0;
    std::int32_t level = 0;
    EXPECT_EQ(LoadHallOfFame(file, read, type, level).Status, THallOfFameRead::Read);
    EXPECT_EQ(Total(read), GameTypeCount * GameLevelCount * TopListSize);
    EXPECT_EQ(read[1][2].Items(9).Name, std::string(MaxNameLength, 's'));
}

// Damage somewhere in the file: every entry read whole before it is kept, the rest start empty,
// and the file's bytes are kept beside it.
struct HallDamage
{
    const char *what;
    // Changes the golden bytes in place and may also shorten them.
    std::function<void(std::vector<std::uint8_t> &)> apply;
    int tablesKept; // entries that survive
};

class DamagedHallOfFame : public HallOfFame, public testing::WithParamInterface<HallDamage>
{
};

// Offsets in the golden file.
constexpr std::size_t ClassicNormal = 4;
// Classic Easy is a bare count of 4 bytes, then comes the count of Classic Normal, so the first
// record starts at 8.
constexpr std::size_t FirstRecord = ClassicNormal + 4;
// A record is its name plus 23 bytes: 8 + 28 + 26 = 62.
constexpr std::size_t ClassicHard = FirstRecord + (5 + 23) + (3 + 23);
// Three empty tables of 4 bytes each lie between, which gives 74.
constexpr std::size_t ModernHard = ClassicHard + 12;

void Put32(std::vector<std::uint8_t> &bytes, std::size_t offset, std::int32_t value)
{
    // Lowest byte first, so 11 becomes 0B 00 00 00. The unsigned cast makes -1 four FF bytes. The
    // length stays the same, so all four bytes must already exist.
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
            static_cast<std::uint32_t>(value) >> (8 * i));
}

TEST_P(DamagedHallOfFame, KeepsWhatWasReadWholeAndBacksUpTheFile)
{
    std::vector<std::uint8_t> bytes = Golden().Data();
    GetParam().apply(bytes);
    WriteBytes(file, bytes);

    TTopLists read;
    std::int32_t type = 0;
    std::int32_t level = 0;
    const THallOfFameRead result = LoadHallOfFame(file, read, type, level);
    EXPECT_EQ(result.Status, THallOfFameRead::Damaged);
    EXPECT_FALSE(result.Problem.empty());
    EXPECT_EQ(Total(read), GetParam().tablesKept);
    ASSERT_FALSE(result.Backup.empty());
    EXPECT_EQ(result.Backup, dir / "zorblet.hsc.damaged");
    EXPECT_EQ(FileBytes(result.Backup), bytes);
    EXPECT_EQ(FileBytes(file), bytes) << "the file itself is not touched by reading";
}

// The last number follows from where reading stops. The two Classic Normal entries survive damage
// in a later table, and the Modern Hard one makes three. A count above ten is refused before its
// records, so the huge one keeps none although two whole records follow. A count of 3 is allowed:
// its one record is read, then the trailing 8 bytes are taken for the next record and run out.
// Cutting at 74 + 10 leaves 6 bytes of the Modern Hard record, so only two entries remain.
INSTANTIATE_TEST_SUITE_P(
    Damages,
    DamagedHallOfFame,
    testing::Values(
        HallDamage{"negative count", [](auto &b) { Put32(b, ClassicHard, -1); }, 2},
        HallDamage{"count over ten", [](auto &b) { Put32(b, ClassicHard, 11); }, 2},
        // The one record there is whole: it stays.
        HallDamage{"count past the data", [](auto &b) { Put32(b, ModernHard, 3); }, 3},
        HallDamage{"huge count", [](auto &b) { Put32(b, ClassicNormal, 0x7fffffff); }, 0},
        HallDamage{"negative name length", [](auto &b) { Put32(b, FirstRecord, -3); }, 0},
        HallDamage{"name past the data", [](auto &b) { Put32(b, FirstRecord, 1 << 30); }, 0},
        HallDamage{"cut in a record", [](auto &b) { b.resize(ModernHard + 10); }, 2},
        HallDamage{"cut in the trailing pair", [](auto &b) { b.resize(b.size() - 2); }, 3}),
    [](const testing::TestParamInfo<HallDamage> &info) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must be
        // unique, so a description should be plain words.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A table holds ten results at most: one that says it holds eleven is damaged even when all
// eleven records are there, whole. The table before it is kept.
TEST_F(HallOfFame, TableCountIsRefusedAboveTenEvenWithTheRecordsThere)
{
    struct Case
    {
        std::int32_t count;
        THallOfFameRead::Outcome status;
        int entries;
    };
    // The expected totals include the one Classic Easy entry: 1 + 10 when the table is accepted, 1
    // alone when it is refused.
    for (const Case &c :
         {Case{10, THallOfFameRead::Read, 11}, Case{11, THallOfFameRead::Damaged, 1}}) {
        SCOPED_TRACE(c.count);
        Bytes b;
        b.I32(1).Append(Record("First", 1, 999, 0, 5, 0, 0, 0)); // Classic Easy
        b.I32(c.count);                                          // Classic Normal
        for (int i = 0; i < c.count; ++i)
            b.Append(Record("Player" + std::to_string(i), 4, 100 - i, 1, 20, 0, 0, 1));
        // Four empty tables complete the six, and the last two numbers are type and level, so the
        // count is the only thing wrong in the second case.
        b.I32(0).I32(0).I32(0).I32(0).I32(1).I32(2);
        std::filesystem::remove(file);
        WriteBytes(file, b.Data());

        TTopLists read;
        std::int32_t type = 0;
        std::int32_t level = 0;
        const THallOfFameRead result = ReadHallOfFameFile(file, read, type, level);
        EXPECT_EQ(result.Status, c.status) << result.Problem;
        EXPECT_EQ(Total(read), c.entries);
        EXPECT_EQ(read[0][0].Count(), 1);
        EXPECT_EQ(read[0][1].Count(), c.entries - 1);
    }
}

TEST_F(HallOfFame, SecondDamageGetsABackupOfItsOwn)
{
    // Three bytes are too few even for the first table's count.
    WriteBytes(file, {1, 2, 3});
    std::int32_t type = 0;
    std::int32_t level = 0;
    EXPECT_EQ(LoadHallOfFame(file, lists, type, level).Backup, dir / "zorblet.hsc.damaged");
    WriteBytes(file, {4, 5, 6});
    EXPECT_EQ(LoadHallOfFame(file, lists, type, level).Backup, dir / "zorblet.hsc.damaged-2");
    // The second damage must not overwrite the copy saved for the first.
    EXPECT_EQ(FileBytes(dir / "zorblet.hsc.damaged"), (std::vector<std::uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace zorblet
