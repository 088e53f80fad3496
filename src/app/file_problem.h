// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts of file messages in the player's language: why a file could not be read or
// written, and a saved game's format version as the player reads numbers.

#include "platform/core/stream.h"

#include <QLocale>
#include <QString>

namespace zorblet {

// The reason a stream failure gives, from the string table of the language at languageBase
// (1000 or 2000): the kind of problem, and after it what the system said, when it said
// anything ("Not all of the data could be written: no space left on the disk").
QString FileProblemText(const EStreamError &error, int languageBase);

// A format version as the number it stands for, version / 100, in the locale's way of writing
// decimals and without group separators: 103 is "1.03" (or "1,03"), 100 is "1".
QString FormatVersionText(int version, const QLocale &locale = QLocale());

} // namespace zorblet
