// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_strings.h"

#include "platform/core/string_table.h"

#include <QFile>

#include <string_view>

namespace zorblet {

// Reads the whole string table, has it parsed and makes it the program's current one; single texts
// then reach Qt code as QString.
bool LoadStringTableFromResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even after an error, so only this test tells a failed read
    // from an empty file.
    if (file.error() != QFileDevice::NoError)
        return false;
    SetStringTable(ParseStringTable(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    return true;
}

QString Str(int number)
{
    return QString::fromStdString(LoadStr(number));
}

} // namespace zorblet
