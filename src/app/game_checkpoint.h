// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The checkpoint of the game in play: every few seconds of play the game is written to the
// kept game's file, so that a kill, a power cut or a lost session costs no more than those
// seconds; a clean close keeps the game as before. The copy of the game is taken on the GUI
// thread (a few microseconds of serialising into memory) and written on a thread of its own.
// Nothing runs at rest: the one timer is armed only while a game is played, stopped by a
// pause, the menu or a dialog, and the key path never sees the checkpoint at all.

#include "model/play_session.h"
#include "platform/core/background_writer.h"
#include "platform/core/timer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace zorblet {

// A copy of the game to write now, and the file that keeps it.
struct TCheckpointCopy
{
    std::filesystem::path File;
    TGameSnapshot Snapshot;
};

class TGameCheckpoint
{
public:
    using TTake = std::function<std::optional<TCheckpointCopy>()>;

    // A checkpoint every intervalMs of play, 0 for none; take gives the copy to write, or
    // nothing when there is no game to keep or nowhere to keep it.
    TGameCheckpoint(int intervalMs, TTake take);

    // Follows the session: play runs from a start, Continue or a resume, and stops at a pause
    // or the menu.
    void Listen(TPlaySession &session);
    void SetPlaying(bool playing);
    // The game's file is about to be written or removed by the window: nothing of the
    // checkpoint is under way or waiting after this, and the next checkpoint is written
    // whatever the last one held.
    void Forget();

    int IntervalMs() const { return m_intervalMs; }
    // Whether the timer is armed, that is, whether a game is being played.
    bool Armed() const { return m_timer.Enabled(); }

private:
    void Write();

    int m_intervalMs;
    TTake m_take;
    TTimer m_timer;
    // Play since the last checkpoint, up to when the timer was last armed.
    std::int64_t m_playedMs = 0;
    std::int64_t m_armedAt = 0;
    // What the last checkpoint wrote, so that a game that did not change is not written again.
    std::filesystem::path m_lastFile;
    std::vector<std::uint8_t> m_lastGame;
    // A failure is told on the standard error once, until a checkpoint is written again.
    std::atomic<bool> m_failureTold = false;
    TBackgroundWriter m_writer;
};

// The interval of the checkpoint: ZORBLET_CHECKPOINT_SECONDS when it is set to a whole number
// of seconds from 0 (none) to 3600, otherwise 5 s.
int CheckpointIntervalMs();

} // namespace zorblet
