// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_settings.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

namespace zorblet {

namespace {

// The QSettings of a key path, opened at the key's group; null for a path that names nothing.
std::unique_ptr<QSettings> OpenKey(const std::string &keyPath)
{
    const QStringList names = QString::fromStdString(keyPath).split(QLatin1Char('\\'),
                                                                    Qt::SkipEmptyParts);
    if (names.size() < 3 || names.at(0).compare(QLatin1String("software"), Qt::CaseInsensitive))
        return nullptr;
    auto settings = std::make_unique<QSettings>(QSettings::UserScope, names.at(1), names.at(2));
    settings->setFallbacksEnabled(false);
    if (names.size() > 3)
        settings->beginGroup(names.mid(3).join(QLatin1Char('/')));
    return settings;
}

bool IsValueName(const std::string &name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

template<typename Integer>
std::optional<std::int32_t> InRange(Integer value)
{
    if (!std::in_range<std::int32_t>(value))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// QVariant::toInt() would cut a larger number down to 32 bits without a word, so each kind
// of value that can hold an integer is looked at for what it is.
std::optional<std::int32_t> ToInt32(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return InRange(value.toLongLong());
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return InRange(value.toULongLong());
    case QMetaType::QString: {
        // An INI file holds every plain value as text.
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok, 10);
        return ok ? std::optional<std::int32_t>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::int32_t> TQtSettingsStore::ReadInt(const std::string &keyPath,
                                                      const std::string &valueName)
{
    const std::unique_ptr<QSettings> settings = OpenKey(keyPath);
    if (!settings || !IsValueName(valueName))
        return std::nullopt;
    return ToInt32(settings->value(QString::fromStdString(valueName)));
}

bool TQtSettingsStore::WriteInt(const std::string &keyPath,
                                const std::string &valueName,
                                std::int32_t value)
{
    const std::unique_ptr<QSettings> settings = OpenKey(keyPath);
    // Asking first keeps a value that cannot reach the file out of QSettings' shared cache,
    // where later readers in this process would see it.
    if (!settings || !IsValueName(valueName) || !settings->isWritable())
        return false;
    settings->setValue(QString::fromStdString(valueName), value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool TQtSettingsStore::KeyExists(const std::string &keyPath)
{
    const std::unique_ptr<QSettings> settings = OpenKey(keyPath);
    return settings && !settings->allKeys().isEmpty();
}

} // namespace zorblet
