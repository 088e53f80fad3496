// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The hall of fame: the best results of each game type and level, and the file that keeps all
// six tables between runs.

#include "model/game_kinds.h"
#include "platform/core/cp1251.h"
#include "platform/core/stream.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorblet {

class TGameGlass;

// Entries a table keeps.
inline constexpr int TopListSize = 10;

// The longest name a table keeps, in bytes: as many as the name box takes characters, so that
// a name spelled longer in plain letters ("ß" as ss) never grows a file past what it can read.
inline constexpr std::size_t MaxNameLength = 32767;

// A name typed in any language as a table keeps it: its nearest Windows-1251 letters, cut to
// MaxNameLength bytes. Not Ok when it holds characters with no nearest letters at all.
Cp1251Result KeptName(std::string_view utf8);

// One result. Name holds the Windows-1251 bytes of the file, unchanged.
class TTopPlayer
{
public:
    TTopPlayer() = default;
    TTopPlayer(const TGameGlass &glass, std::string name);

    // Length of the name, its bytes, then Figures, Score, Lines, Seconds (int32 each) and
    // Loaded, GameType, GameLevel (one byte each). Latest is not kept.
    void WriteTo(TStream &stream) const;
    // Raises EReadError when the record does not fit the data; Latest keeps its value.
    void ReadFrom(TStream &stream);

    std::string Name;
    std::int32_t Figures = 0;
    std::int32_t Lines = 0;
    std::int32_t Score = 0;
    std::int32_t Seconds = 0;
    std::uint8_t Loaded = 0;
    std::uint8_t Latest = 0;
    std::int8_t GameType = 0;
    std::int8_t GameLevel = 1;
};

// A table of results, best score first once sorted.
class TTopList
{
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    TTopPlayer &Items(int index) { return m_entries[static_cast<std::size_t>(index)]; }
    const TTopPlayer &Items(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

    void Add(const TTopPlayer &entry) { m_entries.push_back(entry); }
    void Delete(int index);
    void Clear() { m_entries.clear(); }
    // Entries of equal score keep their order, so an earlier result stays above a later one.
    void SortByScore();
    void Truncate(int count);
    // The 1-based place a result with this score would take: below every equal score.
    int PlaceFor(std::int32_t score);

    // -1 when a scores more than b, 1 when less, 0 when equal.
    static int CompareScores(const TTopPlayer &a, const TTopPlayer &b);

    // Count, then the records in table order. Loading raises EReadError on damage, with the
    // table holding the records read whole before it (none when the count itself is wrong).
    void Save(TStream &stream, int version) const;
    void Load(TStream &stream, int version);

private:
    std::vector<TTopPlayer> m_entries;
};

// The six tables, indexed by game type, then level.
using TTopLists = std::array<std::array<TTopList, GameLevelCount>, GameTypeCount>;

// What reading the hall-of-fame file found.
struct THallOfFameRead
{
    enum Outcome {
        Read,
        Missing,
        Damaged,
        // There is something at the path that cannot be read (no permission, a link that leads
        // nowhere readable): it must never be written over.
        Unreadable,
        // A folder, a FIFO or a device: never opened, never replaced.
        NotRegular
    };
    Outcome Status = Missing;
    // For a damaged file: where its bytes were kept before anything else could overwrite it,
    // or empty when even that copy failed.
    std::filesystem::path Backup;
    std::string Problem;
    // The failure itself, for a message in the player's language.
    std::optional<EStreamError> Error;
};

// Reads the six tables and, when the data goes on after them, the game type and level last
// chosen (each taken as 0 when out of range), and then whether the menu's two-player game was
// against the computer: an int32 of 1, where anything else, or nothing (a file of the plain
// choice, or of an older program, ends before it), is a game of people. Damaged data keeps every entry read whole
// before the damage and starts the rest empty; the result says so.
THallOfFameRead ReadHallOfFame(TStream &stream,
                               TTopLists &lists,
                               std::int32_t &gameType,
                               std::int32_t &gameLevel,
                               bool *againstComputer = nullptr);
void WriteHallOfFame(TStream &stream,
                     const TTopLists &lists,
                     std::int32_t gameType,
                     std::int32_t gameLevel,
                     bool againstComputer = false);

// The same on the file. A missing file gives empty tables; a damaged one is also copied to a
// backup beside it before anything can overwrite it. A file that cannot be read, or is not a
// regular file, gives empty tables and says so; it is never opened in a way that could wait.
THallOfFameRead LoadHallOfFame(const std::filesystem::path &fileName,
                               TTopLists &lists,
                               std::int32_t &gameType,
                               std::int32_t &gameLevel,
                               bool *againstComputer = nullptr);
// As LoadHallOfFame, but a damaged file is only reported, not copied.
THallOfFameRead ReadHallOfFameFile(const std::filesystem::path &fileName,
                                   TTopLists &lists,
                                   std::int32_t &gameType,
                                   std::int32_t &gameLevel,
                                   bool *againstComputer = nullptr);
// Copies a damaged file whole to the first free "<file>.damaged", "<file>.damaged-2", ...
// through the safe writer, so that the copy is either complete and on disk or not there at all.
// Returns the copy's path, or empty when it could not be made.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path &fileName);

// Writes the six tables and the two integers, and a third one of 1 when the menu's game is
// against the computer. The file is replaced only once all of it is on
// disk; a failure raises EFOpenError or EWriteError and leaves the old file as it was.
void SaveHallOfFame(const std::filesystem::path &fileName,
                    const TTopLists &lists,
                    std::int32_t gameType,
                    std::int32_t gameLevel,
                    bool againstComputer = false);

} // namespace zorblet
