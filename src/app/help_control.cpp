// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/help_control.h"

#include "app/language_control.h"
#include "app/texts.h"
#include "model/key_settings.h"
#include "model/play_session.h"
#include "platform/qt/key_names.h"
#include "ui/About.h"
#include "ui/help.h"
#include "ui/settings/keys_page.h"
#include "ui/zoom.h"

#include <QLabel>
#include <QStringList>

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
    .Settings = txtHelpSettings,
    .Window = txtHelpWindow,
    .NewGame = txtHelpNewGame,
    .GameOver = txtHelpGameOver,
    .GameTypes = txtHelpGameTypes,
    .Classic = txtHelpClassic,
    .Modern = txtHelpModern,
    .Close = txtClose,
};

} // namespace

THelpControl::THelpControl(TPlaySession &session, TLanguageControl &language, QWidget &window)
    : m_session(session)
    , m_language(language)
    , m_window(window)
{}

void THelpControl::ShowHelp()
{
    // The player reads at leisure: a running game waits, and goes on only at P.
    m_session.PauseGame();
    TdlgHelp help(HelpTexts, &m_window);
    m_language.Translate(&help);
    ShowChosenKeys(help);
    Run(help);
}

void THelpControl::ShowAbout()
{
    TdlgAbout about(&m_window);
    m_language.Translate(&about);
    Run(about);
}

void THelpControl::Run(QDialog &dialog) const
{
    OpenOverWindow(dialog);
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.exec();
}

void THelpControl::ShowChosenKeys(TdlgHelp &help) const
{
    // The keys bound now, every one of them, named as the keys page names them.
    const TKeyTable chosen = TKeyTable::FromBindings(m_session.Bindings());
    const TKeyWords words = KeyWordsOf([this](int number) { return m_language.Text(number); },
                                       txtKeySpace,
                                       txtKeyLeftArrow);
    for (int player = 0; player < MaxPlayers; ++player) {
        const auto &labels = player == 0 ? help.lblHelpKeys1 : help.lblHelpKeys2;
        for (int command = 0; command < CommandCount; ++command) {
            // The keypad's 5 is bound twice by default, with Num Lock on and off, under one
            // name: the help names it once.
            QStringList names;
            for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
                const int key = chosen.Key({player, static_cast<TCommand>(command), slot});
                if (key && !names.contains(KeyName(key, words)))
                    names << KeyName(key, words);
            }
            // A command left without a key says so rather than showing nothing.
            labels[static_cast<std::size_t>(command)]->setText(
                names.isEmpty() ? QStringLiteral("—") : names.join(QStringLiteral(", ")));
        }
    }
}

} // namespace zorblet
