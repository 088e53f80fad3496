// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Play: games started from the menu, both players' keys on the shared keyboard, pausing
// (also when the program is left), the menu and back, and the counters on the panels.

#include "app/trismain.h"

#include "app/gamepad_control.h"
#include "app/hall_of_fame_screen.h"
#include "app/help_control.h"
#include "app/keyboard_input.h"
#include "app/settings_control.h"
#include "app/sound_control.h"
#include "app/texts.h"
#include "app/window_gamepads.h"
#include "app/window_zoom.h"
#include "model/computer_player.h"
#include "platform/core/message.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/image.h"
#include "ui/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <span>

namespace zorblet {

// Turns the menu's buttons, the window's events, the keys and the pads into calls on the play
// session, and the session's events back into panels, labels and painted glasses. The session
// decides what happens; the handlers bound in ConnectSession only show it. A player's number is
// the index into m_players throughout, for the panels, the counters and the name alike.
// ConnectPlay joins the parts once, and its order matters: glasses and window handlers first, then
// the sound and the saved games, and the pads last.
void TfrmMain::btnOnePlayerClick()
{
    pnlMenu->hide();
    StartGame(1);
}

// The menu is hidden before the start, not after it, so that OnStartFailed can bring it back when
// the game cannot be set up.
void TfrmMain::btnTwoPlayersClick()
{
    pnlMenu->hide();
    if (chkComputer->isChecked())
        StartComputerGame();
    else
        StartGame(2);
}

// The skill is read from the store anew before each computer game, so the window keeps no copy
// that could fall behind the settings.
void TfrmMain::TakeComputerSkill()
{
    m_session.SetComputerSkill(ReadComputerSkill(SettingsStore()));
}

void TfrmMain::StartComputerGame()
{
    m_savedGames->ForgetKeptGame();
    TakeComputerSkill();
    m_session.StartComputerGame(radType->ItemIndex(), radLevel->ItemIndex());
}

// Writes the names twice, into m_players for the window and into the session. It runs at the start
// of a game and again on OnPlayersChange, since the right names depend on who plays.
void TfrmMain::NamePlayers()
{
    // Asked before the player count, which alone could not tell a computer's glass from a second
    // person's.
    if (m_session.Computer()) {
        m_players[0].Name = Text(txtPlayer);
        m_players[ComputerGlass].Name = Text(txtComputerName);
    } else if (m_session.PlayerCount() == 1) {
        m_players[0].Name = Text(txtPlayer);
    } else {
        // Player 0 is the right one because FormResize lays the last player out on the left.
        m_players[0].Name = Text(txtRightPlayer);
        m_players[1].Name = Text(txtLeftPlayer);
    }
    // All the slots are sent, not just those in play: in a game for one, the second slot passes on
    // whatever name it last held.
    for (int i = 0; i < MaxPlayers; ++i)
        m_session.SetPlayerName(i, m_players[static_cast<std::size_t>(i)].Name.toStdString());
}

// Type and level travel as the bare item indices of the radio groups, so the order of the items
// there must match what the session expects.
void TfrmMain::StartGame(int playerCount)
{
    m_savedGames->ForgetKeptGame();
    m_session.StartGame(playerCount, radType->ItemIndex(), radLevel->ItemIndex());
}

// Only asks the session. The pause panel appears when the session answers with OnPause, so a call
// that pauses nothing also shows nothing.
void TfrmMain::PauseGame()
{
    m_session.PauseGame();
}

void TfrmMain::btnContinueGameClick()
{
    m_session.ContinueGame();
}

// Finds the player by comparing pointers with both the game-over panel and its picture. A sender
// that matches neither leaves -1, which is still handed to the session.
void TfrmMain::GameOverClick(QObject *sender)
{
    int clicked = -1;
    for (int i = 0; i < MaxPlayers; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (sender == pnlGameOver[index] || sender == imgGameOver[index])
            clicked = i;
    }
    m_session.GameOverClick(clicked);
}

// The result points into m_players itself, which lets GlassScoreChange work out the player's
// number from it. A glass that belongs to no player gives null, and the callers then show nothing.
TPlayer *TfrmMain::PlayerOf(const TGameGlass *glass)
{
    for (TPlayer &player : m_players) {
        if (player.Glass.get() == glass)
            return &player;
    }
    return nullptr;
}

void TfrmMain::GlassScoreChange(TGameGlass *glass, int score, int lines, int figures, int)
{
    // The distance from the start of the array is the player's number: the second element gives 1.
    if (TPlayer *player = PlayerOf(glass))
        ShowCounters(static_cast<int>(player - m_players.data()), score, lines, figures);
}

void TfrmMain::ShowCounters(int player, int score, int lines, int figures)
{
    TPlayer &p = m_players[static_cast<std::size_t>(player)];
    p.ScoreLabel->SetValue(QString::number(score));
    p.LinesLabel->SetValue(QString::number(lines));
    p.FigsLabel->SetValue(QString::number(figures));
}

void TfrmMain::GlassTimeChange(TGameGlass *glass, int seconds)
{
    if (TPlayer *player = PlayerOf(glass))
        player->TimeLabel->SetValue(PlayingTime(seconds));
}

void TfrmMain::GlassDelayChange(TGameGlass *glass, int delay)
{
    if (TPlayer *player = PlayerOf(glass))
        player->DelayLabel->SetValue(QString::number(delay));
}

bool TfrmMain::KeysBound() const
{
    return m_keyboard->KeysBound();
}

const TGamepadControl &TfrmMain::Gamepads() const
{
    return m_gamepads->Control();
}

void TfrmMain::IgnoreHeldKeys()
{
    m_keyboard->IgnoreHeldKeys();
}

// The state has already changed when this event arrives, so isMinimized() tells the new one. The
// wallpaper panel is tested further down because a state change may come before the window's
// contents are built.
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

// The keyboard and the players' glasses must exist before this runs. The handlers capture only the
// window and look up its members when called, so the help and the settings may be made later.
void TfrmMain::ConnectPlay()
{
    QObject::connect(btnOnePlayer, &QPushButton::clicked, this, [this] { btnOnePlayerClick(); });
    QObject::connect(btnTwoPlayers, &QPushButton::clicked, this, [this] { btnTwoPlayersClick(); });
    QObject::connect(btnContinueGame, &QPushButton::clicked, this, [this] {
        btnContinueGameClick();
    });
    // The saved games are created further down; the pointer is read at the click, not here.
    QObject::connect(btnSave, &QPushButton::clicked, this, [this] { m_savedGames->SaveClick(); });
    QObject::connect(btnLoad, &QPushButton::clicked, this, [this] { m_savedGames->LoadClick(); });
    for (std::size_t i = 0; i < imgGameOver.size(); ++i)
        imgGameOver[i]->OnClick = [this](TImage *sender) { GameOverClick(sender); };
    m_keyboard->OnHelp = [this] { m_help->ShowHelp(); };
    m_keyboard->OnSettings = [this] { m_settings->Show(); };
    m_keyboard->OnMute = [this] { m_sound->ToggleMute(); };
    // The zoom and full screen work in a game and at the menu alike.
    m_keyboard->OnZoomKey = [this](const QKeyEvent &event) { return m_zoom->ZoomKey(event); };
    // The session gets plain pointers while m_players keeps ownership, so a glass must not be
    // replaced without telling the session.
    for (int i = 0; i < MaxPlayers; ++i)
        m_session.SetGlass(i, m_players[static_cast<std::size_t>(i)].Glass.get());
    ConnectSession();
    // The sound listens to the session after what the window shows: it comes after every
    // handler that the window binds to the session's events, as binding one replaces the last.
    m_sound = std::make_unique<TSoundControl>(
        m_session, SettingsStore(), *m_language, m_options.Sound, *this, *pnlMenu);
    // The checkpoint follows play as the sound does, after the window's own handlers.
    m_savedGames = std::make_unique<TSavedGames>(m_session,
                                                 *m_language,
                                                 SettingsStore(),
                                                 *this,
                                                 *pnlMenu,
                                                 m_options.DataFolder,
                                                 m_options.RunFileDialog);
    // Leaving the program for another one pauses a running game.
    QObject::connect(qApp,
                     &QGuiApplication::applicationStateChanged,
                     this,
                     [this](Qt::ApplicationState state) {
                         // Every other state, whether inactive, hidden or suspended, counts as
                         // leaving.
                         if (state == Qt::ApplicationActive)
                             return;
                         m_session.FocusLost();
                     });
    m_keyboard->Start();
    // The pads: to the players in a game, to the controls at the menu and in dialogs.
    m_gamepads = std::make_unique<TWindowGamepads>(m_session, *m_language, SettingsStore());
    m_gamepads->DialogOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    // The hall of fame is tested first: with both panels visible, one cancel closes it and leaves
    // the menu, and a second one continues the game.
    m_gamepads->OnCancel = [this] {
        // Cancelling in the main window does what Escape does there.
        if (pnlHighScores->isVisible())
            m_hallOfFameScreen->Close();
        else if (pnlMenu->isVisible())
            btnContinueGame->click();
    };
    // Looked up at each call, so a name changed by NamePlayers is seen without telling the pads.
    m_gamepads->PlayerName = [this](int player) {
        return m_players[static_cast<std::size_t>(player)].Name;
    };
    // Bound only now because it uses m_gamepads without a test. The pads thus follow the keyboard
    // in and out of a game.
    m_keyboard->OnBindKeys = [this](bool bound) { m_gamepads->SetInGame(bound); };
    // Opened last, when the hooks above are in place.
    m_gamepads->Open(m_options.InputFolder, m_options.InputClassFolder);
}

void TfrmMain::ConnectSession()
{
    // The players of the current game, counted at each call, as the handlers outlive any one game.
    // In a game for one the span holds m_players[0] alone.
    const auto players = [this] {
        const auto count = static_cast<std::size_t>(m_session.PlayerCount());
        return std::span<TPlayer>(m_players.data(), count);
    };
    m_session.OnGameStarting = [this, players](TPlaySession *session) {
        NamePlayers();
        // Panels of a larger game before stay out of this one.
        for (int i = session->PlayerCount(); i < MaxPlayers; ++i) {
            m_players[static_cast<std::size_t>(i)].Panel->hide();
            m_players[static_cast<std::size_t>(i)].GameOverPanel->hide();
        }
        // The layout is done while this handler has shown no panel yet; each one appears through
        // OnPlayerReady, already in its place.
        FormResize();
        for (TPlayer &player : players())
            player.GameOverPanel->hide();
    };
    // The start hid the menu, so without this the player would be left with an empty window.
    m_session.OnStartFailed = [this](TPlaySession *) {
        ShowMessageBox(Text(txtCannotSetUp).toStdString(), Text(txtError).toStdString());
        pnlMenu->show();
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
    // Both pointers are tested because this handler is bound before ConnectPlay creates the pads.
    m_session.OnKeysReleased = [this](TPlaySession *) {
        if (m_keyboard)
            m_keyboard->ReleaseKeys();
        if (m_gamepads)
            m_gamepads->Play().Release();
    };
    // Raised because the players' panels are laid out in the same area and could cover it.
    m_session.OnPause = [this](TPlaySession *) {
        pnlPause->show();
        pnlPause->raise();
    };
    m_session.OnResume = [this](TPlaySession *) { pnlPause->hide(); };
    // There are two ways to the menu. Without escape the games are over, and the panels of all
    // slots are hidden. With escape a game may be continued, so the pause and hall-of-fame panels
    // go too, the keys are given back to the menu and the Continue button gets the focus.
    m_session.OnMenu = [this, players](TPlaySession *, bool escape) {
        if (!escape) {
            // Every game is over: the pictures go with the panels.
            for (TPlayer &player : m_players) {
                player.Panel->hide();
                player.GameOverPanel->hide();
            }
            pnlMenu->show();
            return;
        }
        for (TPlayer &player : players()) {
            player.Panel->hide();
            player.GameOverPanel->hide();
        }
        pnlPause->hide();
        pnlHighScores->hide();
        pnlMenu->show();
        m_keyboard->BindKeys(false);
        btnContinueGame->setFocus();
    };
    // Undoes what OnMenu did on escape. In a game for two, one player may be finished while the
    // other plays on, so the game-over picture returns only over a glass that has stopped.
    m_session.OnContinue = [this, players](TPlaySession *) {
        pnlMenu->hide();
        FormResize();
        for (TPlayer &player : players()) {
            player.Panel->show();
            if (player.Glass->GameState == gsStopped) {
                player.GameOverPanel->show();
                player.GameOverPanel->raise();
            }
        }
    };
    // Only this player's picture goes; the other player's panels are left alone.
    m_session.OnRestart = [this](TPlaySession *, int player) {
        m_players[static_cast<std::size_t>(player)].GameOverPanel->hide();
    };
    m_session.OnScoreChange = [this](TPlaySession *, int player, int score, int lines, int figures) {
        ShowCounters(player, score, lines, figures);
    };
    // The session speaks in player numbers but GlassTimeChange takes a glass, so the number is
    // turned into a glass here and back into a player by PlayerOf.
    m_session.OnTimeChange = [this](TPlaySession *session, int player, int seconds) {
        GlassTimeChange(session->Glass(player), seconds);
    };
    m_session.OnDelayChange = [this](TPlaySession *session, int player, int delay) {
        GlassDelayChange(session->Glass(player), delay);
    };
    m_session.OnPlayersChange = [this](TPlaySession *) { NamePlayers(); };
    // Called from here so that these handlers too are bound before the sound and the saved games
    // start to listen.
    ConnectHallOfFame();
}

} // namespace zorblet
