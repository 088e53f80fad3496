// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saved and kept games: saving and loading from the menu through the file dialogs, the game
// in play kept when the window closes and taken up at the next start, and the checkpoint that
// writes it every few seconds of play. A failed save is told and never reported as saved; a
// damaged file is refused and the game in play stays as it was. Two copies of the program
// sharing a data folder keep their games apart (see TKeptGameClaim).

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QWidget;

namespace zorblet {

class EStreamError;
class TGameCheckpoint;
class TKeptGameClaim;
class TLanguageControl;
class TPlaySession;
class TSettingsStore;
struct TCheckpointCopy;

// A file dialog to run: saving or loading, with its title and filters.
struct TFileDialogRequest
{
    bool Save = false;
    QString Title;
    QStringList Filters;    // "description (patterns)"
    int SelectedFilter = 0; // the saved-game files
    QString DefaultSuffix;
};

class TSavedGames
{
public:
    // Runs a file dialog and gives the chosen file, or an empty text when cancelled.
    using TRunFileDialog = std::function<QString(const TFileDialogRequest &request)>;

    // Games of this session, in the folder dataFolder (empty: the user's data folder). The
    // file dialogs open over window, or through runFileDialog when it is given; the note on
    // the kept game appears on menu. The checkpoint starts to follow the session now, so the
    // room is made after the handlers of the session's events that go before it.
    TSavedGames(TPlaySession &session,
                TLanguageControl &language,
                TSettingsStore &store,
                QWidget &window,
                QWidget &menu,
                const QString &dataFolder,
                TRunFileDialog runFileDialog);
    ~TSavedGames();
    TSavedGames(const TSavedGames &) = delete;
    TSavedGames &operator=(const TSavedGames &) = delete;

    // The menu's Save: to the game's file, or to one the player chooses when it has none.
    void SaveClick();
    // The menu's Load: a file the player chooses replaces the game in play.
    void LoadClick();
    // At start: takes up the game kept by the last run, or says why not on the menu.
    void LoadKeptGame();
    // At close: keeps the game in play for the next start; one that cannot be kept is offered
    // to be saved elsewhere.
    void KeepGame();
    // A new game, another game loaded or the end of the game drops the kept one.
    void ForgetKeptGame();

    // The file the game in play was saved to or loaded from; empty for a new game.
    QString GameFileName() const;
    // Where the game in play is kept when the window closes.
    QString KeptGamePath() const;

private:
    QString Text(int number) const;
    // The computer's skill from the settings, before a game that may have it is loaded.
    void TakeComputerSkill();
    QString RunFileDialog(bool save, int titleNumber, int filterNumber);
    // An error box: text introNumber with the file's name, and on a line of its own why the
    // file failed, all in the interface's language.
    void ShowFileProblem(int introNumber,
                         const QString &fileName,
                         const EStreamError &error,
                         int captionNumber = 1);
    // Saves the game in play to the file and says how it went; whether it was saved.
    bool SaveGameTo(const QString &fileName);
    // Where this copy keeps its game now: the kept game's place while it holds the claim and
    // the place was free, else a spare of its own, reserved the first time; empty, with the
    // system's error number in error, when neither can be made.
    std::filesystem::path KeptGameTarget(int &error);
    // The game in play for the checkpoint, and where it goes; nothing without a game or a place.
    std::optional<TCheckpointCopy> CheckpointCopy();
    // The game in play could not be kept at close: with the window still up the player is told
    // and may save it in another file; after a termination request the standard error says so.
    void OfferToSaveElsewhere(const QString &fileName, const EStreamError &error);
    // Moves the oldest spare kept game into the free place; whether one came.
    bool TakeSpareKeptGame(const std::filesystem::path &kept);
    // The note on the menu that the last run's game was kept (or could not be read).
    void ShowKeptGameNote(int textNumber);

    TPlaySession &m_session;
    TLanguageControl &m_language;
    TSettingsStore &m_store;
    QWidget &m_window;
    QWidget &m_menu;
    QString m_dataFolder;
    TRunFileDialog m_runFileDialog;
    // Made on first use, under the menu's title.
    QLabel *lblKeptGame = nullptr;
    // Whether the kept game is this copy's to load, replace and remove (see TKeptGameClaim).
    std::unique_ptr<TKeptGameClaim> m_keptClaim;
    bool m_keptGameOurs = false;
    // The spare this copy keeps its game in, while it keeps one there (see KeptGameTarget).
    std::filesystem::path m_spareKeptGame;
    // The game in play written every few seconds of play to where it is kept.
    std::unique_ptr<TGameCheckpoint> m_checkpoint;
};

} // namespace zorblet
