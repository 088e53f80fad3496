// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hall of fame in the main window: finished games become entries, the players whose results
// made a table are asked for their names, and the panel shows one table at a time. The file, the
// question and the screen are rooms of their own; the window binds them to the session and to
// the menu.

#include "app/trismain.h"

#include "app/hall_of_fame_screen.h"
#include "app/hall_of_fame_store.h"
#include "app/keyboard_input.h"
#include "app/language_control.h"
#include "app/name_question.h"
#include "app/saved_games.h"
#include "ui/Wall.h"
#include "ui/radio_group.h"
#include "ui/zoom.h"

namespace zorblet {

void TfrmMain::ConnectHallOfFame()
{
    m_session.OnPlayerGameOver = [this](TPlaySession *, int player) {
        TWallpaper *gameOver = m_players[static_cast<std::size_t>(player)].GameOverPanel;
        gameOver->show();
        gameOver->raise();
    };
    m_session.OnHallOfFameChange = [this](TPlaySession *) { m_hallOfFame->Store(); };
    m_session.OnGameOver = [this](TPlaySession *) { m_savedGames->ForgetKeptGame(); };
    m_hallOfFameScreen = std::make_unique<THallOfFameScreen>(*pnlHighScores,
                                                             m_session,
                                                             *m_language);
    m_hallOfFameScreen->OnClosed = [this] { pnlMenu->show(); };
    // Its controls, made late, take the zoom the window is drawn at.
    m_hallOfFameScreen->OnBuilt = [this] {
        if (Zoom() != 1)
            ApplyZoom(*this, Zoom());
    };
    m_nameQuestion = std::make_unique<TNameQuestion>(*this, *m_language);
    m_nameQuestion->RunDialog = m_options.RunNameDialog;
    // The name is typed into the dialog, not played.
    m_nameQuestion->OnAsking = [this] { m_keyboard->BindKeys(false); };
    m_nameQuestion->KeysDown = [this] { return m_keyboard->KeysDown(); };
    m_nameQuestion->OnAnswered = [this] { IgnoreHeldKeys(); };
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

void TfrmMain::btnHallOfFameClick()
{
    m_hallOfFame->Refresh();
    pnlMenu->hide();
    m_hallOfFameScreen->ShowTopList(radType->ItemIndex(), radLevel->ItemIndex());
    m_hallOfFameScreen->Show();
    m_session.ShowHallOfFame();
}

} // namespace zorblet
