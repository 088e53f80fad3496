// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QKeyEvent;

namespace zorblet {

class TKeys;

// Hands the window's key events to the held-key list as virtual-key codes.
//
// A held key under X11 gives one press, then the server's own repeat as pairs of release and
// press marked as auto-repeat. The presses go to the list, which drops those of a key it holds
// (and takes one as a new press if the list was cleared meanwhile); the releases are dropped, so
// that a key goes up once, when it really does. Keys without a virtual-key code are ignored.
// Both return whether the event was handed over.
bool ForwardKeyPress(TKeys &keys, const QKeyEvent &event);
bool ForwardKeyRelease(TKeys &keys, const QKeyEvent &event);

} // namespace zorblet
