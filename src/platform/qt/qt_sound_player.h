// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's sound player. Nothing of the sound is loaded or opened until a game comes into
// play or the first effect is due: then a thread of its own starts, loads the sound module and
// plays every effect asked for, while the caller goes on at once. The module keeps the sound
// device open while a game is in play or effects sound, and lets it go after a few seconds of
// silence otherwise, so that a game at rest wakes nothing. Without the module, a sound server
// or a device the game stays silent and says nothing.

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
    void Hold(bool ready) override;

    // Whether the sound thread was started (when held ready or at the first effect).
    bool Started() const { return m_thread != nullptr; }

private:
    void Start();

    QThread *m_thread = nullptr;
    TSoundWorker *m_worker = nullptr;
};

} // namespace zorblet
