// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help for a new player, opened with F1 or the "?" on the menu.

#include "app/trismain.h"

#include "app/texts.h"
#include "ui/help.h"

namespace zorblet {

namespace {

constexpr THelpTexts HelpTexts{
    .Caption = txtHelpCaption,
    .Title = txtHelpTitle,
    .Command = txtHelpCommand,
    .Player1 = txtHelpPlayer1,
    .Player2 = txtHelpPlayer2,
    .FirstCommand = txtHelpLeft,
    .FirstKeys1 = txtHelpLeftKeys1,
    .FirstKeys2 = txtHelpLeftKeys2,
    .Keypad = txtHelpKeypad,
    .Pause = txtHelpPause,
    .Mute = txtHelpMute,
    .Menu = txtHelpMenu,
    .Help = txtHelpHelp,
    .GameTypes = txtHelpGameTypes,
    .Classic = txtHelpClassic,
    .Modern = txtHelpModern,
    .Close = txtClose,
};

} // namespace

void TfrmMain::ShowHelp()
{
    // The player reads at leisure: a running game waits, and goes on only at P.
    PauseGame();
    TdlgHelp help(HelpTexts, this);
    TranslateComponent(&help);
    help.exec();
}

} // namespace zorblet
