// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The hall of fame kept in step with its file while the game runs. Another copy of the game in
// the same folder may write the file too, so a write never puts this run's tables over it
// blindly: it reads the file as it is now and applies this run's own changes to it, in the order
// they were made.

#include "model/top_list.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorblet {

// This run's changes to the six tables since the last successful write.
class THallOfFameJournal
{
public:
    // Each one changes the tables as the game does and notes the change. Replayed on other
    // tables, a rename and a clear touch only the entries this run had in the table when it
    // made them, so that results another program added meanwhile are neither renamed nor lost.
    // A result: added, then the table cut to TopListSize entries.
    void AddResult(TTopLists &lists, int gameType, int gameLevel, const TTopPlayer &entry);
    // Every entry of the table named `from` takes the name `to`.
    void Rename(TTopLists &lists,
                int gameType,
                int gameLevel,
                const std::string &from,
                const std::string &to);
    // The table is emptied.
    void ClearTable(TTopLists &lists, int gameType, int gameLevel);

    bool Empty() const { return m_changes.empty(); }
    void Forget() { m_changes.clear(); }

    // Applies the changes again, in their order, to other tables.
    void Replay(TTopLists &lists) const;

private:
    enum class Kind { Add, Rename, Clear };
    struct TChange
    {
        Kind What;
        int GameType;
        int GameLevel;
        // The result added; for a rename or a clear, the entries it touched.
        std::vector<TTopPlayer> Entries;
        std::string To; // the new name
    };
    void Note(TTopLists &lists, TChange change);
    static void Apply(TTopLists &lists, const TChange &change);

    std::vector<TChange> m_changes;
};

// The tables a write keeps: those found on disk with the journal's changes applied. The entries
// of `current` marked Latest keep their mark on the entry of the same fields, if it is still in
// its table.
TTopLists MergeHallOfFame(const TTopLists &onDisk,
                          const TTopLists &current,
                          const THallOfFameJournal &journal);

// What a write of the hall of fame did.
struct THallOfFameWrite
{
    enum Outcome {
        Written,
        // Nothing was written because the file there must not be replaced: it cannot be read,
        // it is not a regular file, or it is damaged and no whole copy of it could be made.
        Refused,
        // The write itself failed (a full disk, no room for the lock); the next one may do.
        Failed
    };
    Outcome Status = Written;
    std::string Problem;
    // The same, in a form the window can put into the player's language.
    std::optional<EStreamError> Error;
    // A damaged file met on the way was copied here before it was replaced.
    std::filesystem::path Backup;
};

// The hall-of-fame file of one run: reads it at start, then writes this run's changes into
// whatever the file holds at each write. Taking turns with other programs (the lock) is the
// caller's part.
class THallOfFameFile
{
public:
    explicit THallOfFameFile(std::filesystem::path fileName);

    const std::filesystem::path &FileName() const { return m_fileName; }
    // The file the writes replace: where the name leads when it is a symbolic link.
    std::filesystem::path TargetFile() const;
    THallOfFameJournal &Journal() { return m_journal; }
    bool Pending() const { return !m_journal.Empty(); }
    // Whether the file was found such that it must not be written over for the rest of the run;
    // every later write gives the reason as its problem.
    bool Refused() const { return m_refusal.has_value(); }

    // At start: the tables and the trailing game type, level and choice of the computer, as
    // LoadHallOfFame reads them (a damaged file is copied aside first). A file that must not be
    // written over makes every later write refuse. The new files of writes killed before they
    // finished are removed.
    THallOfFameRead Read(TTopLists &lists,
                         std::int32_t &gameType,
                         std::int32_t &gameLevel,
                         bool *againstComputer = nullptr);

    // Reads the file as it is now, applies the journal and writes the result with this run's
    // game type, level and choice of the computer. On success the tables become the written
    // ones (other programs' results included) and the journal is empty; otherwise both are left
    // as they were.
    THallOfFameWrite Write(TTopLists &lists,
                           std::int32_t gameType,
                           std::int32_t gameLevel,
                           bool againstComputer = false);

    // The tables as the next write would make them, without writing: what the file holds now
    // (other programs' results included) with this run's changes not yet written. False, and
    // the tables left as they are, when the file cannot be read as a whole.
    bool Refresh(TTopLists &lists) const;

private:
    // What tells one state of the file from another without reading it again.
    struct TStamp
    {
        std::uintmax_t Size = 0;
        std::filesystem::file_time_type Modified;
        bool operator==(const TStamp &) const = default;
    };
    std::optional<TStamp> StampOfFile() const;
    // A write that must not be made, for the reason the read gave.
    static THallOfFameWrite RefusedWrite(const THallOfFameRead &why);

    std::filesystem::path m_fileName;
    THallOfFameJournal m_journal;
    // What every write answers once the file must not be written over for the rest of the run.
    std::optional<THallOfFameWrite> m_refusal;
    // The damaged file already copied aside, so that the same damage is not copied again.
    std::optional<TStamp> m_damagedKept;
};

} // namespace zorblet
