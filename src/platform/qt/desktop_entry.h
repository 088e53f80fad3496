// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace zorblet {

// Makes every window of the program belong to the desktop entry with the given id (the name of
// its .desktop file without the extension), so that the desktop shows the entry's name and
// icon for them and groups them under it: the id becomes the Wayland app_id and, under X11,
// both parts of each top-level window's WM_CLASS (Qt would give its class the application's
// name, which also names the data folder and so stays). Called once the application is built
// and before the first window.
void BelongToDesktopEntry(const QString &desktopId);

} // namespace zorblet
