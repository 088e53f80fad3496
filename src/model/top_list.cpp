// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/top_list.h"

#include "model/game_glass.h"
#include "model/records.h"

#include <algorithm>
#include <system_error>

namespace zorblet {

// Ranks game results by score in tables and carries those tables to and from the hall-of-fame
// file. A result is a snapshot of a glass's counters and game kind. Loading goes from the file,
// through a check of what is at the path, into memory and then table by table and record by
// record; stream errors on the way become a status beside whatever was read whole. Saving builds
// the same sequence in memory and lets write errors reach the caller. The data has no field marks,
// so readers and writers must keep the same order.
TTopPlayer::TTopPlayer(const TGameGlass &glass, std::string name)
    : Name(std::move(name))
    , Seconds(glass.Seconds)
    , Loaded(static_cast<std::uint8_t>(glass.Loaded))
{
    glass.GetCounters(Score, Figures, Lines);
    glass.GetGameKind(GameType, GameLevel);
}

void TTopPlayer::WriteTo(TStream &stream) const
{
    // The length counts bytes, not letters, and ReadFrom needs it to find where the counters
    // begin.
    WriteInt32(stream, static_cast<std::int32_t>(Name.size()));
    WriteBytes(stream, Name);
    WriteInt32(stream, Figures);
    WriteInt32(stream, Score);
    WriteInt32(stream, Lines);
    WriteInt32(stream, Seconds);
    // The cast only changes how the byte is seen: 200 goes out as -56, and the cast back in
    // ReadFrom makes it 200 again.
    WriteInt8(stream, static_cast<std::int8_t>(Loaded));
    WriteInt8(stream, GameType);
    WriteInt8(stream, GameLevel);
}

namespace {
// A record without its name: the length and the counters and flags after the name.
constexpr int FixedRecordSize = 23;

// Every table full of the longest names still makes a file the reader takes.
static_assert(GameTypeCount * GameLevelCount * TopListSize * (MaxNameLength + FixedRecordSize)
              < static_cast<std::size_t>(MaxRecordFileSize));
} // namespace

Cp1251Result KeptName(std::string_view utf8)
{
    // The cut follows the conversion because the limit is in stored bytes. Windows-1251 has one
    // byte per letter, so cutting there cannot split one.
    Cp1251Result kept = Utf8ToNearestCp1251(utf8);
    if (kept.Text.size() > MaxNameLength)
        kept.Text.resize(MaxNameLength);
    return kept;
}

void TTopPlayer::ReadFrom(TStream &stream)
{
    const std::int32_t length = ReadInt32(stream);
    // Of the 23 fixed bytes the 4 of the length are already read, so 19 must still follow the
    // name. With 24 bytes left a name of 5 passes and one of 6 fails. Checking first also keeps a
    // damaged length from asking for a huge buffer.
    Expect(length >= 0 && length <= Remaining(stream) - (FixedRecordSize - 4),
           "name longer than the data");
    // Without a zero byte find returns npos, the largest value, and min then keeps the full
    // length.
    std::string name = ReadBytes(stream, length);
    // A stored name ends at its first zero byte.
    name.resize(std::min(name.size(), name.find('\0')));
    Name = std::move(name);
    Figures = ReadInt32(stream);
    Score = ReadInt32(stream);
    Lines = ReadInt32(stream);
    Seconds = ReadInt32(stream);
    Loaded = static_cast<std::uint8_t>(ReadInt8(stream));
    GameType = ReadInt8(stream);
    GameLevel = ReadInt8(stream);
}

void TTopList::Delete(int index)
{
    // An index outside the table is ignored, so the table stays as it is.
    if (index < 0 || index >= Count())
        return;
    m_entries.erase(m_entries.begin() + index);
}

int TTopList::CompareScores(const TTopPlayer &a, const TTopPlayer &b)
{
    // Comparing instead of subtracting keeps scores far apart from overflowing.
    if (a.Score > b.Score)
        return -1;
    return a.Score < b.Score ? 1 : 0;
}

void TTopList::SortByScore()
{
    std::stable_sort(m_entries.begin(),
                     m_entries.end(),
                     [](const TTopPlayer &a, const TTopPlayer &b) {
                         // Equal scores compare as 0 and so neither goes before the other, which a
                         // valid sort order needs.
                         return CompareScores(a, b) < 0;
                     });
}

void TTopList::Truncate(int count)
{
    // Sorting first makes the entries cut from the end the lowest ones; among equal scores the
    // later one goes. A negative count empties the table.
    SortByScore();
    while (Count() > std::max(count, 0))
        Delete(Count() - 1);
}

int TTopList::PlaceFor(std::int32_t score)
{
    // The search for the first lower score relies on sorted entries, so asking for a place also
    // reorders the table. With 500, 300, 300, 100 a score of 300 gets place 4 and a score of 50
    // gets place 5. A full table of ten can answer 11, which is outside the list.
    SortByScore();
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).Score < score)
            return i + 1;
    }
    return Count() + 1;
}

void TTopList::Save(TStream &stream, int version) const
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TTopList", true))
        return;
    // Load refuses a count above TopListSize, so a table has to be truncated to that size before
    // it is saved.
    WriteInt32(stream, Count());
    for (const TTopPlayer &entry : m_entries)
        entry.WriteTo(stream);
}

void TTopList::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TTopList", false))
        return;
    Clear();
    const std::int32_t count = ReadInt32(stream);
    // The count is checked before it sizes the reservation, and the table is already empty if it
    // is refused.
    Expect(count >= 0 && count <= TopListSize, "table count out of range");
    m_entries.reserve(static_cast<std::size_t>(count));
    // A file cut short inside the table still holds the entries before the cut: each one read
    // whole is kept, and the damage is raised at the first that is not there.
    for (std::int32_t i = 0; i < count; ++i) {
        // The record is read into a local entry, so one that fails halfway never joins the table.
        TTopPlayer entry;
        entry.ReadFrom(stream);
        m_entries.push_back(std::move(entry));
    }
}

namespace {

// The first free name of the form "<file>.damaged", "<file>.damaged-2", ...
std::filesystem::path BackupName(const std::filesystem::path &fileName)
{
    std::filesystem::path candidate = fileName;
    candidate += ".damaged";
    std::error_code ignored;
    // If ".damaged" and ".damaged-2" are taken, the result is ".damaged-3". The upper bound keeps
    // the search from running on without end.
    for (int n = 2; std::filesystem::exists(candidate, ignored) && n < 1000; ++n) {
        candidate = fileName;
        candidate += ".damaged-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

// Stream errors end in an empty path instead of an exception, so a failed backup does not stop the
// caller from using the entries it has read.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path &fileName)
{
    // Only a regular file is opened: a FIFO put there meanwhile would hold the open.
    if (KindOfFile(fileName) != FileKind::Regular)
        return {};
    const std::filesystem::path backup = BackupName(fileName);
    try {
        TFileStream source(fileName, FileMode::OpenRead);
        TSafeFileWriter copy(backup);
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            // Zero or less ends the loop for the end of the file and for a failed read alike,
            // which is why the position is compared with the size afterwards.
            const std::int64_t got = source.Read(buffer.data(),
                                                 static_cast<std::int64_t>(buffer.size()));
            if (got <= 0)
                break;
            copy.WriteBuffer(buffer.data(), got);
        }
        // A read that stopped short of the end is no complete copy.
        if (source.Position() != source.Size())
            return {};
        // The returns before this point skip the commit, so an incomplete copy does not appear
        // under the backup name.
        copy.Commit();
    } catch (const EStreamError &) {
        return {};
    }
    return backup;
}

namespace {

void ClearAll(TTopLists &lists)
{
    for (auto &byType : lists) {
        for (TTopList &list : byType)
            list.Clear();
    }
}

} // namespace

THallOfFameRead ReadHallOfFame(TStream &stream,
                               TTopLists &lists,
                               std::int32_t &gameType,
                               std::int32_t &gameLevel,
                               bool *againstComputer)
{
    // Clearing comes first so that tables after a damaged spot are empty instead of holding
    // earlier results.
    ClearAll(lists);
    THallOfFameRead result;
    result.Status = THallOfFameRead::Read;
    try {
        // The tables follow one another without marks, so after damage in one there is no telling
        // where the next begins, and reading stops.
        for (auto &byType : lists) {
            for (TTopList &list : byType)
                list.Load(stream, CurrentFormatVersion);
        }
        // Data that ends with the last table is complete; the caller's type, level and opponent
        // choice then keep their values.
        if (Remaining(stream) > 0) {
            // Both numbers are read before either is assigned, so a tail cut between them changes
            // neither choice.
            const std::int32_t type = ReadInt32(stream);
            const std::int32_t level = ReadInt32(stream);
            gameType = type >= 0 && type < GameTypeCount ? type : 0;
            gameLevel = level >= 0 && level < GameLevelCount ? level : 0;
            // Only whole and only 1 counts: a choice, not a result, so a short or strange tail
            // falls back to a game of people rather than make the file damaged.
            const bool computer = Remaining(stream) >= 4 && ReadInt32(stream) == 1;
            if (againstComputer)
                *againstComputer = computer;
        }
    } catch (const EReadError &error) {
        result.Status = THallOfFameRead::Damaged;
        result.Problem = error.what();
        result.Error = error;
    }
    return result;
}

void WriteHallOfFame(TStream &stream,
                     const TTopLists &lists,
                     std::int32_t gameType,
                     std::int32_t gameLevel,
                     bool againstComputer)
{
    // The nesting, type outside and level inside, must match ReadHallOfFame. Six empty tables take
    // 24 bytes for their counts, the type and level bring that to 32, and the opponent choice
    // makes it 36.
    for (const auto &byType : lists) {
        for (const TTopList &list : byType)
            list.Save(stream, CurrentFormatVersion);
    }
    WriteInt32(stream, gameType);
    WriteInt32(stream, gameLevel);
    // Only when chosen: a file of the plain choice stays as every earlier program wrote it.
    if (againstComputer)
        WriteInt32(stream, 1);
}

THallOfFameRead ReadHallOfFameFile(const std::filesystem::path &fileName,
                                   TTopLists &lists,
                                   std::int32_t &gameType,
                                   std::int32_t &gameLevel,
                                   bool *againstComputer)
{
    // The early returns below rely on this to give empty tables.
    ClearAll(lists);
    THallOfFameRead result;
    int error = 0;
    // The kind is settled before anything is opened, since opening a FIFO could wait for a writer.
    switch (KindOfFile(fileName, &error)) {
    case FileKind::Missing:
        return result; // no file yet: nothing to read and nothing lost
    case FileKind::NotRegular:
        result.Status = THallOfFameRead::NotRegular;
        result.Problem = fileName.string() + ": not a regular file";
        result.Error = EStreamError(result.Problem,
                                    TStreamProblem::NotRegularFile,
                                    fileName.string());
        return result;
    case FileKind::Unknown:
        result.Status = THallOfFameRead::Unreadable;
        result.Problem = fileName.string() + ": " + std::system_category().message(error);
        result.Error = EStreamError(result.Problem,
                                    TStreamProblem::CannotOpen,
                                    fileName.string(),
                                    error);
        return result;
    case FileKind::Regular:
        break;
    }
    std::vector<std::uint8_t> contents;
    // A failed open is kept apart from other stream errors: it gives Unreadable, while the rest
    // give Damaged, the one status for which LoadHallOfFame makes a backup.
    try {
        contents = ReadWholeFile(fileName);
    } catch (const EFOpenError &error) {
        // It is there, but this program may not read it (or it went in the meantime).
        result.Status = THallOfFameRead::Unreadable;
        result.Problem = error.what();
        result.Error = error;
        return result;
    } catch (const EStreamError &error) {
        result.Status = THallOfFameRead::Damaged;
        result.Problem = error.what();
        result.Error = error;
        return result;
    }
    TMemoryStream stream(std::move(contents));
    return ReadHallOfFame(stream, lists, gameType, gameLevel, againstComputer);
}

THallOfFameRead LoadHallOfFame(const std::filesystem::path &fileName,
                               TTopLists &lists,
                               std::int32_t &gameType,
                               std::int32_t &gameLevel,
                               bool *againstComputer)
{
    THallOfFameRead result = ReadHallOfFameFile(fileName,
                                                lists,
                                                gameType,
                                                gameLevel,
                                                againstComputer);
    // The backup has to be made before a later save replaces the file. If it fails, Backup stays
    // empty and the status is still Damaged.
    if (result.Status == THallOfFameRead::Damaged)
        result.Backup = KeepDamagedCopy(fileName);
    return result;
}

void SaveHallOfFame(const std::filesystem::path &fileName,
                    const TTopLists &lists,
                    std::int32_t gameType,
                    std::int32_t gameLevel,
                    bool againstComputer)
{
    // Everything is put together in memory first, so an error while building it comes before the
    // file is touched.
    TMemoryStream stream;
    WriteHallOfFame(stream, lists, gameType, gameLevel, againstComputer);
    WriteWholeFile(fileName, stream.Bytes());
}

} // namespace zorblet
