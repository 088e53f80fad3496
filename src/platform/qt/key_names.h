// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zorblet {

// The name of the key that gives this virtual-key code, as a player looks for it on the
// keyboard: a letter, digit or sign as the active layout puts it on that key (under X11; the US
// layout elsewhere), otherwise the key's legend ("Home", "Num 4", "F5"). spaceName names the
// space bar, which has no legend. An unknown code gives its number.
QString KeyName(int virtualKey, const QString &spaceName);

// The keys down on the keyboard now, one bit for each X keycode (bit k % 8 of byte k / 8), as
// the X server knows them; empty without an X server to ask.
using TKeyboardState = std::array<std::uint8_t, 32>;
std::optional<TKeyboardState> KeyboardState();

} // namespace zorblet
