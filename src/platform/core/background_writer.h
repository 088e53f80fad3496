// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Files written off the GUI thread, for copies of what the player is doing that must never
// hold up a key: the GUI thread hands over bytes already in memory, a thread of the writer's
// own puts them on disk with TSafeFileWriter (so a kill at any moment leaves the earlier file
// whole), and only the latest batch handed over matters, as each one replaces the whole of
// what an earlier one wrote. The thread starts with the first batch and sleeps while there is
// nothing to write.

#include "platform/core/stream.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zorblet {

// One file of a batch: written with these bytes, or removed when there are none.
struct TFileAction
{
    std::filesystem::path File;
    std::optional<std::vector<std::uint8_t>> Bytes;
};

class TBackgroundWriter
{
public:
    // Told on the writer's thread how each batch went: nothing when all of it was written,
    // else the first failure (the batch's later files are not tried).
    using TReport = std::function<void(const std::optional<EStreamError> &failure)>;

    explicit TBackgroundWriter(TReport report = {});
    // Drops what waits, lets a write under way finish and ends the thread.
    ~TBackgroundWriter();
    TBackgroundWriter(const TBackgroundWriter &) = delete;
    TBackgroundWriter &operator=(const TBackgroundWriter &) = delete;

    // Hands a batch over; one that waits still, not yet begun, is dropped for it.
    void Post(std::vector<TFileAction> batch);
    // Drops what waits and returns once no write is under way, so that the caller may write or
    // remove the same files itself.
    void Settle();
    // Returns once everything handed over is on disk (or failed).
    void Flush();

private:
    void Run();

    TReport m_report;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::vector<TFileAction>> m_pending;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace zorblet
