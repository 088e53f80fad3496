// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text that congratulates a player on a place in the hall of fame.

#include <QString>

namespace zorblet {

// The template of the current language with its first placeholder ("%s" or "%d") replaced by
// the player's name and its second by the place. The place is a plain number where its
// placeholder is "%d"; where it is "%s", the place's form among `places`, the language's ten
// places of the hall of fame as it counts them, separated by "|" ("1st|2nd|…|10th", "1re|2e|…"),
// and the plain number past them. The name goes in as it is, so a name that itself holds "%s"
// or "%d" is shown literally; "%%" stands for one "%", and placeholders past the second, or of
// any other kind, stay as they are.
QString Congratulation(const QString &pattern, const QString &name, int place,
                       const QString &places);

} // namespace zorblet
