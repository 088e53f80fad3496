// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Timers on Qt's event loop: each running TTimer has a precise QTimer of its own, so a 1 ms
// fall delay ticks about every millisecond and a 1000 ms clock keeps to the second.

#include "platform/core/timer.h"

#include <QObject>

#include <memory>
#include <unordered_map>

class QTimer;

namespace zorblet {

class QtTimerEngine : public TimerEngine
{
public:
    QtTimerEngine();
    ~QtTimerEngine() override;

    void Schedule(TTimer *timer, int intervalMs) override;
    void Cancel(TTimer *timer) override;

    // Timers running right now.
    int RunningCount() const { return static_cast<int>(m_timers.size()); }

private:
    std::unordered_map<TTimer *, QTimer *> m_timers;
    // Parent of the QTimers; a timer cancelled from its own tick is deleted once the tick is
    // over, never inside it.
    std::unique_ptr<QObject> m_owner;
};

} // namespace zorblet
