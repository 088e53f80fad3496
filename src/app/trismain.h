#pragma once

// The main window: the menu, the two players' panels with their glasses, the pause and
// game-over pictures and the hall-of-fame screen over a papered background. It owns everything
// that lives for the whole run: the players, the held-key list and the six hall-of-fame tables.

#include "app/keys.h"
#include "model/top_list.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QTreeWidget;
class QFrame;

namespace zorblet {

class TGlass;
class TImage;
class TImageList;
class TPaintBox;
class TRadioGroup;
class TSettingsStore;
class TSvgPicture;
class TWallpaper;

inline constexpr int FormMaxPlayers = 2;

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
    QLabel *ScoreLabel = nullptr;
    QLabel *LinesLabel = nullptr;
    QLabel *FigsLabel = nullptr;
    QLabel *DelayLabel = nullptr;
    QLabel *TimeLabel = nullptr;
};

// How the main window starts; tests change these before they build a window.
struct TMainWindowOptions
{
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

    // Writes the hall of fame; a failure is shown to the player. Called once, at the end.
    void SaveHallOfFame();

    // Controls, by the names tests and translation find them under.
    TWallpaper *pnlWallPaper = nullptr;
    std::array<TWallpaper *, 2> pnlGameOver{};
    std::array<TImage *, 2> imgGameOver{};
    TWallpaper *pnlPause = nullptr;
    TImage *imgPause = nullptr;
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
    std::array<TPlayer, FormMaxPlayers> Players;
    TGameStage GameStage = gmNone;
    TPlayState PlayState = psMenu;
    std::unique_ptr<TKeys> Keys;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void BuildMenu();
    void BuildPlayerPanel(int index);
    void ConstructionSteps();
    void ReadHallOfFame();
    void ApplyPictures();
    void UpdateMinimumSize();
    // The player panels of the current game side by side: their total width and the tallest.
    std::pair<int, int> PlayerPanelsSize() const;

    TStartOptions m_options;
    std::unique_ptr<TSettingsStore> m_ownSettings;
    bool m_hallOfFameSaved = false;
    bool m_laidOut = false;
};

} // namespace zorblet
