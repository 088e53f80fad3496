// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program asked from outside to end (a termination signal): from then on it only finishes
// what it was doing and closes. Every dialog that is open is answered at once, dialogs that
// would open later are answered without being shown, and no message box waits for a click.

#include <QObject>

#include <functional>

namespace zorblet {

// Whether the program has been asked to end.
bool QuitRequested();

// Marks the program as ending and answers the dialogs that are open: first those that answer
// for themselves (see OnQuitRequested), then every other modal dialog is cancelled, the top one
// first. Closing the windows is the caller's part. A request that comes again does it again.
void RequestQuit();

// Runs the handler at every request, as long as context lives.
QMetaObject::Connection OnQuitRequested(QObject *context, std::function<void()> handler);

// Forgets the request: for tests, which share one program between many windows and dialogs.
void ResetQuitRequest();

} // namespace zorblet
