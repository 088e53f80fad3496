// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The help for a new player (F1, or the "?" on the menu) and the About box. The help names the
// keys each player steers with, and a running game waits while the player reads it.

#include <functional>

class QDialog;
class QWidget;

namespace zorblet {

class TLanguageControl;
class TPlaySession;
class TdlgHelp;

class THelpControl
{
public:
    // The dialogs open over the window, in the language of the run; the keys are the session's.
    THelpControl(TPlaySession &session, TLanguageControl &language, QWidget &window);

    // Runs a dialog of the room and returns once it is closed; when empty, the dialog runs
    // modally. Tests look at the dialog here.
    std::function<void(QDialog &dialog)> RunDialog;

    // The help over the game or the menu. A running game pauses and stays paused after it.
    void ShowHelp();
    // The About box.
    void ShowAbout();

private:
    // The keys each player steers with now, in place of the help's texts, as the keys page
    // shows them.
    void ShowChosenKeys(TdlgHelp &help) const;
    void Run(QDialog &dialog) const;

    TPlaySession &m_session;
    TLanguageControl &m_language;
    QWidget &m_window;
};

} // namespace zorblet
