// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_strings.h"

#include "platform/core/string_table.h"

#include <QFile>
#include <QResource>

#include <string_view>

namespace zorblet {

bool LoadStringTableFromResource(const QString &path)
{
    // The program's own table is built in uncompressed: its bytes are indexed where they lie,
    // and a text is copied only when it is asked for.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
        && resource.data()) {
        SetStringTableText(std::string_view(reinterpret_cast<const char *>(resource.data()),
                                            static_cast<std::size_t>(resource.size())));
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    SetStringTableText(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return true;
}

QString Str(int number)
{
    return QString::fromStdString(LoadStr(number));
}

} // namespace zorblet
