// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A pad at the menu and in dialogs: the d-pad moves the focus from button to button of the
// window in front, A presses the button with the focus, B (or Back) cancels. A text box with the focus
// keeps it, so that a name is typed on the keyboard; there A confirms what was typed.

#include "platform/sdl/gamepads.h"

class QWidget;

namespace zorblet {

// Acts on the window in front: the open modal dialog, else the active window. False when the
// button did nothing there: B in a window that is no dialog, whose owner knows what cancels it.
bool NavigateWithPad(TPadButton button);

// The window a pad acts on now, or null.
QWidget *PadTargetWindow();

} // namespace zorblet
