// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bytes.h"
#include "game_fixture.h"

#include "platform/core/message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace zorblet {
namespace {

using test::Bytes;
using test::Game;
using test::PaintBottom;
using ::testing::ElementsAre;

// Field by field from the record tables: a figure record of format 101 or 102.
Bytes FigureRecord(int state,
                   int kind,
                   int stateCount,
                   const std::vector<std::array<int, 4>> &cells, // score, x, y, value
                   std::array<int, 5> position)                  // x, y, prevX, prevY, reserved
{
    // The four header words come first, then four words a cell, then the five position words, so a
    // record takes 16 + 16 * cells + 20 bytes: 100 for four cells, 36 for none. The cell count is
    // taken from the list and so can't disagree with the cells that follow.
    Bytes b;
    b.I32(state).I32(kind).I32(stateCount).I32(static_cast<int>(cells.size()));
    for (const auto &cell : cells)
        b.I32(cell[0]).I32(cell[1]).I32(cell[2]).I32(cell[3]);
    for (int word : position)
        b.I32(word);
    return b;
}

// The game the golden file holds: a Hard Modern game, paused, with a T falling at the start
// place, a square next, and a few cells in the grid, one of them in a vanishing row.
class SavedGame : public Game
{
protected:
    // The order matters: StartGame sets up the figures and counters, known values then overwrite
    // them, and Pause comes last so that the state is gsPaused with the fall as the timer to
    // resume. The values have their counterparts in GoldenGlass, so change both together.
    void SetUpGame()
    {
        // The list gives the figure kinds in order: 3 falls and 6 comes next.
        StartGame({3, 6}, gtModern, glHard);
        glass->SetCell(0, 21, 2);
        glass->SetCell(8, 21, 5);
        // SetCell takes the column first but Cells takes the row first, so this is row 20, column
        // 3. Cells also gives access to the mark, which SetCell has no argument for.
        glass->Cells(20, 3) = TGlassCell{4, RemovalLook};
        glass->Score = 123;
        glass->Lines = 4;
        glass->Figures = 56;
        glass->Seconds = 77;
        glass->Pause();
    }

    // Builds the expected record by hand instead of calling Save, so a change of layout in the
    // saving code shows up as a difference. The record takes 1054 bytes, 200 of them for the two
    // figures.
    static Bytes GoldenGlass()
    {
        Bytes b;
        // The text has no length word before it: the width follows directly after its 18 bytes.
        b.Text("ZORBLET Saved Game").I32(9).I32(22);
        // Cells go row by row, so row r, column c is word r * 9 + c. The 5 at row 21, column 8 is
        // word 197, the last one.
        for (int row = 0; row < 22; ++row) {
            for (int column = 0; column < 9; ++column) {
                // Tile 4 with its removal mark is saved as the single word 8; the file has no
                // separate field for a mark.
                int value = 0;
                if (row == 21 && column == 0)
                    value = 2;
                else if (row == 21 && column == 8)
                    value = 5;
                else if (row == 20 && column == 3)
                    value = 8;
                b.I32(value);
            }
        }
        b.I32(123).I32(4).I32(56);          // score, lines, figures
        b.I8(glHard).I8(gtModern).I32(350); // level, type, fall delay
        b.I32(77).I32(0).I32(1);            // seconds, speed-ups, delay step
        b.I8(gsPaused).I8(rtFall);          // state, timer to resume
        // The scores sit beside the cells, one for each, so a record of four cells carries entries
        // 0 to 3 of the figure's scores. Entry 4 has no place in the file.
        b.I32(1).Append(FigureRecord(0,
                                     3,
                                     4,
                                     {{3, 0, -1, 4}, {7, 0, 0, 4}, {15, 0, 1, 4}, {200, 1, 0, 4}},
                                     {4, 1, 0, 0, 0}));
        // The next figure has not been placed in the grid yet, so its position words are all zero.
        b.Append(FigureRecord(0,
                              6,
                              1,
                              {{3, 0, 0, 7}, {8, 0, -1, 7}, {20, 1, -1, 7}, {0, 1, 0, 7}},
                              {0, 0, 0, 0, 0}));
        return b;
    }

    // Version and player count take 8 bytes before the first glass record, which makes the whole
    // file 8 + 1054 = 1062 bytes. The offsets used to damage the file count from here.
    static Bytes GoldenFile() { return Bytes().I32(102).I32(1).Append(GoldenGlass()); }

    // Saves the fixture's glass alone, as a one-player file in memory. It reads the glass as it is
    // now, so a test can call it again after loading to check the round trip.
    std::vector<std::uint8_t> Saved(int version = CurrentFormatVersion)
    {
        TMemoryStream stream;
        TGameGlass *glasses[] = {glass.get()};
        WriteGame(stream, version, glasses);
        return stream.Bytes();
    }
};

TEST_F(SavedGame, OnePlayerFileIsLaidOutByteForByte)
{
    SetUpGame();
    const std::vector<std::uint8_t> bytes = Saved();
    // The size is checked on its own because a wrong length is easier to read in a failure than a
    // long list of differing bytes.
    EXPECT_EQ(bytes.size(), 1062u);
    EXPECT_EQ(bytes, GoldenFile().Data());
}

TEST_F(SavedGame, FigureEmptiedByARemovalTakes36Bytes)
{
    // Clearing the points also drops the scores from the record, as they are written only with
    // cells. What remains is the 16-byte header and the 20 position words' bytes, with the cell
    // count 0.
    TFig emptied = ObtainCatalogue().Items(0);
    emptied.MoveTo(4, 19);
    emptied.Points.Clear();
    TMemoryStream stream;
    emptied.Save(stream, 102);
    EXPECT_EQ(stream.Bytes(), FigureRecord(0, 0, 2, {}, {4, 19, 0, 0, 0}).Data());
}

TEST_F(SavedGame, GoldenFileLoadsIntoAFreshGlass)
{
    TMemoryStream stream(GoldenFile().Data());
    TGameGlass *glasses[] = {glass.get()};
    // Drops whatever was logged before, so the check below sees the events of the load alone and
    // in their order. The leading 0 in each is the time on the game's clock.
    log.clear();
    const TGameFileResult result = ReadGame(stream, CurrentFormatVersion, glasses);
    EXPECT_TRUE(result.VersionAccepted);
    EXPECT_EQ(result.Version, 102);
    EXPECT_EQ(result.PlayerCount, 1);
    EXPECT_THAT(log, ElementsAre("0 time 77", "0 score 123 4 56 mask 7", "0 delay 350", "0 next"));

    EXPECT_EQ(glass->GameState, gsPaused);
    EXPECT_EQ(glass->ResumeTimer, rtFall);
    EXPECT_EQ(glass->Loaded, 1);
    EXPECT_EQ(glass->GameType, gtModern);
    EXPECT_EQ(glass->GameLevel, glHard);
    EXPECT_EQ(glass->FallDelay(), 350);
    // The word 8 is not split again into tile 4 and a mark. Tile 8 with no mark is written back as
    // 8, which is why saving again at the end of the test gives identical bytes.
    EXPECT_EQ(glass->Cells(20, 3).Tile, 8) << "a saved mark comes back as a tile";
    EXPECT_EQ(glass->Cells(20, 3).Mark, 0);
    ASSERT_EQ(glass->FallingFigures->Count(), 1);
    EXPECT_EQ(Falling().Kind, 3);
    EXPECT_EQ(Falling().GetPos(), (tagPOINT{4, 1}));
    // The record holds 3, 7, 15 and 200 as entries 0 to 3, so this 0 can't have been read from it.
    EXPECT_EQ(Falling().ScoreFor(4), 0) << "entry 4 comes from the catalogue T";
    EXPECT_EQ(glass->NextFigure->Kind, 6);
    // ResumeTimer only remembers which timer to start. The loaded game stays paused until Resume
    // is called.
    EXPECT_FALSE(glass->FallTimer.Enabled()) << "loading starts no timer";
    EXPECT_EQ(Saved(), GoldenFile().Data()) << "saving the loaded game gives the same file";
}

TEST_F(SavedGame, MissingScoreForAllCellsComesFromTheCatalogue)
{
    TFig line = ObtainCatalogue().Items(0);
    TMemoryStream stream;
    line.Save(stream, 102);
    // Save leaves the position at the end of the stream, so without going back to 0 the load would
    // find nothing to read.
    stream.SetPosition(0);
    TFig loaded;
    loaded.Load(stream, 102);
    // Entry 4 is filled in for the kind named in the record, while entry 2 below is the third
    // score read from the stream. The default-constructed figure shows that neither was there
    // before.
    EXPECT_EQ(loaded.ScoreFor(4), 100);
    EXPECT_EQ(loaded.ScoreFor(2), 10);
}

TEST_F(SavedGame, GamePausedInTheMiddleOfARemovalComesBackAndGoesOn)
{
    StartGame({0, 6, 1});
    // Both rows are full except for column 4, where the falling line drops in and completes them.
    // The removal is then under way when the game is paused.
    PaintBottom(*glass, {"1111.1111", "1111.1111"});
    glass->DropFalling(0);
    Play(500); // row 20 marked, the landed figure emptied
    glass->Pause();
    const std::vector<std::uint8_t> bytes = Saved();

    // A second harness has its own engine and clock, so nothing of the running removal can carry
    // over except through the saved bytes.
    test::GameHarness other;
    TGameGlass *glasses[] = {other.glass.get()};
    TMemoryStream stream(bytes);
    ReadGame(stream, CurrentFormatVersion, glasses);
    TGameGlass &loaded = *other.glass;
    EXPECT_EQ(test::Picture(loaded), test::Picture(*glass));
    EXPECT_EQ(loaded.GameState, gsPaused);
    // The pause happened during a removal, so this timer has to be restored instead of the fall.
    // Starting the fall here would leave full rows in the grid and an empty figure falling.
    EXPECT_EQ(loaded.ResumeTimer, rtRemoval);
    // The slot is still there but its figure has no cells: a count of zero is valid in a file and
    // must not be refused.
    EXPECT_EQ(loaded.FallingFigures->Items(0).Points.Count(), 0);
    EXPECT_EQ(loaded.Figures, 1);
    EXPECT_EQ(loaded.NextFigure->Kind, 6);

    // The removal goes on: both rows are still full, and with no landing to share they score
    // as extra rows.
    other.log.clear();
    loaded.Resume();
    // Advancing the clock by 4 * 166 = 664 is enough for both rows to go and for the next figure
    // to enter and start falling.
    other.engine.Advance(4 * 166);
    EXPECT_EQ(loaded.Lines, 2);
    EXPECT_EQ(loaded.Score, 10 + 20);
    EXPECT_EQ(loaded.FallingFigures->Items(0).Kind, 6) << "the next figure took the slot";
    EXPECT_TRUE(loaded.FallTimer.Enabled());
}

TEST_F(SavedGame, TwoPlayerFileHoldsBothGlassesInOrder)
{
    test::GameHarness second;
    SetUpGame();
    second.StartGame({0, 1});
    second.glass->Score = 9;
    TGameGlass *both[] = {glass.get(), second.glass.get()};
    TMemoryStream stream;
    WriteGame(stream, 102, both);

    test::GameHarness readFirst;
    test::GameHarness readSecond;
    // The second reading glass already holds a game, so its score of 9 shows that loading replaces
    // old contents. The first one was never started, which covers the other case.
    readSecond.StartGame({5});
    TGameGlass *into[] = {readFirst.glass.get(), readSecond.glass.get()};
    // The write left the stream at its end, so it must be rewound before reading.
    stream.SetPosition(0);
    EXPECT_EQ(ReadGame(stream, 102, into).PlayerCount, 2);
    EXPECT_EQ(readFirst.glass->Score, 123);
    EXPECT_EQ(readSecond.glass->Score, 9);

    // A one-player file read into two glasses leaves the second one alone.
    TMemoryStream single(GoldenFile().Data());
    // 44 is in neither file, so finding it afterwards proves the second glass was not written or
    // cleared.
    readSecond.glass->Score = 44;
    EXPECT_EQ(ReadGame(single, 102, into).PlayerCount, 1);
    EXPECT_EQ(readSecond.glass->Score, 44);
}

TEST_F(SavedGame, OtherTextInPlaceOfTheMagicStillLoads)
{
    std::vector<std::uint8_t> bytes = GoldenFile().Data();
    // The text begins after the two leading words and covers bytes 8 to 25. Its length still
    // matters, as the width is read right behind it, but its content does not.
    for (int i = 8; i < 8 + 18; ++i)
        bytes[static_cast<std::size_t>(i)] = 'x';
    TMemoryStream stream(bytes);
    TGameGlass *glasses[] = {glass.get()};
    EXPECT_NO_THROW(ReadGame(stream, 102, glasses));
    EXPECT_EQ(glass->Score, 123);
}

TEST_F(SavedGame, VersionAboveTheReadersIsRefusedWithoutTouchingTheGlass)
{
    SetUpGame();
    Bytes file;
    // Only the version differs from the golden file; everything after it is well formed.
    file.I32(103).I32(1).Append(GoldenGlass());
    TMemoryStream stream(file.Data());
    TGameGlass *glasses[] = {glass.get()};
    const TGameFileResult result = ReadGame(stream, CurrentFormatVersion, glasses);
    // A version that is too new is reported through the result, not by an exception, and the
    // version found is passed back. Damaged data, in contrast, raises EReadError and clears the
    // glasses.
    EXPECT_FALSE(result.VersionAccepted);
    EXPECT_EQ(result.Version, 103);
    EXPECT_EQ(glass->GameState, gsPaused);
    EXPECT_EQ(glass->Score, 123);
}

// Older formats, written by hand: 101 lacks the timer to resume, 100 also the cell values, and
// gives each figure its colour after the position words instead.
TEST_F(SavedGame, Version101ResumesTheFall)
{
    Bytes file;
    file.I32(101).I32(1);
    Bytes glassRecord = GoldenGlass();
    std::vector<std::uint8_t> record = glassRecord.Data();
    // The offset counts from the start of the glass record, without the 8 leading bytes of the
    // file. The terms follow GoldenGlass in order, and the final 1 is the state byte, giving 849.
    const std::size_t resumeOffset = 18 + 8 + 792 + 12 + 2 + 4 + 12 + 1;
    record[resumeOffset] = rtRemoval; // would be read as the timer in a 102 file
    // Taking out this one byte turns the 102 record into a 101 record, since the rest of the
    // layout is the same.
    record.erase(record.begin() + static_cast<std::ptrdiff_t>(resumeOffset));
    TMemoryStream stream;
    // The file is put together from two pieces: 8 bytes of version and player count, then the
    // shortened record.
    stream.WriteBuffer(file.Data().data(), 8);
    stream.WriteBuffer(record.data(), static_cast<std::int64_t>(record.size()));
    stream.SetPosition(0);
    TGameGlass *glasses[] = {glass.get()};
    ReadGame(stream, 102, glasses);
    // With no timer in the file, a paused game of this format resumes with the fall.
    EXPECT_EQ(glass->ResumeTimer, rtFall);
    EXPECT_EQ(glass->GameState, gsPaused);
    // The figures come after the missing byte, so a correct colour here also shows that reading
    // stayed in step with the data.
    EXPECT_EQ(glass->NextFigure->Color(), 7);
}

TEST_F(SavedGame, Version100GivesEveryCellTheFigureColour)
{
    // A cell has three words here, without a value, and one colour word ends the record. Four
    // cells thus take 16 + 48 + 20 + 4 = 88 bytes instead of 100.
    const auto figure100 = [](int kind,
                              int stateCount,
                              std::vector<std::array<int, 3>> cells,
                              int x,
                              int y,
                              int colour) {
        Bytes b;
        b.I32(0).I32(kind).I32(stateCount).I32(static_cast<int>(cells.size()));
        for (const auto &cell : cells)
            b.I32(cell[0]).I32(cell[1]).I32(cell[2]);
        b.I32(x).I32(y).I32(x).I32(y - 1).I32(0).I32(colour);
        return b;
    };
    Bytes file;
    file.I32(100).I32(1).Text("ZORBLET Saved Game").I32(9).I32(22);
    // Index 197 is row 21, column 8, the last cell, so a grid read with a shifted start would miss
    // the 3.
    for (int i = 0; i < 9 * 22; ++i)
        file.I32(i == 9 * 22 - 1 ? 3 : 0);
    file.I32(30).I32(1).I32(10).I8(glNormal).I8(gtClassic).I32(250).I32(12).I32(1).I32(3);
    // The figure count follows the state directly: this format has no timer byte either.
    file.I8(gsPaused);
    file.I32(1).Append(figure100(0, 2, {{3, 0, -1}, {5, 0, 0}, {10, 0, 1}, {20, 0, 2}}, 4, 6, 1));
    file.Append(figure100(4, 2, {{3, 0, -1}, {6, 0, 0}, {10, 1, 0}, {200, 1, 1}}, 0, 0, 5));

    TMemoryStream stream(file.Data());
    TGameGlass *glasses[] = {glass.get()};
    ReadGame(stream, 102, glasses);
    EXPECT_EQ(glass->ResumeTimer, rtFall);
    EXPECT_EQ(glass->FallDelay(), 250);
    EXPECT_EQ(glass->GetCell(8, 21), 3);
    // The single colour word has to reach each cell, 1 for the falling figure and 5 for the next
    // one.
    for (const TFigPoint &point : Falling().Points)
        EXPECT_EQ(point.Cell.Value(), 1);
    for (const TFigPoint &point : glass->NextFigure->Points)
        EXPECT_EQ(point.Cell.Value(), 5);
    EXPECT_EQ(Falling().GetPos(), (tagPOINT{4, 6}));
    // Only the scores 3, 5, 10 and 20 are in the record, so 100 is the catalogue's entry for kind
    // 0 and 20 is the last one read.
    EXPECT_EQ(Falling().ScoreFor(4), 100);
    EXPECT_EQ(Falling().ScoreFor(3), 20);
}

TEST_F(SavedGame, EveryCutShortFileIsRefusedAndClearsTheGlasses)
{
    const std::vector<std::uint8_t> full = GoldenFile().Data();
    // Tries each length from 0 to 1061 bytes, so the cut falls once at every byte of every field,
    // the leading version word included.
    for (std::size_t size = 0; size < full.size(); ++size) {
        // The failed load before this one cleared the glass, so the game is set up afresh for each
        // length. Otherwise the checks below would pass on a glass that was already empty.
        SetUpGame();
        TMemoryStream stream(std::vector<std::uint8_t>(full.begin(), full.begin() + size));
        TGameGlass *glasses[] = {glass.get()};
        EXPECT_THROW(ReadGame(stream, 102, glasses), EReadError) << "cut at " << size;
        EXPECT_EQ(glass->GameState, gsStopped) << "cut at " << size;
        EXPECT_EQ(glass->Width, 0) << "cut at " << size;
        EXPECT_FALSE(glass->FallingFigures) << "cut at " << size;
    }
}

// One damage to the golden file: a 4- or 1-byte field at an offset gets another value.
struct Damage
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // spaces.
    const char *what;
    std::size_t offset;
    // Must match the width of the field at the offset, or the neighbouring field is damaged as
    // well.
    int size;
    std::int32_t value;
};

class DamagedGame : public SavedGame, public testing::WithParamInterface<Damage>
{
};

// These offsets count from the start of the file and work out to 26, 826, 858 and 962. They have
// to move along with GoldenGlass when the layout changes.
constexpr std::size_t Grid = 8 + 18;                    // width, height, cells
constexpr std::size_t Counters = Grid + 8 + 9 * 22 * 4; // score, lines, figures, ...
constexpr std::size_t Falling = Counters + 32;          // count, then the first figure
constexpr std::size_t Next = Falling + 4 + 100;

TEST_P(DamagedGame, IsRefusedAndClearsTheGlasses)
{
    const Damage &d = GetParam();
    std::vector<std::uint8_t> bytes = GoldenFile().Data();
    // Going through an unsigned type keeps the shifts plain for negative values: -5 becomes
    // 0xFFFFFFFB and is stored low byte first as FB FF FF FF. A one-byte field takes the low byte
    // only, so -1 becomes FF.
    const auto u = static_cast<std::uint32_t>(d.value);
    for (int i = 0; i < d.size; ++i)
        bytes[d.offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));

    // The file names one player, yet both glasses must end up cleared. Giving the second a game of
    // its own makes that visible, and two glasses make a count of three too many.
    test::GameHarness second;
    second.StartGame({1});
    SetUpGame();
    TGameGlass *glasses[] = {glass.get(), second.glass.get()};
    TMemoryStream stream(bytes);
    EXPECT_THROW(ReadGame(stream, 102, glasses), EReadError);
    for (const TGameGlass *g : glasses) {
        EXPECT_EQ(g->GameState, gsStopped);
        EXPECT_EQ(g->Width, 0);
        EXPECT_FALSE(g->NextFigure);
    }
}

// Offsets inside a figure count from its list's count word: orientation at 4, kind at 8,
// orientation count at 12, cell count at 16, then the first cell's score, x, y and value from 20,
// and the position at 84. The next figure has no count word, so its kind is at 4. Some values are
// wrong only in relation to others: orientation 4 of 4, or a paused game with no falling figure. A
// cell count of 0x40000000 times 16 bytes would wrap to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    DamagedGame,
    testing::Values(Damage{"no players", 4, 4, 0},
                    Damage{"three players", 4, 4, 3},
                    Damage{"negative players", 4, 4, -1},
                    Damage{"no width", Grid, 4, 0},
                    Damage{"too wide", Grid, 4, 10},
                    Damage{"negative width", Grid, 4, -9},
                    Damage{"huge grid", Grid, 4, 0x7fffffff},
                    Damage{"too high", Grid + 4, 4, 23},
                    Damage{"unknown tile", Grid + 8, 4, 9},
                    Damage{"negative tile", Grid + 8, 4, -1},
                    Damage{"negative score", Counters, 4, -5},
                    Damage{"negative figure points", Falling + 20, 4, -2147483629},
                    Damage{"huge figure points", Falling + 20, 4, 2000000000},
                    Damage{"score near the limit", Counters, 4, 0x7fffffff},
                    Damage{"seconds near the limit", Counters + 18, 4, 0x7ffffffe},
                    Damage{"huge delay", Counters + 14, 4, 0x7fffffff},
                    Damage{"huge reset count", Counters + 22, 4, 536870913},
                    Damage{"negative delay step", Counters + 26, 4, -0x7fffffff},
                    Damage{"unknown level", Counters + 12, 1, 3},
                    Damage{"unknown type", Counters + 13, 1, 2},
                    Damage{"zero delay", Counters + 14, 4, 0},
                    Damage{"negative delay", Counters + 14, 4, -350},
                    Damage{"unknown state", Counters + 30, 1, 4},
                    Damage{"negative state", Counters + 30, 1, -1},
                    Damage{"unknown timer", Counters + 31, 1, 3},
                    Damage{"paused without figure", Falling, 4, 0},
                    Damage{"negative figures", Falling, 4, -1},
                    Damage{"more figures than data", Falling, 4, 0x7fffffff},
                    Damage{"orientation past count", Falling + 4, 4, 4},
                    Damage{"negative orientation", Falling + 4, 4, -1},
                    Damage{"unknown kind", Falling + 8, 4, 7},
                    Damage{"negative kind", Falling + 8, 4, -1},
                    Damage{"three orientations", Falling + 12, 4, 3},
                    Damage{"no orientations", Falling + 12, 4, 0},
                    Damage{"five cells", Falling + 16, 4, 5},
                    Damage{"negative cells", Falling + 16, 4, -1},
                    Damage{"huge cells", Falling + 16, 4, 0x40000000},
                    Damage{"far cell offset", Falling + 24, 4, 1000},
                    Damage{"unknown cell value", Falling + 32, 4, 12},
                    Damage{"far figure", Falling + 84, 4, -2'000'000'000},
                    Damage{"unknown next kind", Next + 4, 4, 9}),
    [](const testing::TestParamInfo<Damage> &info) {
        std::string name = info.param.what;
        // Test names may not contain spaces, so each one becomes an underscore: "no players" turns
        // into no_players.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Each record refuses a version outside its range with its own fixed message and leaves the
// stream and the object as they were.
struct VersionCase
{
    // Appears in brackets at the end of the expected message, so it must match the record's own
    // name for itself.
    const char *className;
    std::function<void(TStream &, int)> save;
    std::function<void(TStream &, int)> load;
};

TEST_F(SavedGame, RecordsRefuseUnknownVersionsWithTheirMessage)
{
    SetUpGame();
    TFig figure = ObtainCatalogue().Items(2);
    TFigs figures;
    TTopList table;
    // The qualified calls, such as figure.TStatFig::Save, run the base class's own version. A
    // plain call would reach the derived one, whose message carries a different name.
    const std::vector<VersionCase> cases{
        {"TFig",
         [&](TStream &s, int v) { figure.Save(s, v); },
         [&](TStream &s, int v) { figure.Load(s, v); }},
        {"TStatFig",
         [&](TStream &s, int v) { figure.TStatFig::Save(s, v); },
         [&](TStream &s, int v) { figure.TStatFig::Load(s, v); }},
        {"TFigs",
         [&](TStream &s, int v) { figures.Save(s, v); },
         [&](TStream &s, int v) { figures.Load(s, v); }},
        {"TStatGlass",
         [&](TStream &s, int v) { glass->TStatGlass::Save(s, v); },
         [&](TStream &s, int v) { glass->TStatGlass::Load(s, v); }},
        {"TGameGlass",
         [&](TStream &s, int v) { glass->Save(s, v); },
         [&](TStream &s, int v) { glass->Load(s, v); }},
        {"TTopList",
         [&](TStream &s, int v) { table.Save(s, v); },
         [&](TStream &s, int v) { table.Load(s, v); }},
    };
    std::vector<MessageRequest> shown;
    // Collects the messages so that the test can inspect them, and answers Ok for the user. It
    // must stay in scope for the whole loop.
    ScopedMessageHandler handler([&shown](const MessageRequest &request) {
        shown.push_back(request);
        return MessageResult::Ok;
    });
    for (const VersionCase &c : cases) {
        SCOPED_TRACE(c.className);
        // 99 and 103 lie directly outside the range 100 to 102, one on each side.
        for (int version : {99, 103}) {
            shown.clear();
            TMemoryStream out;
            c.save(out, version);
            EXPECT_TRUE(out.Bytes().empty());
            // An assertion and not an expectation, because shown[0] below needs the entry to
            // exist.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Text,
                      std::string("Неправильная версия сохранения. Обращайтесь к разработчику. (")
                          + c.className + ")");
            EXPECT_EQ(shown[0].Caption, "Ошибка записи");
            EXPECT_EQ(shown[0].Buttons, MessageButtons::Ok);

            shown.clear();
            // The stream has plenty to read, so a position of 0 shows that the version was refused
            // before the first byte was taken.
            TMemoryStream in(GoldenFile().Data());
            c.load(in, version);
            EXPECT_EQ(in.Position(), 0);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Text,
                      std::string("Неправильная версия чтения. Обращайтесь к разработчику. (")
                          + c.className + ")");
            EXPECT_EQ(shown[0].Caption, "Ошибка чтения");
        }
    }
    EXPECT_EQ(glass->Score, 123) << "the glass was left as it was";
    EXPECT_EQ(figure.Kind, 2);
}

TEST_F(SavedGame, CellEntryAcceptsOnlyTheFormatsThatCarryValues)
{
    std::vector<MessageRequest> shown;
    ScopedMessageHandler handler([&shown](const MessageRequest &request) {
        shown.push_back(request);
        return MessageResult::Ok;
    });
    TMemoryStream stream;
    // The entry is x 1, y 2 and tile 3 without a mark. Format 100 keeps no value for a cell, so
    // nothing is written and the message names TStatFig, not the type of the entry.
    TFigPoint{1, 2, {3, 0}}.Save(stream, 100);
    EXPECT_TRUE(stream.Bytes().empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              "Неправильная версия сохранения. Обращайтесь к разработчику. (TStatFig)");
    TFigPoint{1, 2, {3, 0}}.Save(stream, 101);
    // The entry writes x, y and value, 12 bytes; the score that comes before them in a figure
    // record is not part of it.
    EXPECT_EQ(stream.Bytes(), Bytes().I32(1).I32(2).I32(3).Data());
}

} // namespace
} // namespace zorblet
