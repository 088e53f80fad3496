// Play: games started from the menu, both players' keys on the shared keyboard, pausing
// (also when the program is left), the menu and back, and the counters on the panels.

#include "app/trismain.h"

#include "app/key_input.h"
#include "app/texts.h"
#include "platform/core/message.h"
#include "platform/core/virtual_keys.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/image.h"
#include "ui/radio_group.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zorblet {

namespace {

enum class TCommand { None, Left, Right, TurnCounterClockwise, TurnClockwise, Drop };

// The first player plays on the arrows and the keypad (with Num Lock on or off), the second on
// letters.
TCommand FirstPlayerCommand(int key)
{
    switch (key) {
    case vk::Left:
    case vk::Home:
    case vk::Numpad4:
    case vk::Numpad7:
        return TCommand::Left;
    case vk::Right:
    case vk::Prior:
    case vk::Numpad6:
    case vk::Numpad9:
        return TCommand::Right;
    case vk::Down:
    case vk::Clear:
    case vk::Numpad2:
    case vk::Numpad5:
        return TCommand::TurnCounterClockwise;
    case vk::Up:
    case vk::Numpad8:
        return TCommand::TurnClockwise;
    case vk::Space:
    case vk::Insert:
    case vk::Numpad0:
        return TCommand::Drop;
    default:
        return TCommand::None;
    }
}

TCommand SecondPlayerCommand(int key)
{
    switch (key) {
    case 'A':
    case 'Q':
        return TCommand::Left;
    case 'D':
    case 'E':
        return TCommand::Right;
    case 'S':
        return TCommand::TurnCounterClockwise;
    case 'W':
        return TCommand::TurnClockwise;
    case vk::Control:
    case 'X':
    case 'Z':
    case vk::Oem3:
        return TCommand::Drop;
    default:
        return TCommand::None;
    }
}

void Send(TGlass &glass, TCommand command)
{
    switch (command) {
    case TCommand::Left:
        glass.Shift(0, -1, 0);
        break;
    case TCommand::Right:
        glass.Shift(0, 1, 0);
        break;
    case TCommand::TurnCounterClockwise:
        glass.Turn(0, 1);
        break;
    case TCommand::TurnClockwise:
        glass.Turn(0, 3);
        break;
    case TCommand::Drop:
        glass.Drop(0);
        break;
    case TCommand::None:
        break;
    }
}

} // namespace

void TfrmMain::btnOnePlayerClick()
{
    pnlMenu->hide();
    StartGame(1);
}

void TfrmMain::btnTwoPlayersClick()
{
    pnlMenu->hide();
    StartGame(2);
}

void TfrmMain::ClearLatestMarks()
{
    for (auto &byType : TopLists) {
        for (TTopList &list : byType) {
            for (int i = 0; i < list.Count(); ++i)
                list.Items(i).Latest = 0;
        }
    }
}

void TfrmMain::NamePlayers()
{
    if (PlayerCount == 1) {
        Players[0].Name = Text(70);
    } else {
        Players[0].Name = Text(71);
        Players[1].Name = Text(72);
    }
}

void TfrmMain::StartGame(int playerCount)
{
    ClearLatestMarks();
    ForgetKeptGame();
    const auto gameType = static_cast<std::int8_t>(std::max(radType->ItemIndex(), 0));
    const auto gameLevel = static_cast<std::int8_t>(std::max(radLevel->ItemIndex(), 0));
    PlayerCount = playerCount;
    NamePlayers();
    GameStage = gmActive;
    // Panels of a larger game before stay out of this one.
    for (std::size_t i = 0; i < Players.size(); ++i) {
        if (static_cast<int>(i) >= playerCount) {
            Players[i].Panel->hide();
            Players[i].GameOverPanel->hide();
        }
    }
    FormResize();
    for (int i = 0; i < playerCount; ++i) {
        TPlayer &player = Players[static_cast<std::size_t>(i)];
        player.GameOverPanel->hide();
        player.Glass->NewGame(1, 9, 22, gameType, gameLevel);
        if (player.Glass->GameState != gsReady) {
            ShowMessageBox(Text(80).toStdString(), Text(81).toStdString());
            pnlMenu->show();
            GameStage = gmNone;
            return;
        }
        player.Panel->show();
    }
    BindKeys(true);
    GameFileName.clear();
    PlayState = psPlaying;
    for (int i = 0; i < playerCount; ++i)
        Players[static_cast<std::size_t>(i)].Glass->Start();
}

void TfrmMain::KeyCommand(TKeys *, std::uint8_t *keyByte)
{
    const int key = *keyByte;
    if (key == vk::F1) {
        ShowHelp();
        return;
    }
    if (GameStage != gmNone) {
        if (key == vk::Escape) {
            for (int i = 0; i < PlayerCount; ++i) {
                TPlayer &player = Players[static_cast<std::size_t>(i)];
                player.Glass->Pause();
                player.Panel->hide();
                player.GameOverPanel->hide();
            }
            pnlPause->hide();
            pnlHighScores->hide();
            pnlMenu->show();
            PlayState = psMenu;
            Keys->Clear();
            BindKeys(false);
            btnContinueGame->setFocus();
            return;
        }
        if (key == 'P') {
            // A held P pauses once: it does not repeat.
            const int held = Keys->IndexOfKey('P');
            if (held >= 0)
                Keys->DeleteKey(held);
            if (PlayState == psPlaying)
                PauseGame();
            else if (PlayState == psPaused)
                ResumeGame();
            return;
        }
    }
    if (GameStage == gmActive && PlayerCount >= 1)
        Send(*Players[0].Glass, FirstPlayerCommand(key));
    if (GameStage == gmActive && PlayerCount >= 2)
        Send(*Players[1].Glass, SecondPlayerCommand(key));
}

void TfrmMain::PauseGame()
{
    if (PlayState == psPlaying && GameStage == gmActive) {
        for (int i = 0; i < PlayerCount; ++i)
            Players[static_cast<std::size_t>(i)].Glass->Pause();
        pnlPause->show();
        pnlPause->raise();
        PlayState = psPaused;
    }
    if (Keys)
        Keys->Clear();
}

void TfrmMain::ResumeGame()
{
    if (PlayState != psPaused || GameStage != gmActive)
        return;
    for (int i = 0; i < PlayerCount; ++i)
        Players[static_cast<std::size_t>(i)].Glass->Resume();
    pnlPause->hide();
    PlayState = psPlaying;
}

void TfrmMain::btnContinueGameClick()
{
    if (GameStage == gmNone)
        return;
    pnlMenu->hide();
    FormResize();
    for (int i = 0; i < PlayerCount; ++i) {
        TPlayer &player = Players[static_cast<std::size_t>(i)];
        player.Panel->show();
        player.Glass->Resume();
        if (player.Glass->GameState == gsStopped) {
            player.GameOverPanel->show();
            player.GameOverPanel->raise();
        }
    }
    PlayState = psPlaying;
    BindKeys(true);
}

void TfrmMain::GameOverClick(QObject *sender)
{
    int running = 0;
    for (int i = 0; i < PlayerCount; ++i) {
        if (Players[static_cast<std::size_t>(i)].Glass->GameState != gsStopped)
            ++running;
    }
    if (running > 0) {
        if (PlayerCount <= 1)
            return;
        for (int i = 0; i < PlayerCount; ++i) {
            TPlayer &player = Players[static_cast<std::size_t>(i)];
            const bool clicked = sender == player.GameOverPanel
                                 || sender == imgGameOver[static_cast<std::size_t>(i)];
            if (!clicked)
                continue;
            player.Glass->Restart();
            player.GameOverPanel->hide();
            player.Glass->Start();
            if (PlayState == psPaused)
                player.Glass->Pause();
        }
        return;
    }
    for (TPlayer &player : Players) {
        player.Panel->hide();
        player.GameOverPanel->hide();
    }
    pnlMenu->show();
}

TPlayer *TfrmMain::PlayerOf(const TGameGlass *glass)
{
    for (TPlayer &player : Players) {
        if (player.Glass.get() == glass)
            return &player;
    }
    return nullptr;
}

void TfrmMain::GlassScoreChange(TGameGlass *glass, int score, int lines, int figures, int)
{
    if (TPlayer *player = PlayerOf(glass))
        ShowCounters(static_cast<int>(player - Players.data()), score, lines, figures);
}

void TfrmMain::ShowCounters(int player, int score, int lines, int figures)
{
    TPlayer &p = Players[static_cast<std::size_t>(player)];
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

void TfrmMain::BindKeys(bool bound)
{
    m_keysBound = bound;
    if (bound)
        setFocus();
}

void TfrmMain::IgnoreHeldKeys()
{
    m_keyBarrier.Raise(m_keysDown.Keys());
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Every key the program gets is noted here, whichever window it goes to and whether or not
    // the game takes it, so that the keys held at any moment are known.
    m_keysDown.Track(*event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QWidget::eventFilter(watched, event);
    if (watched == pnlMenu && event->type() == QEvent::Show)
        IgnoreHeldKeys();
    if (m_keyBarrier.Blocks(*event))
        return true;
    // While a game is shown every key of the window goes to the held-key list, whichever of the
    // window's controls has the focus.
    const QEvent::Type type = event->type();
    if (m_keysBound && Keys && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (type == QEvent::KeyPress)
            ForwardKeyPress(*Keys, *keyEvent);
        else
            ForwardKeyRelease(*Keys, *keyEvent);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    if (m_keysBound && Keys)
        ForwardKeyPress(*Keys, *event);
    else
        QWidget::keyPressEvent(event);
}

void TfrmMain::keyReleaseEvent(QKeyEvent *event)
{
    if (m_keysBound && Keys)
        ForwardKeyRelease(*Keys, *event);
    else
        QWidget::keyReleaseEvent(event);
}

void TfrmMain::changeEvent(QEvent *event)
{
    // A minimised window pauses a running game.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        PauseGame();
    QWidget::changeEvent(event);
}

void TfrmMain::ConnectPlay()
{
    QObject::connect(btnOnePlayer, &QPushButton::clicked, this, [this] { btnOnePlayerClick(); });
    QObject::connect(btnTwoPlayers, &QPushButton::clicked, this, [this] { btnTwoPlayersClick(); });
    QObject::connect(btnContinueGame, &QPushButton::clicked, this, [this] {
        btnContinueGameClick();
    });
    QObject::connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    QObject::connect(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
    for (std::size_t i = 0; i < imgGameOver.size(); ++i)
        imgGameOver[i]->OnClick = [this](TImage *sender) { GameOverClick(sender); };
    Keys->OnKey = [this](TKeys *sender, std::uint8_t *key) { KeyCommand(sender, key); };
    for (TPlayer &player : Players) {
        TGlass &glass = *player.Glass;
        glass.OnScoreChange = [this](TGameGlass *g, int score, int lines, int figures, int mask) {
            GlassScoreChange(g, score, lines, figures, mask);
        };
        glass.OnTimeChange = [this](TGameGlass *g, int seconds) { GlassTimeChange(g, seconds); };
        glass.OnDelayChange = [this](TGameGlass *g, int delay) { GlassDelayChange(g, delay); };
        glass.OnGameOver = [this](TGameGlass *g) {
            GlassGameOver(g);
            if (GameStage == gmFinished)
                ForgetKeptGame();
        };
    }
    // Leaving the program for another one pauses a running game.
    QObject::connect(qApp,
                     &QGuiApplication::applicationStateChanged,
                     this,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             return;
                         PauseGame();
                         // Keys released in another program never tell this one.
                         m_keysDown.Clear();
                     });
    qApp->installEventFilter(this);
}

} // namespace zorblet
