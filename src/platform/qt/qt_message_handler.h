// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Message boxes of the whole program shown as Qt message boxes over the active window. Once the
// program has been asked to end (quit_request.h) no box waits for a click: a box that is open is
// cancelled, and later messages go to the standard error as with no handler at all.

namespace zorblet {

void InstallQtMessageHandler();

} // namespace zorblet
