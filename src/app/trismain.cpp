// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its controls as designed, start-up in its order, the layout of its panels,
// and the wiring of the play session to the controls and to the parts of the game.

#include "app/trismain.h"

#include "app/gamepad_control.h"
#include "app/hall_of_fame_screen.h"
#include "app/hall_of_fame_store.h"
#include "app/help_control.h"
#include "app/keyboard_input.h"
#include "app/language_control.h"
#include "app/name_question.h"
#include "app/settings_control.h"
#include "app/sound_control.h"
#include "app/texts.h"
#include "app/window_gamepads.h"
#include "app/window_pictures.h"
#include "app/window_zoom.h"
#include "model/computer_player.h"
#include "platform/core/message.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/start_trace.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/qt_settings.h"
#include "ui/Intro.h"
#include "ui/Wall.h"
#include "ui/design.h"
#include "ui/glass.h"
#include "ui/image.h"
#include "ui/paint_box.h"
#include "ui/radio_group.h"
#include "ui/zoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <ctime>
#include <set>
#include <span>

namespace zorblet {

namespace {

// The players' panels of a game side by side: their total width and the tallest.
std::pair<int, int> PlayersSize(const std::array<TPlayer, MaxPlayers> &players, int playerCount)
{
    int width = 0;
    int height = 0;
    for (int i = 0; i < playerCount; ++i) {
        const TWallpaper *panel = players[static_cast<std::size_t>(i)].Panel;
        height = std::max(height, panel->height());
        width += panel->width();
    }
    return {width, height};
}

// The room the panels need: as wide as the players' panels side by side and as the widest of
// the others, as tall as the tallest of them all; each panel's size as sizeOf gives it.
template<typename SizeOf>
QSize PanelsNeed(const std::array<TPlayer, MaxPlayers> &players,
                 int playerCount,
                 std::initializer_list<const QWidget *> others,
                 SizeOf sizeOf)
{
    int width = 0;
    int height = 0;
    for (int i = 0; i < playerCount; ++i) {
        const QSize panel = sizeOf(*players[static_cast<std::size_t>(i)].Panel);
        width += panel.width();
        height = std::max(height, panel.height());
    }
    for (const QWidget *other : others) {
        width = std::max(width, sizeOf(*other).width());
        height = std::max(height, sizeOf(*other).height());
    }
    return {width, height};
}

// A shortcut of the window while the given panel shows; a held key does not repeat it.
void AddShortcut(QWidget *panel, Qt::Key key, QObject *context, std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(key), panel);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, context, std::move(action));
}

} // namespace

TfrmMain::TfrmMain()
    : TfrmMain(TMainWindowOptions{})
{}

TfrmMain::TfrmMain(TMainWindowOptions options)
    : m_options(std::move(options))
    , m_ownSettings(m_options.Settings ? nullptr : std::make_unique<TQtSettingsStore>())
    , m_store(m_options.Settings ? *m_options.Settings : *m_ownSettings)
{
    setObjectName(QStringLiteral("frmMain"));
    setProperty("Tag", 1);
    setWindowTitle(QStringLiteral("ЗОРБЛЕТ"));
    setFont(DesignFont(DesignFace, 11));
    // First, as the window's events ask the zoom from the start.
    TWindowZoomHooks hooks;
    hooks.DesignMinimumClientSize = [this] { return DesignMinimumClientSize(); };
    hooks.MinimumClientSize = [this] { return MinimumClientSize(); };
    hooks.Redraw = [this] {
        if (m_pictures)
            m_pictures->Apply(m_zoom->Zoom());
        for (TPlayer &player : m_players) {
            if (!player.Glass)
                continue;
            player.Glass->RenderNext();
            player.Glass->ShowNext();
            player.Glass->PaintGlass();
        }
    };
    hooks.LayOut = [this] { FormResize(); };
    hooks.TellSettingsProblem = [this] { m_settings->TellProblem(); };
    m_zoom = std::make_unique<TWindowZoom>(*this, m_store, std::move(hooks));

    // The splash comes first; the window's own pictures and controls are built while it shows
    // (BuildWindow), so that the player sees something as soon as Qt can show a window.
    ShowSplash();
    ConstructionSteps();
    // A window kept from the last run comes back where it was, as large as it was drawn.
    RunGuarded(QStringLiteral("restoring the window's place"), [this] { m_zoom->RestorePlace(); });
    // In the language just read, or the default one when the file could not be read.
    m_settings->TellProblem();
}

TfrmMain::~TfrmMain()
{
    if (m_hallOfFame)
        m_hallOfFame->Save();
    // The glasses go before the controls they draw into, and leave the session first.
    for (std::size_t i = 0; i < m_players.size(); ++i) {
        m_session.SetGlass(static_cast<int>(i), nullptr);
        m_players[i].Glass.reset();
    }
    m_keyboard.reset();
}

void TfrmMain::ShowSplash()
{
    // Each step that reads what the player's files and settings hold runs guarded: what they
    // hold can make it fail, never end the start, and the game starts with what was read.
    m_language = std::make_unique<TLanguageControl>(m_store);
    RunGuarded(QStringLiteral("reading the language"), [this] { m_language->Load(); });
    m_help = std::make_unique<THelpControl>(m_session, *m_language, *this);
    {
        TfrmIntro splash;
        m_language->Translate(&splash);
        splash.OnFirstFrame = [this] { BuildWindow(); };
        if (m_options.RunSplash)
            m_options.RunSplash(splash);
        else
            splash.exec();
    }
    // The splash may have closed before its first frame, or never shown.
    BuildWindow();
    const int frameWidth = frameGeometry().width() - geometry().width();
    resize(500 - frameWidth, 425);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormResize();
    pnlWallPaper->lower();
}

void TfrmMain::BuildWindow()
{
    if (pnlWallPaper)
        return;
    setWindowIcon(TWindowPictures::WindowIcon());
    m_pictures = std::make_unique<TWindowPictures>();

    pnlWallPaper = MakeControl<TWallpaper>(this, "pnlWallPaper", rect());
    pnlWallPaper->SetBevelOuter(bvNone);
    KeepGeometry(*pnlWallPaper); // always the whole client area
    for (int i = 0; i < MaxPlayers; ++i) {
        TPlayer &player = m_players[static_cast<std::size_t>(i)];
        BuildPlayerPanel(*this, i, player);
        // Only the players of the game in play are drawn.
        player.GlassBox->OnPaint = [this, i](TPaintBox *) {
            TPlayer &p = m_players[static_cast<std::size_t>(i)];
            if (i < m_session.PlayerCount() && p.Glass)
                p.Glass->PaintGlass();
        };
        player.NextBox->OnPaint = [this, i](TPaintBox *) {
            TPlayer &p = m_players[static_cast<std::size_t>(i)];
            if (i < m_session.PlayerCount() && p.Glass)
                p.Glass->ShowNext();
        };
    }
    // Filled the first time it is shown (THallOfFameScreen): most runs never open the hall of
    // fame before a game, and its list, header and menu are the dearest controls of the window.
    pnlHighScores = MakeControl<TWallpaper>(this, "pnlHighScores", QRect(0, 0, 465, 385));
    pnlHighScores->hide();
    m_menu = BuildMainMenu(*this, *m_pictures);

    m_pictures->ShowIn(*pnlWallPaper,
                       {m_players[0].GameOverImage, m_players[1].GameOverImage},
                       {m_players[0].PauseImage, m_players[1].PauseImage});
    ApplyLanguage();
    TraceStart("main window built");
}

void TfrmMain::ConstructionSteps()
{
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    m_hallOfFame = std::make_unique<THallOfFameStore>(m_session,
                                                      *m_language,
                                                      m_options.HallOfFamePath);
    m_pictures->SetPaletteDisplay(
        m_options.PaletteDisplay.value_or(TWindowPictures::PaletteScreen()));
    m_pictures->Apply(Zoom());
    m_keyboard = std::make_unique<TKeyboardInput>(*this, *m_menu.pnlMenu, m_session);
    m_hallOfFame->Read();
    for (std::size_t i = 0; i < m_players.size(); ++i) {
        TPlayer &player = m_players[i];
        player.Glass = std::make_unique<TGlass>();
        player.Glass->BindDrawing(player.GlassBox,
                                  player.NextBox,
                                  m_pictures->Tiles(),
                                  m_pictures->GlassBackground(),
                                  m_pictures->NextBackground());
        m_session.SetGlass(static_cast<int>(i), player.Glass.get());
    }
    m_settings = std::make_unique<TSettingsControl>(m_store, *m_language, m_session, *this);
    m_settings->RunDialog = m_options.RunSettingsDialog;
    // A running game waits while the settings are open and stays paused after them.
    m_settings->OnOpen = [this] { m_session.PauseGame(); };
    // The keys still down as the dialog closes were pressed in it.
    m_settings->OnClose = [this] { m_keyboard->IgnoreHeldKeys(); };
    m_settings->LargestZoomPercent = [this] { return m_zoom->LargestFittingZoomPercent(); };
    m_settings->OnApply = [this](const TChosenSettings &chosen, TSettingsMoment moment) {
        ApplySettings(chosen, moment);
    };
    // The dialog shows what each part of the game applies now.
    m_settings->InForce = [this] {
        return TChosenSettings{m_session.Bindings(),
                               m_keyboard->Repeats(),
                               m_players[0].Glass->ViewSettings(),
                               m_sound->Settings(),
                               m_zoom->Chosen(),
                               m_gamepads->Play().Assignment()};
    };
    ConnectMenu();
    ConnectSession();
    // The sound listens to the session after what the window shows: it comes after every
    // handler that the window binds to the session's events, as binding one replaces the last.
    m_sound = std::make_unique<TSoundControl>(
        m_session, m_store, *m_language, m_options.Sound, *this, *m_menu.pnlMenu);
    // The checkpoint follows play as the sound does, after the window's own handlers.
    m_savedGames = std::make_unique<TSavedGames>(m_session,
                                                 *m_language,
                                                 m_store,
                                                 *this,
                                                 *m_menu.pnlMenu,
                                                 m_options.DataFolder,
                                                 m_options.RunFileDialog);
    ConnectInput();
    RunGuarded(QStringLiteral("reading the settings"), [this] { m_settings->Load(); });
    UpdateMinimumSize();
    RunGuarded(QStringLiteral("reading the kept game"), [this] { m_savedGames->LoadKeptGame(); });
}

void TfrmMain::ConnectMenu()
{
    const TMainMenu &menu = m_menu;
    const auto clicked = [this](QPushButton *button, std::function<void()> action) {
        QObject::connect(button, &QPushButton::clicked, this, std::move(action));
    };
    // The hall of fame shows what another copy of the game may have written since.
    clicked(menu.btnHallOfFame, [this] {
        m_hallOfFame->Refresh();
        m_menu.pnlMenu->hide();
        m_hallOfFameScreen->ShowTopList(m_menu.radType->ItemIndex(), m_menu.radLevel->ItemIndex());
        m_hallOfFameScreen->Show();
        m_session.ShowHallOfFame();
    });
    clicked(menu.btnSettings, [this] { m_settings->Show(); });
    clicked(menu.btnAbout, [this] { m_help->ShowAbout(); });
    clicked(menu.btnOnePlayer, [this] { StartGame(1, false); });
    clicked(menu.btnTwoPlayers, [this] { StartGame(2, m_menu.chkComputer->isChecked()); });
    clicked(menu.btnContinueGame, [this] { m_session.ContinueGame(); });
    clicked(menu.btnSave, [this] { m_savedGames->SaveClick(); });
    clicked(menu.btnLoad, [this] { m_savedGames->LoadClick(); });
    clicked(menu.btnExit, [this] { close(); });
    menu.radType->OnClick = [this](TRadioGroup *group) { m_session.SetGameType(group->ItemIndex()); };
    menu.radLevel->OnClick = [this](TRadioGroup *group) {
        m_session.SetGameLevel(group->ItemIndex());
    };
    QObject::connect(menu.chkComputer, &QCheckBox::toggled, this, [this](bool checked) {
        m_session.SetAgainstComputer(checked);
    });
    for (TImage *flag : {menu.imgRus, menu.imgEnglish}) {
        flag->OnClick = [this](TImage *sender) {
            m_language->Choose(sender->property("Tag").toInt() * 1000);
            ApplyLanguage();
        };
    }
    menu.imgHelp->OnClick = [this](TImage *) { m_help->ShowHelp(); };
    // F1 and F2 at the menu; while a game is shown they reach the help and the settings through
    // the keyboard's commands.
    AddShortcut(menu.pnlMenu, Qt::Key_F1, this, [this] { m_help->ShowHelp(); });
    AddShortcut(menu.pnlMenu, Qt::Key_F2, this, [this] { m_settings->Show(); });
    // Continue is the window's cancel button: Escape clicks it while the menu is shown and the
    // keys are not bound to the game.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), menu.pnlMenu);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, this, [this] {
        if (m_menu.pnlMenu->isVisible())
            m_menu.btnContinueGame->click();
    });
    // A click on a game-over picture restarts that player's game, or leaves for the table.
    for (std::size_t i = 0; i < m_players.size(); ++i) {
        m_players[i].GameOverImage->OnClick = [this, i](TImage *) {
            m_session.GameOverClick(static_cast<int>(i));
        };
    }
}

void TfrmMain::StartGame(int playerCount, bool computer)
{
    m_menu.pnlMenu->hide();
    m_savedGames->ForgetKeptGame();
    const int type = m_menu.radType->ItemIndex();
    const int level = m_menu.radLevel->ItemIndex();
    if (!computer) {
        m_session.StartGame(playerCount, type, level);
        return;
    }
    // At the skill kept in the settings.
    m_session.SetComputerSkill(ReadComputerSkill(m_store));
    m_session.StartComputerGame(type, level);
}

void TfrmMain::NewGame()
{
    if (m_session.GameStage() == gmActive) {
        // The game waits for the answer, and stays paused after a no as after the help.
        m_session.PauseGame();
        const MessageResult answer = ShowMessageBox(Text(txtNewGameQuestion).toStdString(),
                                                    Text(txtProductName).toStdString(),
                                                    MessageButtons::YesNo,
                                                    MessageIcon::Question);
        // Ctrl and N, still down, were pressed for the question.
        m_keyboard->IgnoreHeldKeys();
        if (answer != MessageResult::Yes)
            return;
    }
    if (pnlHighScores->isVisibleTo(this))
        m_hallOfFameScreen->Close();
    m_menu.pnlMenu->hide();
    m_savedGames->ForgetKeptGame();
    m_session.SetComputerSkill(ReadComputerSkill(m_store));
    m_session.NewGame();
}

void TfrmMain::NamePlayers()
{
    if (m_session.Computer()) {
        m_players[0].Name = Text(txtPlayer);
        m_players[ComputerGlass].Name = Text(txtComputerName);
    } else if (m_session.PlayerCount() == 1) {
        m_players[0].Name = Text(txtPlayer);
    } else {
        m_players[0].Name = Text(txtRightPlayer);
        m_players[1].Name = Text(txtLeftPlayer);
    }
    for (int i = 0; i < MaxPlayers; ++i)
        m_session.SetPlayerName(i, m_players[static_cast<std::size_t>(i)].Name.toStdString());
    ShowCaptions();
}

void TfrmMain::ShowCaptions()
{
    const bool computer = m_session.Computer() != nullptr;
    const std::optional<int> winner = m_session.MatchWinner();
    for (int i = 0; i < MaxPlayers; ++i) {
        const TPlayer &player = m_players[static_cast<std::size_t>(i)];
        QString owner;
        if (m_session.PlayerCount() > 1 && computer)
            owner = Text(m_session.IsComputer(i) ? txtComputerName : txtYourGlass);
        else if (m_session.PlayerCount() > 1)
            owner = Text(i == 0 ? txtFirstPlayerGlass : txtSecondPlayerGlass);
        player.ShowOwner(owner);
        QString result;
        if (winner && *winner < 0)
            result = Text(txtDraw);
        else if (winner && *winner == i)
            result = Text(txtWinner);
        player.ShowResult(result);
    }
    // The labels of the panels keep their designed size: a longer text is drawn smaller.
    FitCaptions(*this);
}

void TfrmMain::ConnectSession()
{
    const auto players = [this] {
        const auto count = static_cast<std::size_t>(m_session.PlayerCount());
        return std::span<TPlayer>(m_players.data(), count);
    };
    m_session.OnGameStarting = [this, players](TPlaySession *session) {
        NamePlayers();
        // A new game over a paused one (Ctrl+N) starts running.
        for (TPlayer &player : m_players)
            player.PausePanel->hide();
        // Panels of a larger game before stay out of this one.
        for (int i = session->PlayerCount(); i < MaxPlayers; ++i) {
            m_players[static_cast<std::size_t>(i)].Panel->hide();
            m_players[static_cast<std::size_t>(i)].GameOverPanel->hide();
        }
        FormResize();
        for (TPlayer &player : players())
            player.GameOverPanel->hide();
    };
    m_session.OnStartFailed = [this](TPlaySession *) {
        ShowMessageBox(Text(txtCannotSetUp).toStdString(), Text(txtError).toStdString());
        m_menu.pnlMenu->show();
    };
    m_session.OnPlayerReady = [this](TPlaySession *, int player) {
        m_players[static_cast<std::size_t>(player)].Panel->show();
    };
    m_session.OnPlay = [this](TPlaySession *) { m_keyboard->BindKeys(true); };
    m_session.OnShowGlass = [this](TPlaySession *, int player) {
        TGlass &glass = *m_players[static_cast<std::size_t>(player)].Glass;
        glass.BuildView();
        glass.PaintGlass();
    };
    m_session.OnKeysReleased = [this](TPlaySession *) {
        if (m_keyboard)
            m_keyboard->ReleaseKeys();
        if (m_gamepads)
            m_gamepads->Play().Release();
    };
    // Each glass of the game shows the pause, over its game-over picture.
    m_session.OnPause = [players](TPlaySession *) {
        for (TPlayer &player : players()) {
            player.PausePanel->show();
            player.PausePanel->raise();
        }
    };
    m_session.OnResume = [this](TPlaySession *) {
        for (TPlayer &player : m_players)
            player.PausePanel->hide();
    };
    m_session.OnMenu = [this, players](TPlaySession *, bool escape) {
        if (!escape) {
            // Every game is over: the pictures go with the panels.
            for (TPlayer &player : m_players) {
                player.Panel->hide();
                player.GameOverPanel->hide();
            }
            m_menu.pnlMenu->show();
            return;
        }
        for (TPlayer &player : players()) {
            player.Panel->hide();
            player.GameOverPanel->hide();
        }
        for (TPlayer &player : m_players)
            player.PausePanel->hide();
        pnlHighScores->hide();
        m_menu.pnlMenu->show();
        m_keyboard->BindKeys(false);
        m_menu.btnContinueGame->setFocus();
    };
    m_session.OnContinue = [this, players](TPlaySession *) {
        m_menu.pnlMenu->hide();
        FormResize();
        for (TPlayer &player : players()) {
            player.Panel->show();
            if (player.Glass->GameState == gsStopped) {
                player.GameOverPanel->show();
                player.GameOverPanel->raise();
            }
        }
    };
    m_session.OnRestart = [this](TPlaySession *, int player) {
        m_players[static_cast<std::size_t>(player)].GameOverPanel->hide();
    };
    m_session.OnScoreChange = [this](TPlaySession *, int player, int score, int lines, int figures) {
        m_players[static_cast<std::size_t>(player)].ShowCounters(score, lines, figures);
    };
    m_session.OnTimeChange = [this](TPlaySession *, int player, int seconds) {
        m_players[static_cast<std::size_t>(player)].ShowTime(seconds);
    };
    m_session.OnDelayChange = [this](TPlaySession *, int player, int delay) {
        m_players[static_cast<std::size_t>(player)].ShowDelay(delay);
    };
    m_session.OnPlayersChange = [this](TPlaySession *) { NamePlayers(); };
    m_session.OnStageChange = [this](TPlaySession *session) {
        ShowGameStage(m_menu, session->GameStage());
    };
    ShowGameStage(m_menu, m_session.GameStage());
    ConnectHallOfFame();
}

void TfrmMain::ConnectHallOfFame()
{
    m_session.OnPlayerGameOver = [this](TPlaySession *, int player) {
        QWidget *gameOver = m_players[static_cast<std::size_t>(player)].GameOverPanel;
        gameOver->show();
        gameOver->raise();
    };
    m_session.OnHallOfFameChange = [this](TPlaySession *) { m_hallOfFame->Store(); };
    m_session.OnGameOver = [this](TPlaySession *) { m_savedGames->ForgetKeptGame(); };
    m_session.OnMatchOver = [this](TPlaySession *, int) { ShowCaptions(); };
    m_hallOfFameScreen = std::make_unique<THallOfFameScreen>(*pnlHighScores,
                                                             m_session,
                                                             *m_language);
    m_hallOfFameScreen->OnClosed = [this] { m_menu.pnlMenu->show(); };
    // Its controls, made late, take the zoom the window is drawn at, their captions fitted.
    m_hallOfFameScreen->OnBuilt = [this] { ApplyZoom(*this, Zoom()); };
    m_nameQuestion = std::make_unique<TNameQuestion>(*this, *m_language);
    m_nameQuestion->RunDialog = m_options.RunNameDialog;
    // The name is typed into the dialog, not played.
    m_nameQuestion->OnAsking = [this] { m_keyboard->BindKeys(false); };
    m_nameQuestion->KeysDown = [this] { return m_keyboard->KeysDown(); };
    m_nameQuestion->GameKeys = [this] {
        std::set<int> keys{'P'};
        for (const TKeyBinding &binding : m_session.Bindings().Items())
            keys.insert(binding.Key);
        return keys;
    };
    m_nameQuestion->OnAnswered = [this] { m_keyboard->IgnoreHeldKeys(); };
    m_session.OnNameRequest = [this](TPlaySession *, int player, int place) {
        return m_nameQuestion->Ask(m_players[static_cast<std::size_t>(player)].Name, place);
    };
    // The game-over pictures stay, and Escape leaves them for the menu as during play.
    m_session.OnNoEntry = [this](TPlaySession *) { m_keyboard->BindKeys(true); };
    m_session.OnShowTopList = [this](TPlaySession *session, int gameType, int gameLevel) {
        m_hallOfFameScreen->ShowTopList(gameType, gameLevel);
        for (int i = 0; i < session->PlayerCount(); ++i) {
            m_players[static_cast<std::size_t>(i)].Panel->hide();
            m_players[static_cast<std::size_t>(i)].GameOverPanel->hide();
        }
        m_hallOfFameScreen->Show();
    };
}

void TfrmMain::ConnectInput()
{
    m_keyboard->OnHelp = [this] { m_help->ShowHelp(); };
    m_keyboard->OnSettings = [this] { m_settings->Show(); };
    m_keyboard->OnMute = [this] { m_sound->ToggleMute(); };
    m_keyboard->OnNewGame = [this] { NewGame(); };
    // The zoom and full screen work in a game and at the menu alike.
    m_keyboard->OnZoomKey = [this](const QKeyEvent &event) { return m_zoom->ZoomKey(event); };
    // Leaving the program for another one pauses a running game.
    QObject::connect(qApp,
                     &QGuiApplication::applicationStateChanged,
                     this,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             return;
                         m_session.FocusLost();
                     });
    m_keyboard->Start();
    // The pads: to the players in a game, to the controls at the menu and in dialogs.
    m_gamepads = std::make_unique<TWindowGamepads>(m_session, *m_language, m_store);
    m_gamepads->DialogOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    m_gamepads->OnCancel = [this] {
        // Cancelling in the main window does what Escape does there.
        if (pnlHighScores->isVisible())
            m_hallOfFameScreen->Close();
        else if (m_menu.pnlMenu->isVisible())
            m_menu.btnContinueGame->click();
    };
    m_gamepads->PlayerName = [this](int player) {
        return m_players[static_cast<std::size_t>(player)].Name;
    };
    m_keyboard->OnBindKeys = [this](bool bound) { m_gamepads->SetInGame(bound); };
    m_gamepads->Open(m_options.InputFolder, m_options.InputClassFolder);
}

void TfrmMain::ApplySettings(const TChosenSettings &chosen, TSettingsMoment moment)
{
    m_session.SetBindings(chosen.Bindings);
    m_keyboard->SetRepeats(chosen.Repeats);
    // A player's pads repeat as that player's keys.
    for (int player = 0; player < MaxPlayers; ++player)
        m_gamepads->Play().SetRepeat(player, chosen.Repeats[static_cast<std::size_t>(player)]);
    for (TPlayer &player : m_players)
        player.Glass->SetView(chosen.View);
    m_session.SetSameFigures(chosen.SameFigures);
    // At start the sound, the pads and the window's place read their own as they are built.
    if (moment == TSettingsMoment::Start)
        return;
    m_sound->SetSettings(chosen.Sound);
    // As the page shows it, also when the store refused to keep it.
    m_zoom->ApplyZoomSettings(chosen.Zoom);
    m_gamepads->Play().SetAssignment(chosen.Pads);
    // Last, so that the captions of the new language fit the zoom just applied.
    if (chosen.LanguageBase != 0 && chosen.LanguageBase != LanguageBase()) {
        m_language->Choose(chosen.LanguageBase);
        ApplyLanguage();
    }
}

void TfrmMain::ApplyLanguage()
{
    m_language->Apply();
    // The captions of the new language fit their controls at the zoom drawn.
    FitCaptions(*this);
    // Unlike the flags' hints, each in its own language, the help's hint is in the current one.
    if (m_menu.imgHelp)
        m_menu.imgHelp->setToolTip(Text(m_menu.imgHelp->property("Tag").toInt()));
    if (m_menu.chkComputer)
        m_menu.chkComputer->setToolTip(Text(txtAgainstComputerHint));
    if (m_players[0].OwnerLabel)
        ShowCaptions();
}

QString TfrmMain::Text(int number) const
{
    return m_language->Text(number);
}

std::int32_t TfrmMain::LanguageBase() const
{
    return m_language->Base();
}

void TfrmMain::FormResize()
{
    // A game of another player count fits the window at another scale.
    if (m_zoom->FitShown())
        m_zoom->UpdateScale();
    // Client sizes are kept here as the layout changes them: a window the system has not
    // resized yet may still report its old size.
    int clientWidth = width();
    int clientHeight = height();
    if (m_session.GameStage() != gmNone) {
        const auto [panelsWidth, panelsHeight] = PlayersSize(m_players, m_session.PlayerCount());
        const int neededHeight = std::max(panelsHeight, m_menu.pnlMenu->height());
        const int neededWidth = std::max(panelsWidth, m_menu.pnlMenu->width());
        // The window only grows here, about its centre.
        QRect frame = geometry();
        if (clientWidth < neededWidth) {
            frame.moveLeft(frame.left() - (neededWidth - clientWidth) / 2);
            frame.setWidth(neededWidth);
            clientWidth = neededWidth;
        }
        if (clientHeight < neededHeight) {
            frame.moveTop(frame.top() - (neededHeight - clientHeight) / 2);
            frame.setHeight(neededHeight);
            clientHeight = neededHeight;
        }
        // Within the screen's work area, growing towards the free side where it must.
        if (frame != geometry())
            m_zoom->PlaceOnScreen(frame);

        const int gap = (clientWidth - panelsWidth) / (m_session.PlayerCount() + 1);
        int left = 0;
        // The last player on the left: two players sit as their names say, the first on the
        // right.
        for (int j = 0; j < m_session.PlayerCount(); ++j) {
            TPlayer &player = m_players[static_cast<std::size_t>(m_session.PlayerCount() - 1 - j)];
            TWallpaper *panel = player.Panel;
            left += gap;
            panel->move(left, (clientHeight - panel->height()) / 2);
            left += panel->width();
        }
    }
    for (QWidget *panel :
         {static_cast<QWidget *>(m_menu.pnlMenu), static_cast<QWidget *>(pnlHighScores)}) {
        panel->move((clientWidth - panel->width()) / 2, (clientHeight - panel->height()) / 2);
    }
    pnlWallPaper->setGeometry(0, 0, clientWidth, clientHeight);
    UpdateMinimumSize();
}

QSize TfrmMain::MinimumClientSize() const
{
    return PanelsNeed(m_players,
                      m_session.PlayerCount(),
                      {m_menu.pnlMenu, pnlHighScores},
                      [](const QWidget &panel) { return panel.size(); });
}

QSize TfrmMain::DesignMinimumClientSize() const
{
    return PanelsNeed(m_players,
                      m_session.PlayerCount(),
                      {m_menu.pnlMenu, pnlHighScores},
                      [](const QWidget &panel) { return DesignGeometry(panel).size(); });
}

void TfrmMain::UpdateMinimumSize()
{
    // In fit mode the window may be made as small as at 100 %: the scale follows it down.
    setMinimumSize(m_zoom->FitShown() ? DesignMinimumClientSize() : MinimumClientSize());
}

qreal TfrmMain::Zoom() const
{
    return m_zoom->Zoom();
}

bool TfrmMain::FitMode() const
{
    return m_zoom->FitMode();
}

void TfrmMain::PlaceAsAsked(const QString &geometry)
{
    m_zoom->PlaceAsAsked(geometry);
}

bool TfrmMain::KeysBound() const
{
    return m_keyboard->KeysBound();
}

const TGamepadControl &TfrmMain::Gamepads() const
{
    return m_gamepads->Control();
}

QString TfrmMain::GameFileName() const
{
    return m_savedGames->GameFileName();
}

QString TfrmMain::KeptGamePath() const
{
    return m_savedGames->KeptGamePath();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_zoom->Resized();
    FormResize();
}

void TfrmMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_zoom->Moved();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The wallpaper is rendered for the screen's pixel ratio, known for sure only now.
    if (pnlWallPaper->Wallpaper().devicePixelRatio() != devicePixelRatioF())
        m_pictures->Apply(Zoom());
    if (!event->spontaneous()) {
        m_menu.radType->SetItemIndex(m_session.GameType());
        m_menu.radLevel->SetItemIndex(m_session.GameLevel());
        m_menu.chkComputer->setChecked(m_session.AgainstComputer());
    }
}

void TfrmMain::changeEvent(QEvent *event)
{
    // A minimised window pauses a running game.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        m_session.Minimised();
    QWidget::changeEvent(event);
    // Full screen, set here or by the window system, is drawn in fit mode.
    if (event->type() == QEvent::WindowStateChange && pnlWallPaper)
        m_zoom->UpdateScale();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    m_savedGames->KeepGame();
    m_language->Save();
    if (m_sound)
        m_sound->SaveSettings();
    m_zoom->StorePlace();
    m_settings->TellProblem(true);
    QWidget::closeEvent(event);
}

} // namespace zorblet
