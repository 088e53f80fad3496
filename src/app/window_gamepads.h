// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The gamepads in the main window: each player's pad steers that player's glass as the keys do
// while a game is shown and no dialog is open over it; at the menu and in dialogs a pad moves
// through the controls, and B cancels what the window shows. A pad lost in a game pauses it and
// says whose it was.

#include "platform/sdl/gamepads.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zorblet {

class TGamepadControl;
class TGamepadPlay;
class TLanguageControl;
class TPlaySession;
class TSettingsStore;

class TWindowGamepads : public QObject
{
public:
    // Which pad steers which player comes from the settings, at once.
    TWindowGamepads(TPlaySession &session, TLanguageControl &language, TSettingsStore &settings);
    ~TWindowGamepads() override;

    // Looks for the pads once the event loop runs, after the window has been shown, so that
    // SDL, when a pad makes it start, does not hold up the first sight of the window. The
    // folder of the pads' device nodes and that of the input classes; empty means the system's.
    void Open(const QString &inputFolder, const QString &inputClassFolder);
    // Whether a game is shown (the keys are bound to it), so that the pads steer its players.
    void SetInGame(bool inGame);

    TGamepadControl &Control() { return *m_control; }
    const TGamepadControl &Control() const { return *m_control; }
    // The pads' players: which pad steers whom, their repeat, the buttons held.
    TGamepadPlay &Play();

    // Whether a dialog is open over the window: the pads move through it then, even in a game.
    std::function<bool()> DialogOpen;
    // B or Back in the window itself, which no control cancels: does what Escape does there.
    std::function<void()> OnCancel;
    // A player's name as the window shows it, for the message that the player's pad is lost.
    std::function<QString(int player)> PlayerName;

private:
    void Navigate(TPadButton button);
    void TellPadLost(int player);

    TLanguageControl &m_language;
    std::unique_ptr<TGamepadControl> m_control;
    bool m_inGame = false;
};

} // namespace zorblet
