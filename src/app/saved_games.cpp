// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saved games from the menu: the file dialogs, the header check and the messages after saving
// and loading. A failed save is told and never reported as saved; a damaged file is refused
// and the game in play stays as it was. The game in play when the window closes is kept and
// comes back at the next start.

#include "app/saved_games.h"

#include "app/file_problem.h"
#include "app/game_checkpoint.h"
#include "app/kept_game_claim.h"
#include "app/language_control.h"
#include "app/session_events.h"
#include "app/texts.h"
#include "model/computer_player.h"
#include "model/play_session.h"
#include "model/saved_game.h"
#include "platform/core/message.h"
#include "platform/qt/quit_request.h"
#include "ui/design.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#include <utility>

namespace zorblet {

namespace {

// "All files|*.*|ZORBLET files|*.zsg" as Qt's "All files (*.*)", "ZORBLET files (*.zsg)".
QStringList QtFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}

QString OpenQtFileDialog(QWidget *parent, const TFileDialogRequest &request)
{
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    if (request.SelectedFilter < request.Filters.size())
        dialog.selectNameFilter(request.Filters[request.SelectedFilter]);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    // Replacing an existing file is asked about first, as the platform's dialogs do.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TSavedGames::TSavedGames(TPlaySession &session,
                         TLanguageControl &language,
                         TSettingsStore &store,
                         QWidget &window,
                         QWidget &menu,
                         const QString &dataFolder,
                         TRunFileDialog runFileDialog)
    : m_session(session)
    , m_language(language)
    , m_store(store)
    , m_window(window)
    , m_menu(menu)
    , m_dataFolder(dataFolder.isEmpty()
                       ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                       : dataFolder)
    , m_runFileDialog(std::move(runFileDialog))
{
    // The checkpoint follows play after the handlers bound to the session before it.
    m_checkpoint = std::make_unique<TGameCheckpoint>(CheckpointIntervalMs(),
                                                     [this] { return CheckpointCopy(); });
    m_checkpoint->Listen(m_session);
    // The note on the kept game has said its part once the game is played again.
    After(m_session.OnPlay, std::function<void(TPlaySession *)>([this](TPlaySession *) {
              if (lblKeptGame && lblKeptGame->property("Tag").toInt() == txtKeptGameNote)
                  lblKeptGame->hide();
          }));
}

TSavedGames::~TSavedGames() = default;

QString TSavedGames::Text(int number) const
{
    return m_language.Text(number);
}

void TSavedGames::TakeComputerSkill()
{
    m_session.SetComputerSkill(ReadComputerSkill(m_store));
}

QString TSavedGames::RunFileDialog(bool save, int titleNumber, int filterNumber)
{
    TFileDialogRequest request;
    request.Save = save;
    request.Title = Text(titleNumber);
    request.Filters = QtFilters(Text(filterNumber));
    request.SelectedFilter = 1;
    request.DefaultSuffix = QStringLiteral("zsg");
    if (m_runFileDialog)
        return m_runFileDialog(request);
    return OpenQtFileDialog(&m_window, request);
}

void TSavedGames::ShowFileProblem(int introNumber,
                                  const QString &fileName,
                                  const EStreamError &error,
                                  int captionNumber)
{
    const QString why = FileProblemText(error, m_language.Base());
    ShowMessageBox((Text(introNumber) + fileName + "\n" + why).toStdString(),
                   Text(captionNumber).toStdString(),
                   MessageButtons::Ok,
                   MessageIcon::Error);
}

void TSavedGames::SaveClick()
{
    if (!m_session.CanSave())
        return;
    QString fileName = GameFileName();
    if (fileName.isEmpty()) {
        fileName = RunFileDialog(true, txtSaveTitle, txtSaveFilter);
        if (fileName.isEmpty())
            return;
    }
    SaveGameTo(fileName);
}

bool TSavedGames::SaveGameTo(const QString &fileName)
{
    try {
        m_session.SaveGame(std::filesystem::path(fileName.toStdString()));
    } catch (const EStreamError &error) {
        // The earlier file, if any, is still there; the next save asks again.
        ShowFileProblem(txtGameNotSaved, fileName, error);
        return false;
    }
    ShowMessageBox((Text(txtGameSaved) + GameFileName()).toStdString(),
                   Text(txtProductName).toStdString());
    return true;
}

QString TSavedGames::GameFileName() const
{
    return QString::fromStdString(m_session.GameFileName().string());
}

void TSavedGames::LoadClick()
{
    const QString chosen = RunFileDialog(false, txtLoadTitle, txtLoadFilter);
    if (chosen.isEmpty()) {
        m_session.ClearLatestMarks();
        return;
    }
    TGameFileResult result;
    try {
        TakeComputerSkill();
        result = m_session.LoadGame(std::filesystem::path(chosen.toStdString()));
    } catch (const EStreamError &error) {
        // Nothing of the file was taken: the game in play goes on with Continue.
        const TStreamProblem problem = error.Problem();
        const bool damaged = problem == TStreamProblem::CutShort
                             || problem == TStreamProblem::ImpossibleValue
                             || problem == TStreamProblem::TooLarge;
        ShowFileProblem(damaged ? txtGameDamaged : txtGameNotLoaded, chosen, error, txtLoadError);
        return;
    }
    if (!result.VersionAccepted && !IsGameFormatVersion(result.Version)) {
        // Its first bytes are no version this program ever wrote or will: a number made of
        // them would mean nothing to the player.
        ShowMessageBox((Text(txtNotASavedGame) + chosen).toStdString(),
                       Text(txtLoadError).toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Error);
        return;
    }
    if (!result.VersionAccepted) {
        // The refused file does not become the game's file.
        ShowMessageBox((Text(txtNewerVersion) + FormatVersionText(result.Version)
                        + Text(txtNewerVersionEnd))
                           .toStdString(),
                       Text(txtLoadError).toStdString());
        return;
    }
    ForgetKeptGame();
    ShowMessageBox((Text(txtGameLoaded) + GameFileName()).toStdString(),
                   Text(txtProductName).toStdString());
}

QString TSavedGames::KeptGamePath() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("kept.zsg"));
}

std::filesystem::path TSavedGames::KeptGameTarget(int &error)
{
    const std::filesystem::path kept = KeptGamePath().toStdString();
    QDir().mkpath(m_dataFolder);
    if (!m_keptClaim)
        m_keptClaim = std::make_unique<TKeptGameClaim>(kept);
    // A copy that gets the claim only now, when another has closed, keeps its game in the
    // place only when that one left it free.
    std::error_code unknown;
    if (!m_keptGameOurs && m_keptClaim->Take())
        m_keptGameOurs = !std::filesystem::exists(std::filesystem::symlink_status(kept, unknown));
    if (m_keptGameOurs)
        return kept;
    if (m_spareKeptGame.empty())
        m_spareKeptGame = ReserveSpareKeptGame(kept, &error);
    return m_spareKeptGame;
}

std::optional<TCheckpointCopy> TSavedGames::CheckpointCopy()
{
    std::optional<TGameSnapshot> snapshot = m_session.SnapshotGame();
    if (!snapshot)
        return std::nullopt;
    // A game begun in a spare stays there until it is over or kept at close.
    int error = 0;
    std::filesystem::path file = m_spareKeptGame.empty() ? KeptGameTarget(error) : m_spareKeptGame;
    if (file.empty())
        return std::nullopt;
    return TCheckpointCopy{std::move(file), std::move(*snapshot)};
}

void TSavedGames::KeepGame()
{
    // From here on the window alone writes the game's file.
    m_checkpoint->SetPlaying(false);
    m_checkpoint->Forget();
    if (!m_session.CanSave() || m_session.PlayerCount() < 1) {
        ForgetKeptGame();
        return;
    }
    int error = 0;
    const std::filesystem::path target = KeptGameTarget(error);
    if (target.empty()) {
        const std::string kept = KeptGamePath().toStdString();
        OfferToSaveElsewhere(KeptGamePath(),
                             EStreamError(kept + ": no spare file can be made beside it",
                                          TStreamProblem::CannotCreate,
                                          kept,
                                          error));
        return;
    }
    try {
        m_session.KeepGame(target);
    } catch (const EStreamError &problem) {
        // A spare reserved for this game is of no use without it.
        if (target == m_spareKeptGame) {
            std::error_code ignored;
            std::filesystem::remove(target, ignored);
            m_spareKeptGame.clear();
        }
        OfferToSaveElsewhere(QString::fromStdString(target.string()), problem);
        return;
    }
    // Kept in its place now, the game leaves the spare it was checkpointed in.
    if (!m_spareKeptGame.empty() && target != m_spareKeptGame) {
        std::error_code ignored;
        std::filesystem::remove(ComputerMarkPath(m_spareKeptGame), ignored);
        std::filesystem::remove(m_spareKeptGame, ignored);
        m_spareKeptGame.clear();
    }
}

void TSavedGames::OfferToSaveElsewhere(const QString &fileName, const EStreamError &error)
{
    if (QuitRequested()) {
        ShowFileProblem(txtKeptGameNotSaved, fileName, error);
        return;
    }
    // Saved paused, as a kept game is, so that Continue goes on with it after loading it.
    m_session.PauseGame();
    const QString problem = Text(txtKeptGameNotSaved) + fileName + u'\n'
                            + FileProblemText(error, m_language.Base()) + u'\n'
                            + Text(txtSaveElsewhere);
    // Asked again after a save that failed too, until one succeeds or the player gives up.
    for (;;) {
        if (ShowMessageBox(problem.toStdString(),
                           Text(txtProductName).toStdString(),
                           MessageButtons::OkCancel,
                           MessageIcon::Error)
            != MessageResult::Ok)
            return;
        const QString chosen = RunFileDialog(true, txtSaveTitle, txtSaveFilter);
        if (chosen.isEmpty() || SaveGameTo(chosen))
            return;
    }
}

void TSavedGames::ShowKeptGameNote(int textNumber)
{
    if (!lblKeptGame) {
        // Under the menu's title, clear of every designed control.
        lblKeptGame = MakeControl<QLabel>(&m_menu, "lblKeptGame", QRect(8, 117, 369, 17));
        lblKeptGame->setAlignment(Qt::AlignCenter);
    }
    lblKeptGame->setProperty("Tag", textNumber);
    lblKeptGame->setText(Text(textNumber));
    lblKeptGame->show();
}

void TSavedGames::LoadKeptGame()
{
    const std::filesystem::path path = KeptGamePath().toStdString();
    std::error_code missing;
    m_keptClaim = std::make_unique<TKeptGameClaim>(path);
    if (!m_keptClaim->Take()) {
        // Another copy runs with it; this one starts at a plain menu and leaves it be.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, missing)))
            ShowKeptGameNote(txtKeptGameElsewhere);
        return;
    }
    m_keptGameOurs = true;
    // What a run killed while keeping its game, or checkpointing it, left half-written is of
    // use to nobody.
    RemoveStaleTemporaryFiles(path.parent_path(), path.filename().string());
    for (const std::filesystem::path &spare : SpareKeptGames(path))
        RemoveStaleTemporaryFiles(path.parent_path(), spare.filename().string());
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))
        && !TakeSpareKeptGame(path))
        return;
    try {
        TakeComputerSkill();
        if (m_session.LoadGame(path, false).VersionAccepted) {
            ShowKeptGameNote(txtKeptGameNote);
            return;
        }
    } catch (const EStreamError &) {
        // Set aside below, like a file of a version this program cannot read.
    }
    // Not lost, and out of the way of the next kept game: moved beside itself, over an earlier
    // copy set aside the same way. The note on the menu says so, once.
    std::filesystem::path aside = path;
    aside += ".damaged";
    std::error_code ignored;
    std::filesystem::rename(path, aside, ignored);
    ShowKeptGameNote(txtKeptGameSetAside);
}

bool TSavedGames::TakeSpareKeptGame(const std::filesystem::path &kept)
{
    // The place is free: the oldest game kept by a copy that ran beside another takes it,
    // with its computer player's mark (or none).
    const std::vector<std::filesystem::path> spares = SpareKeptGames(kept);
    if (spares.empty())
        return false;
    std::error_code ignored;
    std::filesystem::remove(ComputerMarkPath(kept), ignored);
    std::filesystem::rename(ComputerMarkPath(spares.front()), ComputerMarkPath(kept), ignored);
    std::error_code moved;
    std::filesystem::rename(spares.front(), kept, moved);
    return !moved;
}

void TSavedGames::ForgetKeptGame()
{
    // No checkpoint lands after this and brings the game back.
    m_checkpoint->Forget();
    std::error_code ignored;
    // Another copy's kept game is not this one's to drop; a spare this copy wrote is.
    if (m_keptGameOurs) {
        const std::filesystem::path kept = KeptGamePath().toStdString();
        std::filesystem::remove(kept, ignored);
        std::filesystem::remove(ComputerMarkPath(kept), ignored);
    }
    if (!m_spareKeptGame.empty()) {
        std::filesystem::remove(m_spareKeptGame, ignored);
        std::filesystem::remove(ComputerMarkPath(m_spareKeptGame), ignored);
        m_spareKeptGame.clear();
    }
    if (lblKeptGame)
        lblKeptGame->hide();
}

} // namespace zorblet
