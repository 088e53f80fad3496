// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace zorblet {

// Reads the string table from a file or Qt resource (the program's own is built in as
// ":/strings.txt") and makes it the table LoadStr() uses. False, with the table left as it was,
// when the file cannot be read.
bool LoadStringTableFromResource(const QString &path = QStringLiteral(":/strings.txt"));

// Text number `number` of the string table, or the empty text.
QString Str(int number);

} // namespace zorblet
