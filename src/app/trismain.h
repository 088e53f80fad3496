// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window: the menu, the two players' panels with their glasses, the pause and
// game-over pictures and the hall-of-fame screen over a papered background. It builds the
// controls, lays them out and paints them, and owns the parts of the game that live for the
// whole run, each a class of its own: the language, the pictures, the zoom, the keyboard, the
// pads, the settings, the sound, the help, saved games and the hall of fame. It binds them to
// the play session and to each other, and holds no state of theirs.

#include "app/main_menu.h"
#include "app/player_panel.h"
#include "app/saved_games.h"
#include "model/key_settings.h"
#include "model/play_session.h"
#include "model/saved_game.h"
#include "model/top_list.h"
#include "ui/counter_label.h"
#include "ui/settings/view_settings.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMoveEvent;

namespace zorblet {

class TGamepadControl;
class THallOfFameScreen;
class THallOfFameStore;
class THelpControl;
class TImage;
class TKeyboardInput;
class TLanguageControl;
class TNameQuestion;
class TSettingsControl;
class TSettingsStore;
class TSoundControl;
class TSoundPlayer;
class TWallpaper;
class TWindowGamepads;
class TWindowPictures;
class TWindowZoom;
class TdlgEnterName;
class TdlgSettings;
struct TChosenSettings;
enum class TSettingsMoment;

// How the main window starts; tests change these before they build a window.
struct TMainWindowOptions
{
    // Runs a file dialog and gives the chosen file, or an empty text when cancelled; the
    // program's own opens Qt's file dialog.
    std::function<QString(const TFileDialogRequest &request)> RunFileDialog;
    // Shows the splash window modally; tests close it at once or skip it.
    std::function<void(QWidget &splash)> RunSplash;
    // Where the language is kept; null means the user's settings.
    TSettingsStore *Settings = nullptr;
    // Decides the palette-display branch instead of asking the screen.
    std::optional<bool> PaletteDisplay;
    // The folder of the game kept when the window closes; empty means the user's data folder.
    QString DataFolder;
    // Where the hall of fame is read and written; empty means zorblet.hsc in the working
    // folder at start.
    QString HallOfFamePath;
    // Runs the name dialog and gives how it ended (QDialog::Accepted or not); when empty, the
    // dialog runs modally. Tests answer the dialog here.
    std::function<int(TdlgEnterName &dialog)> RunNameDialog;
    // Runs the settings dialog and gives how it ended; when empty, the dialog runs modally.
    std::function<int(TdlgSettings &dialog)> RunSettingsDialog;
    // Where gamepads are looked for: the folder their device nodes appear in, and the folder
    // that says what each input device is; empty means the system's (/dev/input and
    // /sys/class/input).
    QString InputFolder;
    QString InputClassFolder;
    // Plays the sound effects; null means the program's own player, which loads the sound at
    // the first effect.
    TSoundPlayer *Sound = nullptr;
};

// The window's interface is what the program and its tests need from outside: the play session
// it shows, and read-only facts about what it shows. Everything else is reached the way a player
// reaches it, through the controls (found by their object names) and the keyboard.
class TfrmMain : public QWidget
{
public:
    TfrmMain();
    explicit TfrmMain(TMainWindowOptions options);
    ~TfrmMain() override;

    // The smallest client size the panels need; the window cannot be made smaller.
    QSize MinimumClientSize() const;
    // The zoom the window is drawn at, and fit mode as the player chose it (TWindowZoom).
    qreal Zoom() const;
    bool FitMode() const;
    // The play session: the rules of the game around the glasses, shown by this window.
    TPlaySession &Session() { return m_session; }
    const TPlaySession &Session() const { return m_session; }
    // One player's glass and panel, to look at: the game is steered through the session.
    const TPlayer &Player(int index) const { return m_players.at(static_cast<std::size_t>(index)); }
    // Whether the window's key events go to the held-key list (while a game is shown).
    bool KeysBound() const;
    // The language: 1000 Russian, 2000 English; text n is string LanguageBase() + n.
    std::int32_t LanguageBase() const;
    // The file of the game in play, and where a game is kept at close (TSavedGames).
    QString GameFileName() const;
    QString KeptGamePath() const;
    // The gamepads: which are connected and when they are read.
    const TGamepadControl &Gamepads() const;
    // Before the window is shown: the size and place the command line asks for, in X11's
    // geometry syntax, kept within the screens; a request that cannot be read is ignored.
    void PlaceAsAsked(const QString &geometry);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The splash, and the window's pictures and controls built while it shows.
    void ShowSplash();
    void BuildWindow();
    // The parts that read the last run's files and settings, made and bound in the order the
    // session's events need: each event has one handler, and the sound and the checkpoint
    // listen after the window.
    void ConstructionSteps();
    void ConnectMenu();
    void ConnectSession();
    void ConnectHallOfFame();
    void ConnectInput();
    // What the settings chose, at start and after the dialog, handed to the part it steers.
    void ApplySettings(const TChosenSettings &chosen, TSettingsMoment moment);
    void ApplyLanguage();
    // A game of one or two players, or one against the computer, from the menu.
    void StartGame(int playerCount, bool computer);
    // Ctrl+N: a game like the one in play, once the player agreed to end one in progress.
    void NewGame();
    // The players' display names for the current player count, in the current language.
    void NamePlayers();
    // Over each glass of a game for two, whose it is; under the game-over pictures of a match
    // against the computer, who won.
    void ShowCaptions();
    // The panels laid out in the window, which grows about its centre to hold them.
    void FormResize();
    void UpdateMinimumSize();
    QSize DesignMinimumClientSize() const;
    QString Text(int number) const;

    // Controls, by the names tests and translation find them under.
    TWallpaper *pnlWallPaper = nullptr;
    TWallpaper *pnlHighScores = nullptr;
    TMainMenu m_menu;

    TMainWindowOptions m_options;
    // Where the language, the settings and the window's place are kept.
    std::unique_ptr<TSettingsStore> m_ownSettings;
    TSettingsStore &m_store;
    std::array<TPlayer, MaxPlayers> m_players;
    TPlaySession m_session;
    std::unique_ptr<TLanguageControl> m_language;
    std::unique_ptr<TWindowPictures> m_pictures;
    std::unique_ptr<TWindowZoom> m_zoom;
    std::unique_ptr<THelpControl> m_help;
    std::unique_ptr<TKeyboardInput> m_keyboard;
    std::unique_ptr<TWindowGamepads> m_gamepads;
    std::unique_ptr<TSettingsControl> m_settings;
    std::unique_ptr<TSoundControl> m_sound;
    std::unique_ptr<TSavedGames> m_savedGames;
    std::unique_ptr<THallOfFameStore> m_hallOfFame;
    std::unique_ptr<THallOfFameScreen> m_hallOfFameScreen;
    std::unique_ptr<TNameQuestion> m_nameQuestion;
};

} // namespace zorblet
