// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The hall of fame on disk: read once at start into the play session's tables, written after
// every change to them under the lock the copies of the game share, and a last time at the end.
// What goes wrong with the file is told to the player once, in the interface's language, and
// never while a game is played.

#include "model/hall_of_fame.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorblet {

class TLanguageControl;
class TPlaySession;

class THallOfFameStore
{
public:
    // The file at path, or zorblet.hsc in the working folder of this moment when path is empty;
    // nothing is read until Read.
    THallOfFameStore(TPlaySession &session, const TLanguageControl &language, const QString &path);
    ~THallOfFameStore();

    // Where the hall of fame is read and written.
    const QString &Path() const { return m_path; }

    // At start: the tables, the game type, the level and the choice of the computer into the
    // session, which keeps its changes in the file's journal from now on. A file that cannot be
    // used is told here; a failure of the read itself is reported and leaves the tables empty.
    void Read();
    // Takes in what other copies of the game wrote since, before the tables are shown.
    void Refresh();
    // Writes the tables after a change to them (a result, a name, a table cleared). A failure
    // is told once, until a write succeeds again; the change waits for the next write.
    void Store();
    // The last write, at the end; a failure is told. Later calls do nothing.
    void Save();

private:
    void ReadFile();
    // Tells where the writes so far have kept damaged files they found.
    void TellDamagedCopies();
    // One locked write; a damaged file copied aside on the way is told later.
    THallOfFameWrite WriteNow();
    // Why the file failed, in the interface's language; the English problem text stands in for
    // a failure that carries no kind.
    QString ProblemText(const std::optional<EStreamError> &error, const std::string &problem) const;
    QString Text(int number) const;
    void Tell(const QString &text, bool error) const;

    TPlaySession &m_session;
    const TLanguageControl &m_language;
    QString m_path;
    std::unique_ptr<THallOfFameFile> m_file;
    bool m_saved = false;
    // The player has been told that the hall of fame is not being written.
    bool m_problemShown = false;
    // Copies of damaged files made while a game was played, told when it is over.
    std::vector<std::filesystem::path> m_untoldCopies;
};

} // namespace zorblet
