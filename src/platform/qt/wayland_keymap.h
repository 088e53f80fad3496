// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace zorblet {

// The keyboard map a Wayland compositor gives the program, so that the keys are named as the
// active layout labels them. Qt keeps its own map to itself; this is a keyboard of the
// program's own on Qt's connection to the compositor, which receives the same map and the
// layout group in force, and compiles the map with xkbcommon.

// Starts listening, when the program runs on Wayland (nothing elsewhere). Called once the
// application is built, so that the map has come by the time a key is named.
void WatchWaylandKeymap();
// The keysym the active layout gives the key with this X keycode (evdev code + 8) without a
// modifier, or 0 when there is no map from a compositor or the key gives none.
std::uint32_t WaylandKeySym(int keyCode);

} // namespace zorblet
