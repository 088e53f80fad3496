// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The hall-of-fame screen: one of the six tables at a time, chosen with a game-type and a level
// group, the latest results marked with a hand, a menu on the list that clears the table shown,
// and a button that closes the screen. Its controls are made the first time a table is shown:
// most runs never open the hall of fame before a game, and the list, its header and its menu
// are the dearest controls of the window.

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace zorblet {

class TLanguageControl;
class TPlaySession;
class TRadioGroup;
class TSvgPicture;

class THallOfFameScreen
{
public:
    // The screen's controls go into panel, which the window makes, places and shows.
    THallOfFameScreen(QWidget &panel, TPlaySession &session, const TLanguageControl &language);
    ~THallOfFameScreen();

    // Lists the session's table of this game type and level, the groups set to it; the list
    // stays empty for a table that does not exist.
    void ShowTopList(int gameType, int gameLevel);
    // Shows the panel, the close button with the focus.
    void Show();
    // What the close button does (also Escape and Enter while the panel shows).
    void Close();

    // The panel was closed: the window shows the menu again, before the session hears of it.
    std::function<void()> OnClosed;
    // The controls were just made, in the language of the moment: the window draws them at its
    // zoom.
    std::function<void()> OnBuilt;

private:
    void Build();
    // The table the groups choose now.
    void ShowChosenTable();
    void mnuClearClick();

    QWidget &m_panel;
    TPlaySession &m_session;
    const TLanguageControl &m_language;
    // The hand marking the latest results.
    std::unique_ptr<TSvgPicture> imgHighScores;

    // Controls, by the names tests and translation find them under.
    QLabel *Label9 = nullptr;
    QTreeWidget *lstHighScores = nullptr;
    TRadioGroup *radLevelHighScores = nullptr;
    TRadioGroup *radTypeHighScores = nullptr;
    QPushButton *btnCloseScores = nullptr;
    QMenu *mnuHighScores = nullptr;
    QAction *mnuClear = nullptr;
};

} // namespace zorblet
