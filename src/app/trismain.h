#pragma once

// The main window: the menu, the two players' panels with their glasses, the pause and
// game-over pictures and the hall-of-fame screen over a papered background. It owns everything
// that lives for the whole run: the players, the held-key list and the six hall-of-fame tables.

#include "app/keys.h"
#include "model/saved_game.h"
#include "model/top_list.h"
#include "ui/counter_label.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QAction;
class QFrame;
class QMenu;

namespace zorblet {

class TGameGlass;
class TGlass;
class TdlgEnterName;
class TImage;
class TImageList;
class TPaintBox;
class TRadioGroup;
class TSettingsStore;
class TSvgPicture;
class TWallpaper;

// What the window shows and how far the game has come.
enum TGameStage : std::uint8_t { gmNone = 0, gmActive = 1, gmFinished = 2 };
enum TPlayState : std::uint8_t { psMenu = 0, psPlaying = 1, psPaused = 2, psHallOfFame = 3 };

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
};

class TfrmMain : public QWidget
{
public:
    using TStartOptions = TMainWindowOptions;

    TfrmMain();
    explicit TfrmMain(TMainWindowOptions options);
    ~TfrmMain() override;

    // Start-up and layout.
    void FormCreate();
    void FormShow();
    void FormResize();
    // The smallest client size the panels need; the window cannot be made smaller.
    QSize MinimumClientSize() const;
    void PaintBoxesPaint(TPaintBox *sender);
    void NextBoxesPaint(TPaintBox *sender);

    // Language.
    void LoadLanguage();
    void SaveLanguage();
    void ApplyLanguage();
    void TranslateComponent(QObject *component);
    void imgLanguageClick(TImage *sender);
    QString Text(int number) const;

    void radTypeClick();
    void radLevelClick();
    void btnAboutClick();
    void btnExitClick();
    // The help for a new player, over the game or the menu (F1, or the "?" on the menu). A
    // running game pauses while it is shown and stays paused after it.
    void ShowHelp();

    // Writes the hall of fame; a failure is shown to the player. Called once, at the end.
    void SaveHallOfFame();

    // Play: starting, steering, pausing, continuing and the counters on the panels.
    void btnOnePlayerClick();
    void btnTwoPlayersClick();
    void StartGame(int playerCount);
    void KeyCommand(TKeys *sender, std::uint8_t *key);
    void PauseGame();
    void ResumeGame();
    void btnContinueGameClick();
    void GameOverClick(QObject *sender);
    void GlassScoreChange(TGameGlass *glass, int score, int lines, int figures, int mask);
    void GlassTimeChange(TGameGlass *glass, int seconds);
    void GlassDelayChange(TGameGlass *glass, int delay);
    void ShowCounters(int player, int score, int lines, int figures);
    // Whether the window's key events go to the held-key list (while a game is shown).
    bool KeysBound() const { return m_keysBound; }
    void BindKeys(bool bound);
    void ClearLatestMarks();
    // The players' display names for the current player count, in the current language.
    void NamePlayers();

    // The hall of fame: results entered after a game, and the screen of the six tables.
    void GlassGameOver(TGameGlass *glass);
    void EnterHallOfFame();
    void ShowTopList(int gameType, int gameLevel);
    void btnHallOfFameClick();
    void btnCloseScoresClick();
    void radTypeHighScoresClick();
    void radLevelHighScoresClick();
    void mnuClearClick();

    // Saved games.
    void btnSaveClick();
    void btnLoadClick();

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
    QPushButton *btnAbout = nullptr;
    QPushButton *btnOnePlayer = nullptr;
    QPushButton *btnTwoPlayers = nullptr;
    QPushButton *btnContinueGame = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnLoad = nullptr;
    QPushButton *btnExit = nullptr;
    TRadioGroup *radType = nullptr;
    TRadioGroup *radLevel = nullptr;
    TImage *imgRus = nullptr;
    TImage *imgEnglish = nullptr;
    TImage *imgHelp = nullptr;
    // The hall-of-fame screen.
    QLabel *Label9 = nullptr;
    QTreeWidget *lstHighScores = nullptr;
    TRadioGroup *radLevelHighScores = nullptr;
    TRadioGroup *radTypeHighScores = nullptr;
    QPushButton *btnCloseScores = nullptr;
    QMenu *mnuHighScores = nullptr;
    QAction *mnuClear = nullptr;
    std::unique_ptr<TSvgPicture> imgHighScores; // the hand marking the latest results
    std::unique_ptr<TdlgEnterName> dlgEnterName;
    // Runs the name dialog and gives how it ended (QDialog::Accepted or not); when empty, the
    // dialog runs modally. Tests answer the dialog here.
    std::function<int(TdlgEnterName &dialog)> RunNameDialog;

    // Pictures and tiles.
    std::unique_ptr<TImageList> RiziImages;
    std::unique_ptr<TSvgPicture> imgLogo;
    std::unique_ptr<TSvgPicture> imgGameOverC;
    std::unique_ptr<TSvgPicture> imgPauseC;
    std::unique_ptr<TSvgPicture> imgBackground;
    std::unique_ptr<TSvgPicture> imgNextBack;
    std::unique_ptr<TSvgPicture> imgWallPaper;
    std::unique_ptr<TSvgPicture> imgGameOverPicture;
    std::unique_ptr<TSvgPicture> imgPausePicture;
    std::unique_ptr<TSvgPicture> imgRusFlag;
    std::unique_ptr<TSvgPicture> imgEnglishFlag;
    std::unique_ptr<TSvgPicture> imgHelpPicture;
    bool PaletteDisplay = false;

    // State of the window.
    QString HallOfFamePath;
    QString GameFileName;
    std::int32_t FileVersion = 0;
    std::int32_t GameType = 0;
    std::int32_t GameLevel = 0;
    std::int32_t LanguageBase = 0;
    TTopLists TopLists;
    std::int32_t PlayerCount = 0;
    std::array<TPlayer, MaxPlayers> Players;
    TGameStage GameStage = gmNone;
    TPlayState PlayState = psMenu;
    std::unique_ptr<TKeys> Keys;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void BuildMenu();
    void BuildPlayerPanel(int index);
    // The hall-of-fame panel's contents.
    void BuildHighScoresPanel();
    void ConstructionSteps();
    // Binds the menu, the keys and the glasses' events to play.
    void ConnectPlay();
    QString RunFileDialog(bool save, int titleNumber, int filterNumber);
    std::vector<TGameGlass *> GameGlasses(int count) const;
    // The player whose glass it is, of every player the window has: a file being read tells
    // the counters of its players before the window knows how many it has.
    TPlayer *PlayerOf(const TGameGlass *glass);
    void ReadHallOfFame();
    void ApplyPictures();
    void UpdateMinimumSize();
    // The player panels of the current game side by side: their total width and the tallest.
    std::pair<int, int> PlayerPanelsSize() const;

    TStartOptions m_options;
    std::unique_ptr<TSettingsStore> m_ownSettings;
    bool m_hallOfFameSaved = false;
    bool m_keysBound = false;
};

} // namespace zorblet
