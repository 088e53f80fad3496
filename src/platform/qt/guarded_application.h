// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a handler lets escape never ends the program. Qt cannot carry an exception through its
// event loop, so one thrown by an event handler, a timer's tick or a socket's read would end
// the run with std::terminate, the game in play and the results not yet written lost with it.
// The application object catches it where Qt delivers the event, the program says so, and the
// run goes on; the start-up steps that read outside data run guarded alike.

#include <QApplication>
#include <QString>

#include <functional>

namespace zorblet {

class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The texts of the box that tells the player, in the interface's language: the words before
// the error's own, and the caption. Until they are set, and whenever they give empty texts,
// the error is told on the standard error alone.
struct TEscapedErrorTexts
{
    QString Intro;
    QString Caption;
};
void SetEscapedErrorTexts(std::function<TEscapedErrorTexts()> texts);

// Tells of an error that escaped: one line on the standard error, always, and a message box
// shown from the event loop of the GUI thread once the handler is left (one at a time: what
// escapes while one is up goes to the standard error only; none after a request to end the
// program). Any thread.
void ReportEscapedError(const QString &where, const QString &what);

// Runs a step of the start-up or of a handler, and reports what it throws instead of letting it
// out. True when the step ran to its end.
bool RunGuarded(const QString &step, const std::function<void()> &run);

} // namespace zorblet
