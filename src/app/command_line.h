// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program is asked on its command line before any window: --help and --version are
// answered on the standard output with no display at all, an option the program does not know
// is told in one line. Qt's own options (-platform, -display, -style, ...) are left to Qt, but
// for those of the window's geometry, which the window takes.

#include <QString>

#include <optional>

namespace zorblet {

// Qt's own options that the program reads before Qt does.
struct TQtStartOptions
{
    // -platform: the platform plugins Qt is to try ("xcb", "wayland;xcb", "xcb:option").
    std::optional<QString> Platform;
    // -display: the X display Qt's X11 platform connects to instead of $DISPLAY.
    std::optional<QString> Display;
    // -qwindowgeometry, and X11's -geometry that Qt takes only on its X11 platform: where the
    // main window is asked to go, in X11's geometry syntax.
    std::optional<QString> WindowGeometry;
    std::optional<QString> X11Geometry;
};

// The status to end the program with when the command line has been answered, or nothing when
// the game should start.
std::optional<int> AnswerCommandLine(int argc, char **argv);

// Reads Qt's start options as Qt reads them (one dash or two, the value in the next argument,
// the last one given wins) and takes the window geometry options off the command line: Qt
// would give the window whatever size they ask, a window of 99999 × 99999 pixels with its
// gigabytes of backing store among them, so the window takes them itself, within the screens.
TQtStartOptions TakeQtStartOptions(int &argc, char **argv);

// The geometry asked for the main window on the platform Qt started: -qwindowgeometry, or
// -geometry on X11.
std::optional<QString> AskedWindowGeometry(const TQtStartOptions &options,
                                           const QString &platformName);

// Until the first window is up, Qt's complaint that no window system can be reached becomes
// one line saying which display was tried, and the program ends with status 1; Qt's other
// start-up messages pass as before. The display and platform are those of the command line
// when it names them, else those of the environment.
void ExplainMissingDisplay(const TQtStartOptions &options);
// The program has its window system: messages go where Qt sends them again.
void DisplayFound();

} // namespace zorblet
