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
    .GameTypes = txtHelpGameTypes,
    .Classic = txtHelpClassic,
    .Modern = txtHelpModern,
    .Close = txtClose,
};

// Whether the player steers with the game's own keys.
bool HasOwnKeys(const TKeyTable &chosen, int player)
{
    static const TKeyTable defaults = TKeyTable::Defaults();
    for (int command = 0; command < CommandCount; ++command) {
        for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
            const TKeyPlace place{player, static_cast<TCommand>(command), slot};
            if (chosen.Key(place) != defaults.Key(place))
                return false;
        }
    }
    return true;
}

// Whether the active keyboard layout labels one of the player's letter or digit keys otherwise
// than the help's words do (on AZERTY the key of A reads Q): the help then names the keys as
// the keys page does.
bool LayoutRenamesKeys(const TKeyTable &chosen, int player, const QString &spaceName)
{
    for (int command = 0; command < CommandCount; ++command) {
        for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
            const int key = chosen.Key({player, static_cast<TCommand>(command), slot});
            const bool sign = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
            if (sign && KeyName(key, spaceName) != QString(QChar(key)))
                return true;
        }
    }
    return false;
}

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
    // The texts describe the game's own keys as a US keyboard labels them; a player who chose
    // others, or whose layout labels them otherwise, reads the keys by the names the settings
    // show them under.
    const TKeyTable chosen = TKeyTable::FromBindings(m_session.Bindings());
    const QString spaceName = m_language.Text(txtKeySpace);
    for (int player = 0; player < MaxPlayers; ++player) {
        if (HasOwnKeys(chosen, player) && !LayoutRenamesKeys(chosen, player, spaceName))
            continue;
        const auto &labels = player == 0 ? help.lblHelpKeys1 : help.lblHelpKeys2;
        for (int command = 0; command < CommandCount; ++command) {
            QStringList names;
            for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
                if (const int key = chosen.Key({player, static_cast<TCommand>(command), slot}))
                    names << KeyName(key, spaceName);
            }
            // A command left without a key says so rather than showing nothing.
            labels[static_cast<std::size_t>(command)]->setText(
                names.isEmpty() ? QStringLiteral("—") : names.join(QStringLiteral(", ")));
        }
    }
}

} // namespace zorblet
