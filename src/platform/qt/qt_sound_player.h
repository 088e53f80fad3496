// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's sound player. Nothing of the sound is loaded or opened until a game comes into
// play or the first effect is due: then a thread of its own starts, loads the sound module and
// plays every effect asked for, while the caller goes on at once. The module keeps the sound
// device open while a game is in play or effects sound, and lets it go after a few seconds of
// silence otherwise, so that a game at rest wakes nothing. Without a sound server or a device
// the game stays silent and says nothing; without the module, or with one that is damaged or
// not the game's, it stays silent and says so once on stderr.

#include "platform/core/sound_player.h"

#include <QStringList>

class QThread;

namespace zorblet {

class TSoundWorker;

class TQtSoundPlayer final : public TSoundPlayer
{
public:
    // The module is looked for in the folders given, in order; by default beside the program
    // and in the install's folder of the module, as seen from the program's.
    explicit TQtSoundPlayer(QStringList moduleFolders = {});
    TQtSoundPlayer(const TQtSoundPlayer &) = delete;
    TQtSoundPlayer &operator=(const TQtSoundPlayer &) = delete;
    ~TQtSoundPlayer() override;

    void Play(const std::string &name, int volume) override;
    void Hold(bool ready) override;

    // Whether the sound thread was started (when held ready or at the first effect).
    bool Started() const { return m_thread != nullptr; }
    // Waits until the sound thread has taken every call made before (the module loaded or
    // given up, the effects handed to it); nothing when it was not started.
    void Flush();

private:
    void Start();

    QStringList m_moduleFolders;
    QThread *m_thread = nullptr;
    TSoundWorker *m_worker = nullptr;
};

} // namespace zorblet
