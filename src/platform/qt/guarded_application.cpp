// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/guarded_application.h"

#include "platform/core/message.h"
#include "platform/qt/quit_request.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <exception>
#include <new>

namespace zorblet {

namespace {

QMutex textsLock;
std::function<TEscapedErrorTexts()> boxTexts;
// A box asked for and not yet closed: another error meanwhile goes to the standard error only,
// so that a handler that fails at every frame cannot bury the window under boxes.
std::atomic<bool> boxUp{false};

void ShowBox(const QString &what)
{
    TEscapedErrorTexts texts;
    {
        QMutexLocker locker(&textsLock);
        if (boxTexts)
            texts = boxTexts();
    }
    if (!texts.Intro.isEmpty() && !QuitRequested()) {
        ShowMessageBox((texts.Intro + what).toStdString(),
                       texts.Caption.toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Error);
    }
    boxUp = false;
}

template<typename Run>
bool Guarded(const QString &where, Run &&run)
{
    try {
        run();
        return true;
    } catch (const std::bad_alloc &) {
        ReportEscapedError(where, QStringLiteral("out of memory"));
    } catch (const std::exception &error) {
        ReportEscapedError(where, QString::fromUtf8(error.what()));
    } catch (...) {
        ReportEscapedError(where, QStringLiteral("an unknown error"));
    }
    return false;
}

} // namespace

TGuardedApplication::TGuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool TGuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The handler may have ended its own object: only the event is sure to be there.
        Guarded(QStringLiteral("event %1").arg(int(event->type())), [] { throw; });
        return false;
    }
}

void SetEscapedErrorTexts(std::function<TEscapedErrorTexts()> texts)
{
    QMutexLocker locker(&textsLock);
    boxTexts = std::move(texts);
}

void ReportEscapedError(const QString &where, const QString &what)
{
    std::fprintf(stderr,
                 "zorblet: %s%s%s; the game goes on\n",
                 where.toLocal8Bit().constData(),
                 where.isEmpty() ? "" : ": ",
                 what.toLocal8Bit().constData());
    std::fflush(stderr);
    if (!qApp || boxUp.exchange(true))
        return;
    // Shown once the failed handler is left, from the GUI thread's own loop.
    if (!QMetaObject::invokeMethod(qApp, [what] { ShowBox(what); }, Qt::QueuedConnection))
        boxUp = false;
}

bool RunGuarded(const QString &step, const std::function<void()> &run)
{
    return Guarded(step, run);
}

} // namespace zorblet
