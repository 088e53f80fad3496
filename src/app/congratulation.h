// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text that congratulates a player on a place in the hall of fame.

#include <QString>

namespace zorblet {

// The template of the current language with its first placeholder ("%s" or "%d") replaced by
// the player's name and its second by the place: a plain number for Russian, an English ordinal
// ("1st", "22nd") for English. The name goes in as it is, so a name that itself holds "%s" or
// "%d" is shown literally; "%%" stands for one "%", and placeholders past the second, or of any
// other kind, stay as they are.
QString Congratulation(const QString &pattern, const QString &name, int place, int languageBase);

// A number as an English ordinal: 1st, 2nd, 3rd, 4th, ... 11th, 12th, 13th, ... 21st, ...
QString EnglishOrdinal(int number);

} // namespace zorblet
