// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a saved game into the glasses of a game in play: all of the file or nothing of it.

#include "game_fixture.h"
#include "temp_dir.h"

#include "model/records.h"
#include "model/saved_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorblet {
namespace {

using test::GameHarness;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Everything of a glass that a saved game holds, as its record's bytes.
std::vector<std::uint8_t> Record(const TGameGlass &glass)
{
    // The bytes start at the glass record, without version or player count. Comparing them covers
    // the grid, counters, state and both kinds of figures in one go, but not fields outside the
    // record such as Loaded, which need a check of their own.
    TMemoryStream stream;
    glass.Save(stream, CurrentFormatVersion);
    return stream.Bytes();
}

void Put(const fs::path &file, const std::vector<std::uint8_t> &bytes)
{
    // Replaces earlier contents. The stream closes on return, so the file is complete when the
    // caller goes on to read it.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Contents(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A two-player game in play, paused half way, and a good file of another game beside it.
class LoadOverAGame : public testing::Test
{
protected:
    // The three games differ in figures, playing time and counters, so taking one for another
    // would show in their records. Scores and lines are set after playing, which could otherwise
    // change them.
    LoadOverAGame()
    {
        first.StartGame({3, 6}, gtModern, glHard);
        second.StartGame({1, 2});
        first.Play(3500);
        second.Play(2200);
        first.glass->Score = 4321;
        second.glass->Lines = 12;
        first.glass->Pause();
        second.glass->Pause();

        other.StartGame({4, 5}, gtClassic, glNormal);
        other.Play(1700);
        other.glass->Score = 99;
        other.glass->Pause();
        TGameGlass *saved[] = {other.glass.get()};
        // The file holds one player while the game in play has two, so a load has to deal with a
        // glass it has no data for.
        WriteGameFile(goodFile, CurrentFormatVersion, saved);
    }

    std::vector<TGameGlass *> Glasses() { return {first.glass.get(), second.glass.get()}; }

    // Declared first because goodFile is built from its path, and members are initialised in order
    // of declaration.
    test::TempDir dir;
    fs::path goodFile = dir.Path() / "good.zsg";
    GameHarness first;
    GameHarness second;
    GameHarness other;
};

TEST_F(LoadOverAGame, RefusedFileLeavesTheGameInPlayAsItWas)
{
    const std::vector<std::uint8_t> good = Contents(goodFile);
    // Returns a copy of the good file with one word replaced, low byte first. Offset 0 is the
    // version and offset 4 the player count.
    const auto withWord = [&good](std::size_t offset, std::int32_t value) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value
                                                                                    >> (8 * i));
        return bytes;
    };
    struct Case
    {
        const char *name;
        std::function<void(const fs::path &)> make;
        // False for the newer version alone, which is reported in the result instead of being
        // thrown.
        bool raises;
    };
    // The cut takes 10 bytes from the position words that end the file, so the failure comes after
    // nearly everything has been read. A loader that filled the glasses as it went would have
    // changed them by then. The falling-figure count is at 8 + 18 + 8 + 792 + 32 = 858.
    const Case cases[] = {
        {"cut short in the next figure",
         [&](const fs::path &f) {
             Put(f, {good.begin(), good.end() - 10});
         },
         true},
        {"three players", [&](const fs::path &f) { Put(f, withWord(4, 3)); }, true},
        {"a falling-figure count of a million",
         [&](const fs::path &f) { Put(f, withWord(8 + 18 + 8 + 9 * 22 * 4 + 32, 1'000'000)); },
         true},
        {"a newer version", [&](const fs::path &f) { Put(f, withWord(0, 103)); }, false},
        {"no such file", [](const fs::path &) {}, true},
        {"a folder", [](const fs::path &f) { fs::create_directory(f); }, true},
    };
    // Gives each case a name of its own, so the missing file is really missing and the folder can
    // be created.
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.Path() / ("refused" + std::to_string(number++));
        c.make(file);
        // Taken anew for each case, right before the load, so a change is blamed on the case that
        // made it.
        const std::vector<std::uint8_t> firstBefore = Record(*first.glass);
        const std::vector<std::uint8_t> secondBefore = Record(*second.glass);
        first.log.clear();
        second.log.clear();

        const std::vector<TGameGlass *> glasses = Glasses();
        if (c.raises) {
            // EStreamError is broad enough for all raising cases, whether the file can't be opened
            // or its data are bad.
            EXPECT_THROW(LoadGameFile(file, CurrentFormatVersion, glasses), EStreamError);
        } else {
            const TGameFileResult result = LoadGameFile(file, CurrentFormatVersion, glasses);
            EXPECT_FALSE(result.VersionAccepted);
        }
        EXPECT_EQ(Record(*first.glass), firstBefore);
        EXPECT_EQ(Record(*second.glass), secondBefore);
        EXPECT_EQ(first.glass->Loaded, 0);
        EXPECT_TRUE(first.log.empty()) << "no event told of another game";
        EXPECT_TRUE(second.log.empty());
    }

    // The game goes on from where it was.
    first.glass->Resume();
    EXPECT_EQ(first.glass->GameState, gsRunning);
    EXPECT_TRUE(first.glass->FallTimer.Enabled());
    EXPECT_EQ(first.glass->Score, 4321);
}

TEST_F(LoadOverAGame, CompleteFileIsTakenOverWithTheEventsOfALoad)
{
    const std::vector<std::uint8_t> secondBefore = Record(*second.glass);
    first.log.clear();
    const TGameFileResult result = LoadGameFile(goodFile, CurrentFormatVersion, Glasses());
    ASSERT_TRUE(result.VersionAccepted);
    EXPECT_EQ(result.PlayerCount, 1);
    EXPECT_EQ(Record(*first.glass), Record(*other.glass));
    EXPECT_EQ(first.glass->Loaded, 1);
    // The events arrive in the order time, score, delay, next, stamped with the receiving game's
    // clock: 3500, not the 1700 of the saved game. The 1 is the saved game's playing time in
    // seconds.
    EXPECT_THAT(first.log,
                ElementsAre("3500 time 1",
                            "3500 score 99 0 " + std::to_string(other.glass->Figures) + " mask 7",
                            "3500 delay " + std::to_string(other.glass->FallDelay()),
                            "3500 next"));
    EXPECT_EQ(Record(*second.glass), secondBefore) << "a one-player file leaves the second glass";

    // The copy is a game of its own that plays on: the glass it came from is not touched.
    first.glass->Resume();
    first.Play(20000);
    EXPECT_GT(first.glass->Figures, other.glass->Figures);
    EXPECT_EQ(other.glass->GameState, gsPaused);
}

// A paused game to save, and a folder to save it in.
class SavedGameFiles : public testing::Test
{
protected:
    SavedGameFiles()
    {
        // Paused before saving, so the tests also have a fixed state to compare with afterwards.
        game.StartGame({0});
        game.glass->Pause();
    }

    test::TempDir dir;
    GameHarness game;
    // Has to stay below game, whose glass it points to.
    TGameGlass *glasses[1] = {game.glass.get()};
};

TEST_F(SavedGameFiles, NameThatIsNotAFileIsRefusedAndNeverReplaced)
{
    const fs::path pipe = dir.Path() / "pipe.zsg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path linkToPipe = dir.Path() / "link.zsg";
    fs::create_symlink(pipe, linkToPipe);

    for (const fs::path &name : {pipe, linkToPipe}) {
        SCOPED_TRACE(name.filename().string());
        // Written as try and catch because the exception's fields are checked too; ADD_FAILURE
        // reports the case where nothing is thrown.
        try {
            WriteGameFile(name, CurrentFormatVersion, glasses);
            ADD_FAILURE() << "wrote over a pipe";
        } catch (const EFOpenError &error) {
            EXPECT_EQ(error.Problem(), TStreamProblem::NotRegularFile);
            // The error carries the name as the caller gave it, so for the link it is the link's
            // path and not the pipe's.
            EXPECT_EQ(error.FileName(), name.string());
        }
        // Reading it would wait for a writer for ever; it is refused before it is opened.
        try {
            LoadGameFile(name, CurrentFormatVersion, glasses);
            ADD_FAILURE() << "read a pipe";
        } catch (const EFOpenError &error) {
            EXPECT_EQ(error.Problem(), TStreamProblem::NotRegularFile);
        }
        // A save that put a new file in place of the name would leave a regular file here.
        EXPECT_TRUE(fs::is_fifo(pipe));
    }
    EXPECT_TRUE(fs::is_symlink(linkToPipe));
    EXPECT_EQ(game.glass->GameState, gsPaused);
}

TEST_F(SavedGameFiles, GameSavedThroughALinkIsWrittenWhereItPoints)
{
    const fs::path target = dir.Path() / "games" / "real.zsg";
    fs::create_directory(target.parent_path());
    // The three old bytes must be gone afterwards: the size checked below is exactly that of a
    // one-player game with one falling figure.
    Put(target, {1, 2, 3});
    const fs::path link = dir.Path() / "link.zsg";
    fs::create_symlink(target, link);

    WriteGameFile(link, CurrentFormatVersion, glasses);
    // Replacing the link itself would also give a readable save, but would leave the file it
    // points to out of date.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::file_size(target), 1062u);

    GameHarness reader;
    TGameGlass *into[] = {reader.glass.get()};
    EXPECT_TRUE(LoadGameFile(link, CurrentFormatVersion, into).VersionAccepted);
    EXPECT_EQ(Record(*reader.glass), Record(*game.glass));
}

// A save through a link whose earlier save was killed half-way: the killed one's new file beside
// the target goes, one of a save still running in this process stays.
TEST_F(SavedGameFiles, SaveRemovesTheNewFilesKilledSavesLeftBesideIt)
{
    const fs::path target = dir.Path() / "games" / "real.zsg";
    fs::create_directory(target.parent_path());
    const fs::path link = dir.Path() / "link.zsg";
    fs::create_symlink(target, link);
    // The child ends at once, which yields a process number that was real but is no longer
    // running. It leaves through _exit so that it doesn't run the test program's exit handlers or
    // flush its buffers a second time.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // Waiting also removes the ended child from the process table; until then its number would
    // still count as in use.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    // The new file's name carries the target's name and the number of the process that wrote it,
    // which is how the two leftovers differ: an ended process here, this one below.
    const fs::path killed = target.parent_path()
                            / (".real.zsg.tmp-" + std::to_string(child) + "-0-1");
    const fs::path running = target.parent_path()
                             / (".real.zsg.tmp-" + std::to_string(::getpid()) + "-9-1");
    Put(killed, {1});
    Put(running, {1});

    // Saving goes through the link, so the leftovers have to be looked for in the target's folder,
    // not in the link's.
    WriteGameFile(link, CurrentFormatVersion, glasses);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_EQ(fs::file_size(target), 1062u);
}

} // namespace
} // namespace zorblet
