// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The gamepads in the program: when they are read, and where what they do goes. Pads are read
// only while the program's window is active and a pad is connected (often in a game, seldom at
// the menu); with none connected nothing runs at all, and a watch on the device folder wakes
// the program when one may have come. SDL itself starts only once the system shows a pad, and
// stops again when the last pad has gone (TGamepads::Close), to start anew with the next. In a
// game a pad steers its player; at the menu and in every dialog it moves the focus and presses
// buttons.

#include "app/gamepad_play.h"
#include "platform/core/pad_devices.h"
#include "platform/core/timer.h"
#include "platform/sdl/gamepads.h"

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace zorblet {

class TPlaySession;

// Where pads are looked for.
struct TPadFolders
{
    // The folder pads' device nodes appear in, and the one above it, watched while that one
    // does not exist.
    std::string Input = "/dev/input";
    std::string Devices = "/dev";
    // What the system says of each input device (see PadDevicePresent).
    std::string InputClasses = SystemInputClasses;
};

class TGamepadControl
{
public:
    // How often the pads are read, in milliseconds: in a game, at the menu and in dialogs, and
    // for a few seconds after the device folder changed while no pad is connected (a new pad
    // becomes readable only once the system has set it up).
    static constexpr int GamePollInterval = 4;
    static constexpr int MenuPollInterval = 50;
    static constexpr int SearchPollInterval = 250;
    static constexpr int SearchPolls = 16;

    explicit TGamepadControl(TPlaySession &session);
    TGamepadControl(const TGamepadControl &) = delete;
    TGamepadControl &operator=(const TGamepadControl &) = delete;
    ~TGamepadControl();

    // Watches the device folder, and starts SDL's pad support once a pad may be there: at once
    // when the folder of input classes shows one, or later, when the device folder changes and
    // it shows one then. Until then SDL stays out of the program, which costs memory even with
    // no pad. The folders are the system's unless given.
    void Open(const TPadFolders &folders = {});

    // Whether the program's window is active: pads are read only then.
    void SetActive(bool active);
    // Whether a game is shown, so that the pads are read often enough to steer.
    void SetInGame(bool inGame);
    // Whether a button should steer the game now rather than move through the controls; by
    // default, while a game is shown. The window adds that no dialog is open over it.
    std::function<bool()> Steering;

    // Reads the pads at once.
    void Poll();
    // The device folder changed, or a pad may have come otherwise: look for a while.
    void Search();

    TGamepads &Pads() { return m_pads; }
    const TGamepads &Pads() const { return m_pads; }
    TGamepadPlay &Play() { return m_play; }
    const TGamepadPlay &Play() const { return m_play; }
    // The interval the pads are read at now, 0 when they are not read.
    int PollInterval() const;

    // A button went down at the menu or in a dialog.
    std::function<void(TPadButton button)> OnNavigate;
    // The pad of a player in the game shown is gone; the game has paused.
    std::function<void(int player)> OnPadLost;

private:
    // Starts SDL's pad support if a pad may be there; whether it runs.
    bool StartPadsIfPresent();
    void WatchDevices();
    void DevicesChanged();
    void UpdatePolling();

    TPlaySession &m_session;
    TGamepads m_pads;
    TGamepadPlay m_play;
    TTimer m_poll;
    int m_searchPolls = 0;
    bool m_active = false;
    bool m_inGame = false;
    TPadFolders m_folders;
    std::string m_inputName; // the input folder's name in the device folder
    int m_inotify = -1;
    int m_inputWatch = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace zorblet
