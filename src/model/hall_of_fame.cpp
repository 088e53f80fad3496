// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/hall_of_fame.h"

#include <system_error>
#include <utility>

namespace zorblet {

namespace {

// TableOf indexes with no check of its own, so Rename, ClearTable and Note ask this first. With
// two types and three levels, (1, 2) passes, while (2, 0), (0, 3) and any negative number fail.
bool ValidTable(int gameType, int gameLevel)
{
    return gameType >= 0 && gameType < GameTypeCount && gameLevel >= 0
           && gameLevel < GameLevelCount;
}

// Both numbers must already be in range: the cast would turn -1 into a huge index.
TTopList &TableOf(TTopLists &lists, int gameType, int gameLevel)
{
    return lists[static_cast<std::size_t>(gameType)][static_cast<std::size_t>(gameLevel)];
}

// The same result: every field the file keeps.
bool SameResult(const TTopPlayer &a, const TTopPlayer &b)
{
    // Latest is left out, so that a marked entry of this run still matches its unmarked twin read
    // from disk.
    return a.Name == b.Name && a.Figures == b.Figures && a.Lines == b.Lines && a.Score == b.Score
           && a.Seconds == b.Seconds && a.Loaded == b.Loaded && a.GameType == b.GameType
           && a.GameLevel == b.GameLevel;
}

// The hand stays on the results of this run's latest game wherever they now stand.
void CarryLatestMarks(TTopList &merged, const TTopList &current)
{
    // Replayed entries bring the mark they had when they were noted, which a later game may have
    // cleared in the current tables. All marks go first, and only those standing now are set
    // again.
    for (int i = 0; i < merged.Count(); ++i)
        merged.Items(i).Latest = 0;
    for (int i = 0; i < current.Count(); ++i) {
        const TTopPlayer &latest = current.Items(i);
        if (!latest.Latest)
            continue;
        for (int j = 0; j < merged.Count(); ++j) {
            TTopPlayer &entry = merged.Items(j);
            // An entry already marked is passed over, so two marked results with equal fields mark
            // two entries and not the same one twice.
            if (!entry.Latest && SameResult(entry, latest)) {
                entry.Latest = 1;
                break;
            }
        }
    }
}

} // namespace

void THallOfFameJournal::AddResult(TTopLists &lists,
                                   int gameType,
                                   int gameLevel,
                                   const TTopPlayer &entry)
{
    // Apply takes the front of Entries for an Add, so the list must hold exactly this one entry.
    Note(lists, {Kind::Add, gameType, gameLevel, {entry}, {}});
}

void THallOfFameJournal::Rename(
    TTopLists &lists, int gameType, int gameLevel, const std::string &from, const std::string &to)
{
    // Note checks the range too, but the table is indexed here before Note is reached.
    if (!ValidTable(gameType, gameLevel))
        return;
    TChange change{Kind::Rename, gameType, gameLevel, {}, to};
    const TTopList &table = TableOf(lists, gameType, gameLevel);
    for (int i = 0; i < table.Count(); ++i) {
        // The copies are taken before the change is applied and so carry the old name, by which
        // Apply finds them again on other tables.
        if (table.Items(i).Name == from)
            change.Entries.push_back(table.Items(i));
    }
    Note(lists, std::move(change));
}

void THallOfFameJournal::ClearTable(TTopLists &lists, int gameType, int gameLevel)
{
    if (!ValidTable(gameType, gameLevel))
        return;
    TChange change{Kind::Clear, gameType, gameLevel, {}, {}};
    const TTopList &table = TableOf(lists, gameType, gameLevel);
    for (int i = 0; i < table.Count(); ++i)
        change.Entries.push_back(table.Items(i));
    // Clearing an empty table is noted too, with no entries: a replay then deletes nothing, but
    // the journal no longer counts as empty.
    Note(lists, std::move(change));
}

// Every change goes through here, so the live tables and a later replay are changed by the same
// code, and only changes with a valid table are stored.
void THallOfFameJournal::Note(TTopLists &lists, TChange change)
{
    if (!ValidTable(change.GameType, change.GameLevel))
        return;
    Apply(lists, change);
    m_changes.push_back(std::move(change));
}

// The order matters: if a result is added as Ann and then renamed to Bob, the rename looks for
// Ann's entry, which is in a table read from disk only once the add has been replayed.
void THallOfFameJournal::Replay(TTopLists &lists) const
{
    for (const TChange &change : m_changes)
        Apply(lists, change);
}

// The table numbers are not checked here; Note has done it for each stored change.
void THallOfFameJournal::Apply(TTopLists &lists, const TChange &change)
{
    TTopList &table = TableOf(lists, change.GameType, change.GameLevel);
    if (change.What == Kind::Add) {
        table.Add(change.Entries.front());
        // A result cut off here is no longer found by a later rename or clear that touched it, and
        // that change skips it.
        table.Truncate(TopListSize);
        return;
    }
    // Each entry touched then stands for one entry of the same fields now, wherever it is.
    std::vector<bool> taken(static_cast<std::size_t>(table.Count()), false);
    std::vector<int> touched;
    for (const TTopPlayer &seen : change.Entries) {
        for (int i = 0; i < table.Count(); ++i) {
            // Matching is one to one: if this run saw two equal entries and the table now holds
            // three, two are taken and the third is left alone.
            if (!taken[static_cast<std::size_t>(i)] && SameResult(table.Items(i), seen)) {
                taken[static_cast<std::size_t>(i)] = true;
                touched.push_back(i);
                break;
            }
        }
    }
    if (change.What == Kind::Rename) {
        for (const int i : touched)
            table.Items(i).Name = change.To;
        return;
    }
    // Backwards, because a deletion moves the entries after it: with 1 and 2 taken, deleting 1
    // first would put the old 2 where `taken` no longer points to it.
    for (int i = table.Count() - 1; i >= 0; --i) {
        if (taken[static_cast<std::size_t>(i)])
            table.Delete(i);
    }
}

TTopLists MergeHallOfFame(const TTopLists &onDisk,
                          const TTopLists &current,
                          const THallOfFameJournal &journal)
{
    // The result is built from the disk's tables and the journal alone; `current` gives only its
    // marks. An entry that another program removed from the file therefore does not come back.
    TTopLists merged = onDisk;
    journal.Replay(merged);
    for (int t = 0; t < GameTypeCount; ++t) {
        for (int l = 0; l < GameLevelCount; ++l)
            CarryLatestMarks(TableOf(merged, t, l), current[t][l]);
    }
    return merged;
}

THallOfFameFile::THallOfFameFile(std::filesystem::path fileName)
    : m_fileName(std::move(fileName))
{}

std::filesystem::path THallOfFameFile::TargetFile() const
{
    std::error_code error;
    return ResolvedTarget(m_fileName, error);
}

THallOfFameWrite THallOfFameFile::RefusedWrite(const THallOfFameRead &why)
{
    THallOfFameWrite refused;
    refused.Status = THallOfFameWrite::Refused;
    refused.Problem = why.Problem;
    refused.Error = why.Error;
    return refused;
}

// Nothing is returned if either the size or the time cannot be had, since half a stamp could match
// the wrong state.
std::optional<THallOfFameFile::TStamp> THallOfFameFile::StampOfFile() const
{
    std::error_code error;
    TStamp stamp;
    stamp.Size = std::filesystem::file_size(m_fileName, error);
    if (error)
        return std::nullopt;
    stamp.Modified = std::filesystem::last_write_time(m_fileName, error);
    if (error)
        return std::nullopt;
    return stamp;
}

THallOfFameRead THallOfFameFile::Read(TTopLists &lists,
                                      std::int32_t &gameType,
                                      std::int32_t &gameLevel,
                                      bool *againstComputer)
{
    const std::filesystem::path target = TargetFile();
    RemoveStaleTemporaryFiles(target.parent_path(), target.filename().string());
    const THallOfFameRead read = LoadHallOfFame(m_fileName,
                                                lists,
                                                gameType,
                                                gameLevel,
                                                againstComputer);
    switch (read.Status) {
    case THallOfFameRead::Read:
    case THallOfFameRead::Missing:
        break;
    case THallOfFameRead::Damaged:
        // Taking the copy left the file as it was: this is the damage already kept.
        m_damagedKept = StampOfFile();
        // Without a whole copy the damaged file is all there is of its results: it stays.
        if (read.Backup.empty())
            m_refusal = RefusedWrite(read);
        break;
    case THallOfFameRead::Unreadable:
    case THallOfFameRead::NotRegular:
        // Unlike in Write, where these two outcomes refuse a single write, here they refuse for
        // the whole run: m_refusal is never reset.
        m_refusal = RefusedWrite(read);
        break;
    }
    return read;
}

THallOfFameWrite THallOfFameFile::Write(TTopLists &lists,
                                        std::int32_t gameType,
                                        std::int32_t gameLevel,
                                        bool againstComputer)
{
    if (m_refusal)
        return *m_refusal;
    THallOfFameWrite result;
    TTopLists onDisk;
    std::int32_t typeOnDisk = 0;
    std::int32_t levelOnDisk = 0;
    // The type and level read here are dropped; the caller's own go into the file.
    const THallOfFameRead read = ReadHallOfFameFile(m_fileName, onDisk, typeOnDisk, levelOnDisk);
    TTopLists merged;
    switch (read.Status) {
    case THallOfFameRead::Read:
    case THallOfFameRead::Missing:
        merged = MergeHallOfFame(onDisk, lists, m_journal);
        break;
    case THallOfFameRead::Unreadable:
    case THallOfFameRead::NotRegular:
        // Perhaps only for now (a permission being changed): the next write looks again.
        return RefusedWrite(read);
    case THallOfFameRead::Damaged: {
        // Damaged since it was read (by someone else), unless it is the damage already kept.
        const std::optional<TStamp> stamp = StampOfFile();
        // The test for a missing stamp is needed: two empty optionals compare equal, so a file
        // whose state is unknown would pass for one already copied.
        if (!stamp || stamp != m_damagedKept) {
            result.Backup = KeepDamagedCopy(m_fileName);
            if (result.Backup.empty()) {
                m_refusal = RefusedWrite(read);
                return *m_refusal;
            }
            // Remembered before the save, so that if the save fails, the next write does not copy
            // the unchanged file again.
            m_damagedKept = stamp;
        }
        // The whole of it is in the copy; this run's tables hold every entry read whole from it
        // at start, with this run's changes.
        merged = lists;
        // No replay in this case: the tables already have the journal's changes, and an added
        // result would stand twice.
        break;
    }
    }
    try {
        SaveHallOfFame(m_fileName, merged, gameType, gameLevel, againstComputer);
    } catch (const EStreamError &error) {
        // The tables and the journal are untouched at this point, so the next write tries the same
        // changes again. Backup stays set if a copy was made.
        result.Status = THallOfFameWrite::Failed;
        result.Problem = error.what();
        result.Error = error;
        return result;
    }
    // The tables and the journal change together, and only after the save. The file now holds the
    // changes, so a journal kept any longer would add its results a second time at the next write.
    lists = std::move(merged);
    m_journal.Forget();
    return result;
}

bool THallOfFameFile::Refresh(TTopLists &lists) const
{
    if (m_refusal)
        return false;
    TTopLists onDisk;
    std::int32_t typeOnDisk = 0;
    std::int32_t levelOnDisk = 0;
    // A missing file also gives false here, though Write accepts one and creates it.
    if (ReadHallOfFameFile(m_fileName, onDisk, typeOnDisk, levelOnDisk).Status
        != THallOfFameRead::Read)
        return false;
    // The journal is kept, as the file still lacks its changes. Each call starts from the disk's
    // tables, so repeated calls do not add a result twice.
    lists = MergeHallOfFame(onDisk, lists, m_journal);
    return true;
}

} // namespace zorblet
