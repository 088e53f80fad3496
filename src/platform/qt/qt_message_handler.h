// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Message boxes of the whole program shown as Qt message boxes over the active window. Once the
// program has been asked to end (quit_request.h) no box waits for a click: a box that is open is
// cancelled, and later messages go to the standard error as with no handler at all.

#include <functional>

class QDialog;

namespace zorblet {

// Each box belongs to the dialog open at the time, or else to the active window, or else to the
// program's main window when one is shown; beforeShown readies it (draws it at that window's
// zoom and places it over that window, for one).
void InstallQtMessageHandler(std::function<void(QDialog &box)> beforeShown = {});

} // namespace zorblet
