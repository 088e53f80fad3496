// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/hall_of_fame_store.h"

#include "app/file_problem.h"
#include "app/hall_of_fame_lock.h"
#include "app/language_control.h"
#include "app/texts.h"
#include "model/play_session.h"
#include "platform/core/message.h"
#include "platform/qt/guarded_application.h"

#include <QDir>

namespace zorblet {

THallOfFameStore::THallOfFameStore(TPlaySession &session,
                                   const TLanguageControl &language,
                                   const QString &path)
    : m_session(session)
    , m_language(language)
    , m_path(path.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("zorblet.hsc")) : path)
{}

THallOfFameStore::~THallOfFameStore() = default;

QString THallOfFameStore::Text(int number) const
{
    return m_language.Text(number);
}

void THallOfFameStore::Tell(const QString &text, bool error) const
{
    ShowMessageBox(text.toStdString(),
                   Text(txtProductName).toStdString(),
                   MessageButtons::Ok,
                   error ? MessageIcon::Error : MessageIcon::Warning);
}

QString THallOfFameStore::ProblemText(const std::optional<EStreamError> &error,
                                      const std::string &problem) const
{
    return FileProblemText(error.value_or(EStreamError(problem)), m_language.Base());
}

void THallOfFameStore::Read()
{
    // What the file holds can make the read fail, never end the start.
    RunGuarded(QStringLiteral("reading the hall of fame"), [this] { ReadFile(); });
    if (!m_file) { // never left without one to write the run's results to
        m_file = std::make_unique<THallOfFameFile>(m_path.toStdString());
        m_session.SetJournal(&m_file->Journal());
    }
}

void THallOfFameStore::ReadFile()
{
    m_file = std::make_unique<THallOfFameFile>(m_path.toStdString());
    m_session.SetJournal(&m_file->Journal());
    std::int32_t gameType = 0;
    std::int32_t gameLevel = 0;
    bool againstComputer = false;
    const THallOfFameRead read = m_file->Read(m_session.TopLists(),
                                              gameType,
                                              gameLevel,
                                              &againstComputer);
    m_session.SetGameType(gameType);
    m_session.SetGameLevel(gameLevel);
    m_session.SetAgainstComputer(againstComputer);
    QString text;
    switch (read.Status) {
    case THallOfFameRead::Read:
    case THallOfFameRead::Missing:
        return;
    case THallOfFameRead::Damaged:
        // Nothing the player earned is lost: the file's bytes were kept beside it, told the way
        // a copy made by a later write is, or else the file itself stays.
        if (!read.Backup.empty()) {
            m_untoldCopies.push_back(read.Backup);
            TellDamagedCopies();
            return;
        }
        text = Text(txtHallOfFameDamagedNoCopy) + ProblemText(read.Error, read.Problem) + u'\n'
               + Text(txtHallOfFameLeftAlone);
        break;
    case THallOfFameRead::Unreadable:
        text = Text(txtHallOfFameUnreadable) + ProblemText(read.Error, read.Problem) + u'\n'
               + Text(txtHallOfFameLeftAlone);
        break;
    case THallOfFameRead::NotRegular:
        text = Text(txtHallOfFameNotRegular) + m_path + u'\n' + Text(txtHallOfFameLeftAlone);
        break;
    }
    m_problemShown = m_file->Refused();
    Tell(text, false);
}

void THallOfFameStore::Refresh()
{
    // Another copy of the game may have written results since this one last read the file.
    if (m_file)
        m_file->Refresh(m_session.TopLists());
}

void THallOfFameStore::TellDamagedCopies()
{
    for (const std::filesystem::path &copy : m_untoldCopies)
        Tell(Text(txtHallOfFameDamaged) + QString::fromStdString(copy.string()), false);
    m_untoldCopies.clear();
}

THallOfFameWrite THallOfFameStore::WriteNow()
{
    THallOfFameWrite written = WriteHallOfFameLocked(*m_file,
                                                     m_session.TopLists(),
                                                     m_session.GameType(),
                                                     m_session.GameLevel(),
                                                     m_session.AgainstComputer());
    if (!written.Backup.empty())
        m_untoldCopies.push_back(written.Backup);
    return written;
}

void THallOfFameStore::Store()
{
    if (!m_file)
        return;
    const THallOfFameWrite written = WriteNow();
    // A message box now would stop a game still being played; the next write, or the last
    // one at exit, tells it instead.
    const bool playing = m_session.AnyRunning();
    if (!playing)
        TellDamagedCopies();
    if (written.Status == THallOfFameWrite::Written) {
        m_problemShown = false;
        return;
    }
    if (m_problemShown || playing)
        return;
    m_problemShown = true;
    const QString next = m_file->Refused() ? Text(txtHallOfFameLeftAlone)
                                           : Text(txtHallOfFameWrittenLater);
    Tell(Text(txtHallOfFameNotSaved) + m_path + u'\n' + ProblemText(written.Error, written.Problem)
             + u'\n' + next,
         true);
}

void THallOfFameStore::Save()
{
    if (m_saved || !m_file)
        return;
    m_saved = true;
    // Told at start that the file is left alone, and nothing of this run is lost by it.
    if (m_file->Refused() && !m_file->Pending())
        return;
    const THallOfFameWrite written = WriteNow();
    TellDamagedCopies();
    if (written.Status == THallOfFameWrite::Written)
        return;
    const int intro = written.Status == THallOfFameWrite::Refused ? txtHallOfFameResultsNotWritten
                                                                  : txtHallOfFameNotSaved;
    Tell(Text(intro) + m_path + u'\n' + ProblemText(written.Error, written.Problem), true);
}

} // namespace zorblet
