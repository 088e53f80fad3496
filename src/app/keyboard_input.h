// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keyboard in the main window: every key event of the program passes here first, so that
// the keys held at any moment are known; keys still held from what came before are kept from
// the next thing shown; while a game is shown the window's keys go to the held-key list, whose
// repeat fires the game's commands, help, settings and mute.

#include "model/key_settings.h"
#include "model/saved_game.h"
#include "platform/qt/key_barrier.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace zorblet {

class TKeys;
class TPlaySession;

class TKeyboardInput : public QObject
{
public:
    // The keys of window (and of its controls) steer the session; the menu, whenever it
    // appears, ignores the keys held until they are released.
    TKeyboardInput(QWidget &window, QWidget &menu, TPlaySession &session);
    ~TKeyboardInput() override;

    // From now on sees every key event of the program, and forgets the keys held when the
    // program is left (their release goes to another program).
    void Start();

    // Each player's key repeat; the game's own keys (help, settings, pause, mute) repeat as the
    // first player's.
    void SetRepeats(const std::array<TKeyRepeat, MaxPlayers> &repeats);
    const std::array<TKeyRepeat, MaxPlayers> &Repeats() const { return m_keyRepeats; }
    // Whether the window's keys go to the game (while a game is shown) rather than to its
    // controls; binding them gives the window the focus.
    void BindKeys(bool bound);
    bool KeysBound() const { return m_keysBound; }
    // Every held key of the game goes up at once (a pause, the menu, the program left).
    void ReleaseKeys();
    // The physical keys that are down now, whichever window has the keyboard.
    const TPhysicalKeys &KeysDown() const { return m_keysDown.Keys(); }
    // The keys down now act on nothing in the window until they have been released: a key held
    // from the game neither moves through the menu nor presses its buttons.
    void IgnoreHeldKeys();

    // What the game's own keys do: F1 the help, F2 the settings, M mutes or brings the sound
    // back.
    std::function<void()> OnHelp;
    std::function<void()> OnSettings;
    std::function<void()> OnMute;
    // The zoom's keys, in a game and at the menu alike; true when the key was one of them.
    std::function<bool(const QKeyEvent &event)> OnZoomKey;
    // The keys were bound or unbound (the pads follow).
    std::function<void(bool bound)> OnBindKeys;
    // Ctrl+N, at the menu and in a game alike: a new game is asked for.
    std::function<void()> OnNewGame;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key fired by the held-key list: the game's own keys here, the rest to the session.
    void KeyCommand(int key);

    QWidget &m_window;
    QWidget &m_menu;
    TPlaySession &m_session;
    std::unique_ptr<TKeys> m_keys;
    std::array<TKeyRepeat, MaxPlayers> m_keyRepeats{};
    bool m_keysBound = false;
    TKeysDown m_keysDown;
    TKeyBarrier m_keyBarrier;
};

} // namespace zorblet
