// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/game_checkpoint.h"

#include "app/session_events.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zorblet {

namespace {

constexpr int DefaultCheckpointSeconds = 5;
constexpr int LongestCheckpointSeconds = 3600;

} // namespace

int CheckpointIntervalMs()
{
    const char *text = std::getenv("ZORBLET_CHECKPOINT_SECONDS");
    int seconds = DefaultCheckpointSeconds;
    if (text && *text) {
        int value = 0;
        const char *end = text + std::strlen(text);
        const auto [last, error] = std::from_chars(text, end, value);
        if (error == std::errc() && last == end && value >= 0 && value <= LongestCheckpointSeconds)
            seconds = value;
    }
    return seconds * 1000;
}

TGameCheckpoint::TGameCheckpoint(int intervalMs, TTake take)
    : m_intervalMs(std::max(intervalMs, 0))
    , m_take(std::move(take))
    , m_writer([this](const std::optional<EStreamError> &failure) {
        // On the writer's thread: a line for whoever reads the log, as a box would stop the
        // game. The window tells the player at close if the game cannot be kept then either.
        if (!failure) {
            m_failureTold = false;
        } else if (!m_failureTold.exchange(true)) {
            std::fprintf(stderr, "zorblet: the game in play cannot be checkpointed: %s\n",
                         failure->what());
        }
    })
{
    m_timer.SetEnabled(false);
    m_timer.SetOnTimer([this] {
        m_timer.SetEnabled(false);
        m_playedMs = 0;
        Write();
        // Only play arms the timer, so the game is still being played.
        SetPlaying(true);
    });
}

void TGameCheckpoint::Listen(TPlaySession &session)
{
    using TNotifyEvent = std::function<void(TPlaySession *)>;
    const auto follow = [this](TPlaySession *sender) {
        SetPlaying(sender->GameStage() == gmActive && sender->PlayState() == psPlaying);
    };
    // A game shown for play is in play, even before its state says so.
    After(session.OnPlay, TNotifyEvent([this](TPlaySession *) { SetPlaying(true); }));
    After(session.OnResume, TNotifyEvent(follow));
    After(session.OnPause, TNotifyEvent(follow));
    After(session.OnGameOver, TNotifyEvent(follow));
    After(session.OnMenu,
          std::function<void(TPlaySession *, bool)>(
              [follow](TPlaySession *sender, bool) { follow(sender); }));
}

void TGameCheckpoint::SetPlaying(bool playing)
{
    if (m_intervalMs == 0 || playing == m_timer.Enabled())
        return;
    TimerEngine *engine = m_timer.Engine();
    const std::int64_t now = engine ? engine->ElapsedMs() : 0;
    if (playing) {
        // What was played before a pause counts toward the next checkpoint, so that a game
        // paused every few seconds is still written.
        const std::int64_t left = std::max<std::int64_t>(m_intervalMs - m_playedMs, 1);
        m_timer.SetInterval(static_cast<int>(left));
        m_armedAt = now;
        m_timer.SetEnabled(true);
    } else {
        m_playedMs += std::max<std::int64_t>(now - m_armedAt, 0);
        m_timer.SetEnabled(false);
    }
}

void TGameCheckpoint::Forget()
{
    m_writer.Settle();
    m_lastFile.clear();
    m_lastGame.clear();
}

void TGameCheckpoint::Write()
{
    std::optional<TCheckpointCopy> copy = m_take();
    if (!copy || (copy->File == m_lastFile && copy->Snapshot.Game == m_lastGame))
        return;
    std::vector<TFileAction> batch;
    batch.push_back({copy->File, copy->Snapshot.Game});
    // The mark goes with the game, or an old one goes, as when the game is kept at close.
    std::filesystem::path mark = ComputerMarkPath(copy->File);
    const std::string &text = copy->Snapshot.ComputerMark;
    if (text.empty())
        batch.push_back({std::move(mark), std::nullopt});
    else
        batch.push_back({std::move(mark), std::vector<std::uint8_t>(text.begin(), text.end())});
    m_lastFile = std::move(copy->File);
    m_lastGame = std::move(copy->Snapshot.Game);
    m_writer.Post(std::move(batch));
}

} // namespace zorblet
