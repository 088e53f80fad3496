// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace zorblet {

// The names of the keys that a desktop names in its own language: the space bar, which has no
// legend, and the arrows. Russian desktops (GNOME's and KDE's keyboard settings alike) name
// these in Russian and keep every other key's Latin legend, as printed on the keyboard
// ("Home", "Insert", "Page Up", "Num 4"), so those keep it in every language.
struct TKeyWords
{
    QString Space;
    QString Left;
    QString Right;
    QString Up;
    QString Down;
};

// The name of the key that gives this virtual-key code, as a player looks for it on the
// keyboard: a letter, digit or sign as the active layout puts it on that key (under X11 and
// Wayland; the US layout elsewhere), its word in words for the space bar and the arrows, otherwise
// the key's legend ("Home", "Num 4", "F5"). An unknown code gives its number.
QString KeyName(int virtualKey, const TKeyWords &words);

} // namespace zorblet
