// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's wiring of the settings (TSettingsControl): the menu's button and F2 open the
// dialog, and what was chosen, at start and whenever it changes, goes to the play session, the
// key repeat, the pads, the glasses, the sound and the window's zoom.

#include "app/trismain.h"

#include "app/gamepad_control.h"
#include "app/keyboard_input.h"
#include "app/settings_control.h"
#include "app/sound_control.h"
#include "app/window_gamepads.h"
#include "app/window_zoom.h"
#include "ui/Wall.h"
#include "ui/glass.h"

#include <QPushButton>
#include <QShortcut>

namespace zorblet {

void TfrmMain::ConnectSettings()
{
    m_settings = std::make_unique<TSettingsControl>(SettingsStore(), *m_language, m_session, *this);
    m_settings->RunDialog = m_options.RunSettingsDialog;
    // A running game waits while the settings are open and stays paused after them.
    m_settings->OnOpen = [this] { PauseGame(); };
    // The keys still down as the dialog closes were pressed in it.
    m_settings->OnClose = [this] { IgnoreHeldKeys(); };
    m_settings->OnApply = [this](const TChosenSettings &chosen, TSettingsMoment moment) {
        ApplySettings(chosen, moment);
    };
    QWidget::setTabOrder(btnHallOfFame, btnSettings);
    QWidget::setTabOrder(btnSettings, btnAbout);
    QObject::connect(btnSettings, &QPushButton::clicked, this, [this] { m_settings->Show(); });
    // F2 at the menu; while a game is shown the key reaches the settings through KeyCommand.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F2), pnlMenu);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, this, [this] { m_settings->Show(); });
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
    // At start the sound, the pads and the window's place read their own as they are built.
    if (moment == TSettingsMoment::Start)
        return;
    m_sound->SetSettings(chosen.Sound);
    // As the page shows it, also when the store refused to keep it.
    m_zoom->ApplyZoomSettings(chosen.Zoom);
    m_gamepads->Play().SetAssignment(chosen.Pads);
}

} // namespace zorblet
