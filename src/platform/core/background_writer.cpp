// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/background_writer.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

namespace zorblet {

namespace {

// Carries out batches of file writes and removals on one worker thread. Post leaves a batch in
// m_pending and starts the thread if it isn't running; Run takes the batch out, performs its
// actions in order with the mutex released, then reports the outcome. m_mutex guards m_pending,
// m_busy and m_stopping. m_changed works both ways: it wakes the worker for a batch or the end,
// and wakes Settle and Flush when m_busy falls.
void Perform(const TFileAction &action)
{
    if (!action.Bytes) {
        std::error_code error;
        // A file that is already gone gives false with no error set, so it counts as removed.
        if (!std::filesystem::remove(action.File, error) && error) {
            throw EWriteError("Cannot remove " + action.File.string() + ": " + error.message(),
                              TStreamProblem::Unknown,
                              action.File.string(),
                              error.value());
        }
        return;
    }
    TSafeFileWriter writer(action.File);
    WriteBytes(writer,
               std::string_view(reinterpret_cast<const char *>(action.Bytes->data()),
                                action.Bytes->size()));
    writer.Commit();
}

} // namespace

TBackgroundWriter::TBackgroundWriter(TReport report)
    : m_report(std::move(report))
{}

TBackgroundWriter::~TBackgroundWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.reset();
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void TBackgroundWriter::Post(std::vector<TFileAction> batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(batch);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_changed.notify_all();
}

void TBackgroundWriter::Settle()
{
    std::unique_lock lock(m_mutex);
    m_pending.reset();
    m_changed.wait(lock, [this] { return !m_busy; });
}

void TBackgroundWriter::Flush()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy && !m_pending; });
}

void TBackgroundWriter::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_pending; });
        if (m_stopping)
            return;
        const std::vector<TFileAction> batch = std::move(*m_pending);
        // Moving from the optional leaves it engaged, so without this reset the loop would take an
        // emptied batch again.
        m_pending.reset();
        // Set before the mutex is released, so Flush never finds the batch neither pending nor
        // busy.
        m_busy = true;
        lock.unlock();
        std::optional<EStreamError> failure;
        try {
            for (const TFileAction &action : batch)
                Perform(action);
        } catch (const EStreamError &error) {
            failure = error;
        } catch (const std::exception &error) {
            // Nothing may end the thread, and so the program, with the write.
            failure = EStreamError(error.what());
        }
        // Runs without the mutex but with m_busy still set, so Settle and Flush return only after
        // the report; a report that called either would wait for itself.
        if (m_report)
            m_report(failure);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace zorblet
