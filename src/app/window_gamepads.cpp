// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_gamepads.h"

#include "app/gamepad_control.h"
#include "app/language_control.h"
#include "app/pad_navigation.h"
#include "app/texts.h"
#include "platform/core/message.h"
#include "platform/core/pad_assignment.h"

#include <QGuiApplication>
#include <QTimer>

#include <filesystem>

namespace zorblet {

// Wires a gamepad control to the window. The constructor hangs the callbacks through which button
// presses and lost pads come back here, passes on whether the application is active, and loads the
// pad assignment at once. Open runs later from the event loop. What the controls do not take of a
// press goes on to the window's cancel hook; the window's hooks are optional and tested before
// each call.
TWindowGamepads::TWindowGamepads(TPlaySession &session,
                                 TLanguageControl &language,
                                 TSettingsStore &settings)
    : m_language(language)
    , m_control(std::make_unique<TGamepadControl>(session))
{
    // Asked afresh at each call, so a dialog opening in a game stops the steering without
    // SetInGame being called. An unset DialogOpen counts as no dialog.
    m_control->Steering = [this] { return m_inGame && !(DialogOpen && DialogOpen()); };
    m_control->OnNavigate = [this](TPadButton button) { Navigate(button); };
    m_control->OnPadLost = [this](int player) {
        // Told once the pads have been read to the end: the message waits for its answer.
        QTimer::singleShot(0, this, [this, player] { TellPadLost(player); });
    };
    QObject::connect(qApp,
                     &QGuiApplication::applicationStateChanged,
                     this,
                     [this](Qt::ApplicationState state) {
                         m_control->SetActive(state == Qt::ApplicationActive);
                     });
    m_control->Play().SetAssignment(TPadAssignment::Load(settings));
}

TWindowGamepads::~TWindowGamepads() = default;

void TWindowGamepads::Open(const QString &inputFolder, const QString &inputClassFolder)
{
    // The folder names are captured by value because this runs after Open has returned; with this
    // as context, the call is dropped if the object is gone by then.
    QTimer::singleShot(0, this, [this, inputFolder, inputClassFolder] {
        TPadFolders folders;
        if (!inputFolder.isEmpty()) {
            const std::filesystem::path input = inputFolder.toStdString();
            folders.Input = input.string();
            // The device folder is the parent: "/dev/input" gives "/dev".
            folders.Devices = input.parent_path().string();
        }
        if (!inputClassFolder.isEmpty())
            folders.InputClasses = inputClassFolder.toStdString();
        m_control->Open(folders);
        // The signal reports only changes, so the state the application is already in is handed
        // over here.
        m_control->SetActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    });
}

void TWindowGamepads::SetInGame(bool inGame)
{
    m_inGame = inGame;
    m_control->SetInGame(inGame);
}

TGamepadPlay &TWindowGamepads::Play()
{
    return m_control->Play();
}

void TWindowGamepads::Navigate(TPadButton button)
{
    if (NavigateWithPad(button))
        return;
    if (button != TPadButton::B && button != TPadButton::Back)
        return;
    if (OnCancel)
        OnCancel();
}

void TWindowGamepads::TellPadLost(int player)
{
    const QString name = PlayerName ? PlayerName(player) : QString();
    ShowMessageBox(m_language.Text(txtPadLost).arg(name).toStdString(),
                   m_language.Text(txtProductName).toStdString(),
                   MessageButtons::Ok,
                   MessageIcon::Warning);
}

} // namespace zorblet
