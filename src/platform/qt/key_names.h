// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace zorblet {

// The name of the key that gives this virtual-key code, as a player looks for it on the
// keyboard: a letter, digit or sign as the active layout puts it on that key (under X11 and Wayland;
// the US layout elsewhere), otherwise the key's legend ("Home", "Num 4", "F5"). spaceName names the
// space bar, which has no legend. An unknown code gives its number.
QString KeyName(int virtualKey, const QString &spaceName);

} // namespace zorblet
