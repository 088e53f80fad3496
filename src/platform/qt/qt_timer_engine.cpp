// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_timer_engine.h"

#include <QTimer>

namespace zorblet {

// Runs every scheduled TTimer on a QTimer found through one map; Cancel() takes the entry out, and
// the shared parent object deletes the QTimers still left when the engine goes.
QtTimerEngine::QtTimerEngine()
    : m_owner(std::make_unique<QObject>())
{}

QtTimerEngine::~QtTimerEngine()
{
    for (auto &[timer, qtTimer] : m_timers)
        qtTimer->stop();
}

void QtTimerEngine::Schedule(TTimer *timer, int intervalMs)
{
    Cancel(timer);
    auto *qtTimer = new QTimer(m_owner.get());
    qtTimer->setTimerType(Qt::PreciseTimer);
    qtTimer->setInterval(intervalMs);
    // The QTimer repeats until Cancel(), and the handler keeps a bare pointer, so a TTimer must be
    // cancelled before it is destroyed.
    QObject::connect(qtTimer, &QTimer::timeout, qtTimer, [timer] { Fire(timer); });
    m_timers[timer] = qtTimer;
    qtTimer->start();
}

void QtTimerEngine::Cancel(TTimer *timer)
{
    const auto found = m_timers.find(timer);
    if (found == m_timers.end())
        return;
    QTimer *qtTimer = found->second;
    m_timers.erase(found);
    qtTimer->stop();
    qtTimer->disconnect();
    qtTimer->deleteLater();
}

} // namespace zorblet
