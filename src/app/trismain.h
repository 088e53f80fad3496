// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window: the menu, the two players' panels with their glasses, the pause and
// game-over pictures and the hall-of-fame screen over a papered background. It owns everything
// that lives for the whole run: the players, the held-key list and the six hall-of-fame tables.

#include "app/keys.h"
#include "model/key_settings.h"
#include "model/play_session.h"
#include "model/saved_game.h"
#include "model/top_list.h"
#include "platform/qt/key_barrier.h"
#include "platform/sdl/gamepads.h"
#include "ui/counter_label.h"
#include "ui/view_settings.h"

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
class QKeyEvent;
class QMoveEvent;

namespace zorblet {

class TGameGlass;
class TGlass;
class THallOfFameScreen;
class THallOfFameStore;
class TdlgEnterName;
class TdlgHelp;
class TKeptGameClaim;
class TLanguageControl;
class TNameQuestion;
class TGameCheckpoint;
struct TCheckpointCopy;
class TdlgSettings;
class TGamepadControl;
class TImage;
class TImageList;
class TPaintBox;
class TRadioGroup;
class TSessionSounds;
class TSettingsStore;
class TSoundPlayer;
struct TSoundSettings;
class TSvgPicture;
class TWallpaper;
struct TZoomSettings;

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

// A file dialog to run: saving or loading, with its title and filters.
struct TFileDialogRequest
{
    bool Save = false;
    QString Title;
    QStringList Filters;    // "description (patterns)"
    int SelectedFilter = 0; // the saved-game files
    QString DefaultSuffix;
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
    qreal Zoom() const { return m_zoom; }
    // Fit mode as the player chose it (full screen fits the screen whatever it is).
    bool FitMode() const { return m_fit; }
    // The play session: the rules of the game around the glasses, shown by this window.
    TPlaySession &Session() { return m_session; }
    const TPlaySession &Session() const { return m_session; }
    // One player's glass and the controls of the player's panel, to look at: the game is
    // steered through the session and the keyboard.
    const TPlayer &Player(int index) const { return m_players.at(static_cast<std::size_t>(index)); }
    // Whether the window's key events go to the held-key list (while a game is shown).
    bool KeysBound() const { return m_keysBound; }
    // The language: 1000 Russian, 2000 English; text n is string LanguageBase() + n.
    std::int32_t LanguageBase() const;
    // Saved games: the file the game in play was saved to or loaded from; empty for a new game.
    QString GameFileName() const;
    // A game in play when the window closes is kept in the data folder and taken up again at
    // the next start; a new game, another game loaded or the end of the kept one drops it.
    QString KeptGamePath() const;
    // The gamepads: which are connected and when they are read.
    const TGamepadControl &Gamepads() const { return *m_gamepads; }
    // Before the window is shown: the size and place the command line asks for it in X11's
    // geometry syntax (-qwindowgeometry 800x600+10+20), kept within the screens as a
    // remembered place is; a request that cannot be read is ignored.
    void PlaceAsAsked(const QString &geometry);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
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
    // The note on the menu that the last run's game was kept (or could not be read).
    QLabel *lblKeptGame = nullptr;
    // The note in the corner while the sound is muted.
    QLabel *lblSoundOff = nullptr;
    // Asks for the name to keep for a result that made a table.
    std::unique_ptr<TNameQuestion> m_nameQuestion;

    // The pictures that depend on the display.
    std::unique_ptr<TSvgPicture> imgGameOverC;
    std::unique_ptr<TSvgPicture> imgBackground;
    bool PaletteDisplay = false;

    // Start-up, painting, language, the menu's buttons, play, the hall of fame and saved games.
    void FormCreate();
    void PaintBoxesPaint(TPaintBox *sender);
    void NextBoxesPaint(TPaintBox *sender);
    void ApplyLanguage();
    void TranslateComponent(QObject *component);
    void radTypeClick();
    void radLevelClick();
    void btnAboutClick();
    void btnExitClick();
    // The settings (F2, or the menu's button), over the game or the menu; a running game pauses
    // and stays paused. Accepted settings apply at once.
    void ShowSettings();
    void ConnectSettings();
    // The stored settings applied at start.
    void LoadSettings();
    void ApplySettings(const TKeyBindings &bindings,
                       const std::array<TKeyRepeat, MaxPlayers> &repeats,
                       const TViewSettings &view);
    // Where the language, the settings and the window's place are kept.
    TSettingsStore &SettingsStore();
    // Tells the first problem of the run with the settings' file, once: a file refused or
    // unreadable at start, or a write that failed. While a game is played it waits for the next
    // chance, as a message box would stop the game, unless the window is closing.
    void TellSettingsProblem(bool closing = false);
    // The file and the reason of the first untold problem, which counts as told; empty if none.
    QString TakeSettingsProblemDetail();
    // The help for a new player, over the game or the menu (F1, or the "?" on the menu). A
    // running game pauses while it is shown and stays paused after it.
    void ShowHelp();
    // The keys of a player who chose other keys than the game's, in place of the help's texts.
    void ShowChosenKeys(TdlgHelp &help) const;

    void btnOnePlayerClick();
    void btnTwoPlayersClick();
    // A game against the computer, at the skill kept in the settings.
    void StartComputerGame();
    void TakeComputerSkill();
    void KeyCommand(TKeys *sender, std::uint8_t *key);
    void PauseGame();
    void btnContinueGameClick();
    void ShowCounters(int player, int score, int lines, int figures);
    void BindKeys(bool bound);
    // The physical keys that are down now, whichever window has the keyboard.
    const TPhysicalKeys &KeysDown() const { return m_keysDown.Keys(); }
    // The keys down now act on nothing in the window until they have been released: a key
    // held from the game neither moves through the menu nor presses its buttons. The menu
    // does this itself whenever it appears.
    void IgnoreHeldKeys();
    // The players' display names for the current player count, in the current language.
    void NamePlayers();
    void btnSaveClick();
    // Saves the game in play to the file and says how it went; whether it was saved.
    bool SaveGameTo(const QString &fileName);
    void btnLoadClick();
    void KeepGame();
    void LoadKeptGame();
    void ForgetKeptGame();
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
    std::unique_ptr<TImageList> RiziImages;
    std::unique_ptr<TSvgPicture> imgLogo;
    std::unique_ptr<TSvgPicture> imgPauseC;
    std::unique_ptr<TSvgPicture> imgNextBack;
    std::unique_ptr<TSvgPicture> imgWallPaper;
    std::unique_ptr<TSvgPicture> imgGameOverPicture;
    std::unique_ptr<TSvgPicture> imgPausePicture;
    std::unique_ptr<TSvgPicture> imgRusFlag;
    std::unique_ptr<TSvgPicture> imgEnglishFlag;
    std::unique_ptr<TSvgPicture> imgHelpPicture;
    // Where the game in play is kept when the window closes.
    QString DataFolder;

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
    // Binds the pads: to the players in a game, to the controls at the menu and in dialogs.
    void ConnectGamepads();
    // Which pad steers which player, as the settings keep it (at start).
    void LoadGamepadSettings();
    void PadsInGame(bool inGame);
    void PadNavigate(TPadButton button);
    void TellPadLost(int player);
    // Plays what the session reports, with the volume and mute of the settings; M mutes and
    // brings the sound back, in a game and at the menu, and the note on the window shows while
    // it is muted. The settings accepted in the dialog apply through SoundSettingsChanged.
    void ConnectSound();
    void ToggleMute();
    void SoundSettingsChanged(const TSoundSettings &settings);
    void ShowSoundState();
    void SaveSoundSettings();
    QString RunFileDialog(bool save, int titleNumber, int filterNumber);
    void ShowKeptGameNote(int textNumber);
    // An error box: text introNumber with the file's name, and on a line of its own why the
    // file failed, all in the interface's language.
    void ShowFileProblem(int introNumber,
                         const QString &fileName,
                         const EStreamError &error,
                         int captionNumber = 1);
    // The player whose glass it is, of every player the window has: a file being read tells
    // the counters of its players before the window knows how many it has.
    TPlayer *PlayerOf(const TGameGlass *glass);
    void ApplyPictures();
    void UpdateMinimumSize();
    // The player panels of the current game side by side: their total width and the tallest.
    std::pair<int, int> PlayerPanelsSize() const;

    // Zoom: the player steps it by a quarter, or chooses fit mode, the largest scale at which
    // the panels fit the window, chosen again on every resize; full screen is always in fit
    // mode and gives the zoom of before back.
    // A fixed zoom, leaving fit mode; the window grows about its centre when it must.
    void SetZoomPercent(int percent);
    // Steps of 25 %, no larger than the screen holds.
    void StepZoom(int steps);
    void SetFitMode(bool fit);
    void ToggleFullScreen();
    // The zoom and fit mode chosen in the settings dialog; a zoom larger than the screen holds
    // is drawn as the largest that fits.
    void ApplyZoomSettings(const TZoomSettings &zoom);
    // The largest scale, 1 or more, at which the panels fit a client area of this size. It is
    // a whole number of pixels per cell, so every cell of a glass is drawn alike.
    qreal FitScale(QSize client) const;
    // The zoom's keys (Ctrl with plus, minus, 0 or F, and F11); true when the key was one.
    bool ZoomKey(const QKeyEvent &event);
    // The scale the mode and the window's size ask for, drawn when it differs from the one
    // drawn.
    void UpdateScale();
    void ApplyScale(qreal scale);
    // The smallest client size the panels need at 100 %.
    QSize DesignMinimumClientSize() const;
    bool FitShown() const;
    // The largest zoom step at which the panels fit the screen the window is on.
    int LargestFittingZoomPercent() const;
    void RestorePlace();
    void StorePlace();
    // The available areas of the screens, the primary first, and the frame the window system
    // puts around the client area.
    static QList<QRect> AvailableScreens();
    QMargins FrameMargins() const;

    qreal m_zoom = 1;
    int m_chosenZoomPercent = 100;
    bool m_fit = false;
    // The window's client area when last neither maximised nor full screen, and whether it
    // was maximised before full screen.
    QRect m_normalGeometry;
    bool m_maximisedBeforeFullScreen = false;

    TMainWindowOptions m_options;
    std::unique_ptr<TLanguageControl> m_language;
    std::array<TPlayer, MaxPlayers> m_players;
    std::unique_ptr<TKeys> m_keys;
    std::array<TKeyRepeat, MaxPlayers> m_keyRepeats{};
    TPlaySession m_session;
    // Whether the kept game is this copy's to load, replace and remove (see TKeptGameClaim).
    std::unique_ptr<TKeptGameClaim> m_keptClaim;
    bool m_keptGameOurs = false;
    // The spare this copy keeps its game in, while it keeps one there (see KeptGameTarget).
    std::filesystem::path m_spareKeptGame;
    // The game in play written every few seconds of play to where it is kept.
    std::unique_ptr<TGameCheckpoint> m_checkpoint;
    std::unique_ptr<TGamepadControl> m_gamepads;
    std::unique_ptr<TSettingsStore> m_ownSettings;
    // The hall of fame's file: read at start, written after every change and at the end.
    std::unique_ptr<THallOfFameStore> m_hallOfFame;
    std::unique_ptr<TSoundPlayer> m_ownSoundPlayer;
    std::unique_ptr<TSessionSounds> m_sounds;
    bool m_keysBound = false;
    TKeysDown m_keysDown;
    TKeyBarrier m_keyBarrier;
};

} // namespace zorblet
