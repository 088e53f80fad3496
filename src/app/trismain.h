// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window: the menu, the two players' panels with their glasses, the pause and
// game-over pictures and the hall-of-fame screen over a papered background. It owns everything
// that lives for the whole run: the players, the held-key list and the six hall-of-fame tables.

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
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QCheckBox;
class QFrame;
class QMoveEvent;

namespace zorblet {

class TGameGlass;
class TGlass;
class THallOfFameScreen;
class THallOfFameStore;
class TdlgEnterName;
class THelpControl;
class TLanguageControl;
class TNameQuestion;
class TdlgSettings;
class TGamepadControl;
class TKeyboardInput;
class TWindowGamepads;
class TImage;
class TPaintBox;
class TRadioGroup;
class TSettingsControl;
class TSettingsStore;
class TSoundControl;
class TSoundPlayer;
struct TChosenSettings;
enum class TSettingsMoment;
class TWallpaper;
class TWindowPictures;
class TWindowZoom;

// One player: the glass and the controls of the player's panel.
struct TPlayer
{
    QString Name;
    std::unique_ptr<TGlass> Glass;
    TWallpaper *Panel = nullptr;
    TWallpaper *GameOverPanel = nullptr;
    TPaintBox *GlassBox = nullptr;
    TPaintBox *NextBox = nullptr;
    TCounterLabel *ScoreLabel = nullptr;
    TCounterLabel *LinesLabel = nullptr;
    TCounterLabel *FigsLabel = nullptr;
    TCounterLabel *DelayLabel = nullptr;
    TCounterLabel *TimeLabel = nullptr;
};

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

    // The zoom the window is drawn at: the whole designed layout at a scale, fixed or, in fit
    // mode and full screen, the largest that fits the window.
    qreal Zoom() const;
    // Fit mode as the player chose it (full screen fits the screen whatever it is).
    bool FitMode() const;
    // The play session: the rules of the game around the glasses, shown by this window.
    TPlaySession &Session() { return m_session; }
    const TPlaySession &Session() const { return m_session; }
    // One player's glass and the controls of the player's panel, to look at: the game is
    // steered through the session and the keyboard.
    const TPlayer &Player(int index) const { return m_players.at(static_cast<std::size_t>(index)); }
    // Whether the window's key events go to the held-key list (while a game is shown).
    bool KeysBound() const;
    // The language: 1000 Russian, 2000 English; text n is string LanguageBase() + n.
    std::int32_t LanguageBase() const;
    // Saved games: the file the game in play was saved to or loaded from; empty for a new game.
    QString GameFileName() const;
    // A game in play when the window closes is kept in the data folder and taken up again at
    // the next start; a new game, another game loaded or the end of the kept one drops it.
    QString KeptGamePath() const;
    // The gamepads: which are connected and when they are read.
    const TGamepadControl &Gamepads() const;
    // Before the window is shown: the size and place the command line asks for it in X11's
    // geometry syntax (-qwindowgeometry 800x600+10+20), kept within the screens as a
    // remembered place is; a request that cannot be read is ignored.
    void PlaceAsAsked(const QString &geometry);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Start-up and layout.
    void FormShow();
    void FormResize();

    // Language.
    void imgLanguageClick(TImage *sender);
    QString Text(int number) const;

    // Play: a game started from the menu, a click on a game-over picture, and the counters on
    // the panels.
    void StartGame(int playerCount);
    void GameOverClick(QObject *sender);
    void GlassScoreChange(TGameGlass *glass, int score, int lines, int figures, int mask);
    void GlassTimeChange(TGameGlass *glass, int seconds);
    void GlassDelayChange(TGameGlass *glass, int delay);

    // The hall of fame: results entered after a game, and the screen of the six tables.
    void btnHallOfFameClick();

    // Controls, by the names tests and translation find them under.
    TWallpaper *pnlWallPaper = nullptr;
    std::array<TWallpaper *, 2> pnlGameOver{};
    std::array<TImage *, 2> imgGameOver{};
    TWallpaper *pnlPause = nullptr;
    TImage *imgPause = nullptr;
    QLabel *lblPauseHint = nullptr;
    std::array<TWallpaper *, 2> pnlPlayer{};
    TWallpaper *pnlHighScores = nullptr;
    TWallpaper *pnlMenu = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnHallOfFame = nullptr;
    QPushButton *btnSettings = nullptr;
    QPushButton *btnAbout = nullptr;
    QPushButton *btnOnePlayer = nullptr;
    QPushButton *btnTwoPlayers = nullptr;
    // Beside "Two players": the second glass is the computer's.
    QCheckBox *chkComputer = nullptr;
    QPushButton *btnContinueGame = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnLoad = nullptr;
    QPushButton *btnExit = nullptr;
    TRadioGroup *radType = nullptr;
    TRadioGroup *radLevel = nullptr;
    TImage *imgRus = nullptr;
    TImage *imgEnglish = nullptr;
    TImage *imgHelp = nullptr;
    // The hall-of-fame screen, in pnlHighScores.
    std::unique_ptr<THallOfFameScreen> m_hallOfFameScreen;
    // Asks for the name to keep for a result that made a table.
    std::unique_ptr<TNameQuestion> m_nameQuestion;

    // Start-up, painting, language, the menu's buttons, play, the hall of fame and saved games.
    void FormCreate();
    void PaintBoxesPaint(TPaintBox *sender);
    void NextBoxesPaint(TPaintBox *sender);
    void ApplyLanguage();
    void TranslateComponent(QObject *component);
    void radTypeClick();
    void radLevelClick();
    void btnExitClick();
    // The settings (F2, or the menu's button, open TSettingsControl's dialog), over the game or
    // the menu; a running game pauses and stays paused. What was chosen, at start and when the
    // dialog is accepted, goes to the part of the game each setting steers.
    void ConnectSettings();
    void ApplySettings(const TChosenSettings &chosen, TSettingsMoment moment);
    // Where the language, the settings and the window's place are kept.
    TSettingsStore &SettingsStore();

    void btnOnePlayerClick();
    void btnTwoPlayersClick();
    // A game against the computer, at the skill kept in the settings.
    void StartComputerGame();
    void TakeComputerSkill();
    void PauseGame();
    void btnContinueGameClick();
    void ShowCounters(int player, int score, int lines, int figures);
    // The keys down now act on nothing in the window until they have been released (see
    // TKeyboardInput::IgnoreHeldKeys).
    void IgnoreHeldKeys();
    // The players' display names for the current player count, in the current language.
    void NamePlayers();
    // The window's pictures, chosen for the display (see TWindowPictures).
    std::unique_ptr<TWindowPictures> m_pictures;
    // The window's pictures, its controls and their captions in the current language; built
    // once, while the splash shows or right after it.
    void BuildWindow();
    void BuildControls();
    void BuildMenu();
    void BuildPlayerPanel(int index);
    void ConstructionSteps();
    // Binds the menu, the keys and the glasses' events to play.
    void ConnectPlay();
    // Shows what the play session reports.
    void ConnectSession();
    void ConnectHallOfFame();
    // The player whose glass it is, of every player the window has: a file being read tells
    // the counters of its players before the window knows how many it has.
    TPlayer *PlayerOf(const TGameGlass *glass);
    void UpdateMinimumSize();
    // The player panels of the current game side by side: their total width and the tallest.
    std::pair<int, int> PlayerPanelsSize() const;

    // The smallest client size the panels need at 100 %.
    QSize DesignMinimumClientSize() const;
    // The zoom, full screen and the window's place kept between runs; made first, as the
    // window's events ask it from the start.
    void ConnectZoom();
    std::unique_ptr<TWindowZoom> m_zoom;

    TMainWindowOptions m_options;
    std::unique_ptr<TLanguageControl> m_language;
    std::array<TPlayer, MaxPlayers> m_players;
    std::unique_ptr<TKeyboardInput> m_keyboard;
    TPlaySession m_session;
    // Saved and kept games, and the checkpoint of the game in play.
    std::unique_ptr<TSavedGames> m_savedGames;
    std::unique_ptr<TWindowGamepads> m_gamepads;
    // The settings dialog, the settings read at start and the problems of their file.
    std::unique_ptr<TSettingsControl> m_settings;
    std::unique_ptr<TSettingsStore> m_ownSettings;
    // The hall of fame's file: read at start, written after every change and at the end.
    std::unique_ptr<THallOfFameStore> m_hallOfFame;
    // What the session reports played, M and the note while muted (see TSoundControl).
    std::unique_ptr<TSoundControl> m_sound;
    // The help (F1, or the "?" on the menu) and the About box (see THelpControl).
    std::unique_ptr<THelpControl> m_help;
};

} // namespace zorblet
