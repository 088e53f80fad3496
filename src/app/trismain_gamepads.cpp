// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gamepads: each player's pad steers that player's glass as the keys do; at the menu and in
// dialogs a pad moves through the controls. A pad lost in a game pauses it and says whose it
// was.

#include "app/trismain.h"

#include "app/gamepad_control.h"
#include "app/hall_of_fame_screen.h"
#include "app/pad_navigation.h"
#include "app/texts.h"
#include "platform/core/message.h"
#include "platform/core/pad_assignment.h"
#include "ui/Wall.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace zorblet {

void TfrmMain::ConnectGamepads()
{
    m_gamepads = std::make_unique<TGamepadControl>(m_session);
    m_gamepads->Steering = [this] { return m_keysBound && !QApplication::activeModalWidget(); };
    m_gamepads->OnNavigate = [this](TPadButton button) { PadNavigate(button); };
    m_gamepads->OnPadLost = [this](int player) {
        // Told once the pads have been read to the end: the message waits for its answer.
        QTimer::singleShot(0, this, [this, player] { TellPadLost(player); });
    };
    QObject::connect(qApp,
                     &QGuiApplication::applicationStateChanged,
                     this,
                     [this](Qt::ApplicationState state) {
                         m_gamepads->SetActive(state == Qt::ApplicationActive);
                     });
    LoadGamepadSettings();
    // The pads are looked for once the event loop runs, after the window has been shown, so
    // that SDL, when a pad makes it start, does not hold up the first sight of the window.
    QTimer::singleShot(0, this, [this] {
        TPadFolders folders;
        if (!m_options.InputFolder.isEmpty()) {
            const std::filesystem::path input = m_options.InputFolder.toStdString();
            folders.Input = input.string();
            folders.Devices = input.parent_path().string();
        }
        if (!m_options.InputClassFolder.isEmpty())
            folders.InputClasses = m_options.InputClassFolder.toStdString();
        m_gamepads->Open(folders);
        m_gamepads->SetActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    });
}

void TfrmMain::LoadGamepadSettings()
{
    m_gamepads->Play().SetAssignment(TPadAssignment::Load(SettingsStore()));
}

void TfrmMain::PadsInGame(bool inGame)
{
    if (!m_gamepads)
        return;
    m_gamepads->SetInGame(inGame);
}

void TfrmMain::PadNavigate(TPadButton button)
{
    if (NavigateWithPad(button))
        return;
    if (button != TPadButton::B && button != TPadButton::Back)
        return;
    // Cancelling in the main window does what Escape does there.
    if (pnlHighScores->isVisible())
        m_hallOfFameScreen->Close();
    else if (pnlMenu->isVisible())
        btnContinueGame->click();
}

void TfrmMain::TellPadLost(int player)
{
    const QString name = m_players[static_cast<std::size_t>(player)].Name;
    ShowMessageBox(Text(txtPadLost).arg(name).toStdString(),
                   Text(txtProductName).toStdString(),
                   MessageButtons::Ok,
                   MessageIcon::Warning);
}

} // namespace zorblet
