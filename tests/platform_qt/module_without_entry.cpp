// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A module that loads as any module does and is not the game's sound module: it lacks the
// sound module's one exported function.

extern "C" __attribute__((visibility("default"))) int ZorbletSomethingElse()
{
    return 1;
}
