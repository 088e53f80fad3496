// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's sound player. Nothing of the sound is loaded or opened until the first effect
// is due: then a thread of its own starts, loads the sound module and plays every effect asked
// for, while the caller goes on at once. The module opens the sound device only while effects
// play and lets it go after a few seconds of silence, so that a game at rest wakes nothing.
// Without the module, a sound server or a device the game stays silent and says nothing.

#include "platform/core/sound_player.h"

class QThread;

namespace zorblet {

class TSoundWorker;

class TQtSoundPlayer final : public TSoundPlayer
{
public:
    TQtSoundPlayer();
    TQtSoundPlayer(const TQtSoundPlayer &) = delete;
    TQtSoundPlayer &operator=(const TQtSoundPlayer &) = delete;
    ~TQtSoundPlayer() override;

    void Play(const std::string &name, int volume) override;

    // Whether the sound thread was started (at the first effect).
    bool Started() const { return m_thread != nullptr; }

private:
    QThread *m_thread = nullptr;
    TSoundWorker *m_worker = nullptr;
};

} // namespace zorblet
