// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/gamepad_control.h"

#include "model/play_session.h"

#include <QSocketNotifier>

#include <array>
#include <cstdint>
#include <filesystem>

#include <sys/inotify.h>
#include <unistd.h>

namespace zorblet {

namespace {

// A node made, removed or given its permissions (which the system does just after making it)
// may be a pad coming or going.
constexpr std::uint32_t InputChanges = IN_CREATE | IN_DELETE | IN_ATTRIB;

} // namespace

TGamepadControl::TGamepadControl(TPlaySession &session)
    : m_session(session)
    , m_play(session)
{
    m_poll.SetEnabled(false);
    m_poll.SetOnTimer([this] {
        if (m_pads.Count() == 0 && m_searchPolls > 0)
            --m_searchPolls;
        Poll();
    });
    m_pads.OnButton = [this](TGamepads *, int slot, TPadButton button, bool down) {
        const bool steering = Steering ? Steering() : m_inGame;
        if (steering)
            m_play.Button(slot, button, down);
        else if (down && OnNavigate)
            OnNavigate(button);
    };
    m_pads.OnConnect = [this](TGamepads *, int) { UpdatePolling(); };
    m_pads.OnDisconnect = [this](TGamepads *, int slot) {
        const int player = m_play.PlayerOf(slot);
        m_play.PadLost(slot);
        if (m_inGame && m_session.GameStage() == gmActive && player >= 0) {
            m_session.FocusLost();
            if (OnPadLost)
                OnPadLost(player);
        }
        UpdatePolling();
    };
}

TGamepadControl::~TGamepadControl()
{
    m_notifier.reset();
    if (m_inotify >= 0)
        ::close(m_inotify);
}

void TGamepadControl::Open(const TPadFolders &folders)
{
    // Pads appear as nodes in the input folder. A machine with no input device at all may not
    // have that folder yet; then the device folder is watched until it comes.
    m_folders = folders;
    m_inputName = std::filesystem::path(folders.Input).filename().string();
    WatchDevices();
    StartPadsIfPresent();
}

bool TGamepadControl::StartPadsIfPresent()
{
    if (m_pads.IsOpen())
        return true;
    if (!PadDevicePresent(m_folders.InputClasses) || !m_pads.Open())
        return false;
    // Pads connected before are found at the first reading, which comes as soon as the window
    // is active.
    if (m_active)
        Poll();
    return true;
}

void TGamepadControl::SetActive(bool active)
{
    m_active = active;
    if (active)
        Poll();
    UpdatePolling();
}

void TGamepadControl::SetInGame(bool inGame)
{
    m_inGame = inGame;
    UpdatePolling();
}

void TGamepadControl::Poll()
{
    m_pads.Update();
    UpdatePolling();
}

void TGamepadControl::Search()
{
    m_searchPolls = SearchPolls;
    if (m_active)
        Poll();
    UpdatePolling();
}

int TGamepadControl::PollInterval() const
{
    if (!m_active || !m_pads.IsOpen())
        return 0;
    if (m_pads.Count() > 0)
        return m_inGame ? GamePollInterval : MenuPollInterval;
    return m_searchPolls > 0 ? SearchPollInterval : 0;
}

void TGamepadControl::UpdatePolling()
{
    const int interval = PollInterval();
    if (interval == 0) {
        m_poll.SetEnabled(false);
        return;
    }
    // Setting the interval of a running timer starts it anew: only a change does.
    if (!m_poll.Enabled() || m_poll.Interval() != interval) {
        m_poll.SetInterval(interval);
        m_poll.SetEnabled(true);
    }
}

void TGamepadControl::WatchDevices()
{
    if (m_inotify >= 0)
        return;
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0)
        return;
    m_inputWatch = ::inotify_add_watch(m_inotify, m_folders.Input.c_str(), InputChanges);
    if (m_inputWatch < 0)
        ::inotify_add_watch(m_inotify, m_folders.Devices.c_str(), IN_CREATE);
    m_notifier = std::make_unique<QSocketNotifier>(m_inotify, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        DevicesChanged();
    });
}

void TGamepadControl::DevicesChanged()
{
    alignas(inotify_event) std::array<char, 4096> buffer;
    bool inputChanged = false;
    for (;;) {
        const ssize_t got = ::read(m_inotify, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer.data() + at);
            if (event->wd == m_inputWatch)
                inputChanged = true;
            else if (event->len > 0 && m_inputName == event->name) {
                m_inputWatch = ::inotify_add_watch(m_inotify, m_folders.Input.c_str(), InputChanges);
                // Pads may be in it already.
                inputChanged = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    // A pad that has just come may be the first: SDL starts then.
    if (inputChanged && StartPadsIfPresent())
        Search();
}

} // namespace zorblet
