// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

class QKeyEvent;

namespace zorblet {

// The Windows virtual-key code (1..254) the game's key table uses for the key of event, or 0 for
// a key the game has no code for.
//
// The game's keys are places on the keyboard (W, A, S, D for one player, whatever letters the
// active layout puts there), so the code follows the physical key wherever the platform reports
// it: the X keycode under X11 and Wayland, the native virtual key under Windows. Elsewhere, and
// for keys those tables do not know, the code comes from Qt's key, which follows the layout.
//
// The keypad follows Num Lock as Windows does: with Num Lock on its keys give the numeric-keypad
// codes, with Num Lock off the navigation codes (Home, Up, Clear, ...). Qt has no Num Lock
// modifier, but its key tells: a digit (or the decimal point) means Num Lock is on.
int VirtualKeyFromEvent(const QKeyEvent &event);
// The same as if the program ran on the named Qt platform (QGuiApplication::platformName()).
int VirtualKeyFromEvent(const QKeyEvent &event, QStringView platformName);
// The X keycode of the key outside the keypad that gives this code, or 0 for none.
int X11KeyCodeOf(int virtualKey);

} // namespace zorblet
