// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_settings.h"

#include "platform/qt/write_lock.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <system_error>
#include <utility>

namespace zorblet {

namespace {

// Far beyond any settings file the game writes; a larger one is not taken into memory.
constexpr std::int64_t MaxSettingsFileSize = 1 << 20;
// How long a write waits for another copy's lock, and when a lock counts as left behind.
constexpr int SettingsLockWaitMs = 3000;
constexpr int SettingsStaleLockMs = 10000;

// The name becomes the last part of the key that ValueKey joins with slashes, so a separator
// inside it would reach into another group: "Keys/Left" would mean the value Left of the group
// Keys. An empty name would leave a key that ends in a slash. ReadInt and WriteInt both turn such
// names away before any file is touched.
bool IsValueName(const std::string &name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

// std::in_range compares by value with no sign conversion, so an unsigned 4294967295 gives nothing
// here instead of turning into -1.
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
        // Base 10 takes no "0x" prefix, and ok is false for an empty text, for trailing letters
        // and for a number beyond an int: " 42 " gives 42, "2147483648" gives nothing.
        const int number = value.toString().trimmed().toInt(&ok, 10);
        return ok ? std::optional<std::int32_t>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The group "Options/Keys" and the name "Left" give "Options/Keys/Left". With no group the bare
// name is used, for a leading slash would make a different key.
QString ValueKey(const QString &group, const std::string &valueName)
{
    const QString name = QString::fromStdString(valueName);
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// QSettings locks an INI file through a neighbour with ".lock" added to its name, so both names
// are cleared. Removing a file that is not there only returns false, which is ignored.
void RemoveScratch(const QString &name)
{
    QFile::remove(name);
    QFile::remove(name + QStringLiteral(".lock"));
}

} // namespace

// What one look at the file on disk found. Values are filled only for Read. Error is set for
// NotRegular and Unreadable, and FileOf and Flush dereference it in those two cases without
// asking, so a new path that returns either status must set it too.
struct TQtSettingsStore::TDiskSettings
{
    enum Status { Read, Missing, NotRegular, Unreadable };
    Status What = Missing;
    QVariantMap Values;
    std::optional<EStreamError> Error;
};

TQtSettingsStore::TQtSettingsStore()
    : TQtSettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
{}

TQtSettingsStore::TQtSettingsStore(const QString &folder)
    : m_folder(folder)
{}

TQtSettingsStore::~TQtSettingsStore() = default;

// Turns a registry-style path into a file and a group inside it:
// "Software\Maker\Game\Options\Keys" gives the file Maker/Game.conf under m_folder and the group
// "Options/Keys". Exactly three parts give an empty group, the top of the file. Doubled or
// trailing backslashes do not matter, as empty parts are skipped.
std::optional<TQtSettingsStore::TKey> TQtSettingsStore::KeyOf(const std::string &keyPath) const
{
    const QStringList names = QString::fromStdString(keyPath).split(QLatin1Char('\\'),
                                                                    Qt::SkipEmptyParts);
    // compare() returns 0 for equal texts, so a nonzero result means that the first part is
    // something other than "software" in any letter case.
    if (names.size() < 3 || names.at(0).compare(QLatin1String("software"), Qt::CaseInsensitive))
        return std::nullopt;
    return TKey{m_folder + QLatin1Char('/') + names.at(1) + QLatin1Char('/') + names.at(2)
                    + QStringLiteral(".conf"),
                names.mid(3).join(QLatin1Char('/'))};
}

// Answers from the values in memory. The file is read when FileOf first meets its name, so what
// another copy writes later is not seen here. A bad path, a bad name, an absent value and one that
// is no 32-bit integer all give nothing.
std::optional<std::int32_t> TQtSettingsStore::ReadInt(const std::string &keyPath,
                                                      const std::string &valueName)
{
    const std::optional<TKey> key = KeyOf(keyPath);
    if (!key || !IsValueName(valueName))
        return std::nullopt;
    const TFile &file = FileOf(key->File);
    const auto found = file.Values.constFind(ValueKey(key->Group, valueName));
    if (found == file.Values.constEnd())
        return std::nullopt;
    return ToInt32(*found);
}

// The new value goes into memory before the disk is tried, so ReadInt returns it for the rest of
// the run even when the file is refused or the write fails. True means that nothing is left
// waiting to be written.
bool TQtSettingsStore::WriteInt(const std::string &keyPath,
                                const std::string &valueName,
                                std::int32_t value)
{
    const std::optional<TKey> key = KeyOf(keyPath);
    if (!key || !IsValueName(valueName))
        return false;
    TFile &file = FileOf(key->File);
    const QString name = ValueKey(key->Group, valueName);
    // The value this copy knows already is no change of its own: writing it would undo what
    // another copy changed since.
    const auto known = file.Values.constFind(name);
    // Compared as integers, since a value read from the file is text: "5" on disk equals 5. An
    // absent value, or one that is no integer, counts as changed.
    const bool unchanged = known != file.Values.constEnd() && ToInt32(*known) == value;
    if (!unchanged || file.Pending.contains(name)) {
        file.Values.insert(name, value);
        file.Pending.insert(name);
    } else if (file.Pending.empty()) {
        return true;
    }
    // Otherwise the changes that did not reach the file yet try again.
    if (file.Refused)
        return false;
    return Flush(file);
}

bool TQtSettingsStore::KeyExists(const std::string &keyPath)
{
    const std::optional<TKey> key = KeyOf(keyPath);
    if (!key)
        return false;
    const TFile &file = FileOf(key->File);
    if (key->Group.isEmpty())
        return !file.Values.isEmpty();
    // The closing slash keeps the group "Options" from matching keys of "Options2". The map is
    // sorted, so if any key starts with the prefix, the first key not below the prefix does, and
    // one lookup settles it.
    const QString prefix = key->Group + QLatin1Char('/');
    const auto after = file.Values.lowerBound(prefix);
    return after != file.Values.constEnd() && after.key().startsWith(prefix);
}

// Hands the problem over once: the exchange leaves m_untold empty, so the next call gives nothing.
std::optional<TSettingsProblem> TQtSettingsStore::TakeUntoldProblem()
{
    return std::exchange(m_untold, std::nullopt);
}

TQtSettingsStore::TFile &TQtSettingsStore::FileOf(const QString &fileName)
{
    // made is true only for a name not met before. Later calls return the entry as it stands, with
    // its pending changes and its Refused mark, and do not read the disk again.
    const auto [found, made] = m_files.try_emplace(fileName);
    TFile &file = found->second;
    if (!made)
        return file;
    file.Name = std::filesystem::path(fileName.toStdString());
    // What a copy killed in the middle of a write left beside the file.
    std::error_code loop;
    const std::filesystem::path target = ResolvedTarget(file.Name, loop);
    if (!loop)
        RemoveStaleTemporaryFiles(target.parent_path(), target.filename().string());
    TDiskSettings read = ReadFile(file.Name);
    switch (read.What) {
    case TDiskSettings::Read:
        file.Values = std::move(read.Values);
        break;
    // A file that does not exist counts as an empty one and is not refused, so the first write can
    // create it.
    case TDiskSettings::Missing:
        break;
    case TDiskSettings::NotRegular:
        file.Refused = true;
        NoteProblem(TSettingsProblem::NotRegular, file.Name, *read.Error);
        break;
    case TDiskSettings::Unreadable:
        // Writing it now would put this copy's few values in place of all that it holds.
        file.Refused = true;
        NoteProblem(TSettingsProblem::Unreadable, file.Name, *read.Error);
        break;
    }
    return file;
}

// Reads the disk afresh and leaves the TFile entries alone. FileOf uses it for the first load, and
// Flush uses it again to learn what other copies have written since. An EStreamError from the
// reading comes back as a status, not as an exception.
TQtSettingsStore::TDiskSettings TQtSettingsStore::ReadFile(const std::filesystem::path &fileName)
{
    TDiskSettings read;
    const std::string name = fileName.string();
    int error = 0;
    // Looked at before anything opens it: a FIFO would keep an open waiting for a writer.
    switch (KindOfFile(fileName, &error)) {
    case FileKind::Missing:
        return read;
    case FileKind::NotRegular:
        read.What = TDiskSettings::NotRegular;
        read.Error = EFOpenError(name + ": it is not a regular file",
                                 TStreamProblem::NotRegularFile,
                                 name);
        return read;
    case FileKind::Unknown:
        read.What = TDiskSettings::Unreadable;
        read.Error = EFOpenError(name + ": " + std::generic_category().message(error),
                                 TStreamProblem::CannotOpen,
                                 name,
                                 error);
        return read;
    case FileKind::Regular:
        break;
    }
    std::vector<std::uint8_t> bytes;
    try {
        // Also refuses what became a FIFO since it was looked at, without waiting on it.
        bytes = ReadRegularFile(fileName, MaxSettingsFileSize);
    } catch (const EStreamError &failure) {
        read.What = failure.Problem() == TStreamProblem::NotRegularFile ? TDiskSettings::NotRegular
                                                                        : TDiskSettings::Unreadable;
        read.Error = failure;
        return read;
    }
    std::optional<QVariantMap> values = Parsed(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    // Nothing here means that the scratch copy could not be made. An empty file gives an empty map
    // and counts as read.
    if (!values) {
        read.What = TDiskSettings::Unreadable;
        read.Error = EReadError(name + ": no room to read it in", TStreamProblem::CannotRead, name);
        return read;
    }
    read.What = TDiskSettings::Read;
    read.Values = std::move(*values);
    return read;
}

// Puts only this copy's pending changes over what the disk holds now, then writes the whole file.
// If this copy changed Left and another has changed Right since, both changes survive. Every
// failure leaves Pending as it was, so a later WriteInt tries again.
bool TQtSettingsStore::Flush(TFile &file)
{
    const std::string name = file.Name.string();
    const auto notWritten = [&](const EStreamError &error) {
        NoteProblem(TSettingsProblem::NotWritten, file.Name, error);
        return false;
    };
    std::error_code failure;
    const std::filesystem::path target = ResolvedTarget(file.Name, failure);
    if (failure)
        return notWritten(EFOpenError(name + ": " + failure.message(),
                                      TStreamProblem::CannotCreate,
                                      name,
                                      failure.value()));
    // The folder is made at the first write, as QSettings makes it.
    if (!target.parent_path().empty()) {
        std::filesystem::create_directories(target.parent_path(), failure);
        if (failure)
            return notWritten(EFOpenError(name + ": " + failure.message(),
                                          TStreamProblem::CannotCreate,
                                          name,
                                          failure.value()));
    }
    // Held until the function returns, so that reading, merging and committing are one step to
    // other copies that take the lock. Read before the lock, the values could be out of date by
    // the time they are written back.
    const TWriteLock lock(target, SettingsLockWaitMs, SettingsStaleLockMs);
    if (!lock.MayWrite())
        return notWritten(*lock.Problem());
    // The file may have changed its kind or become unreadable since FileOf loaded it, so it is
    // judged again. A missing file goes on with no values but the pending ones.
    TDiskSettings disk = ReadFile(file.Name);
    if (disk.What == TDiskSettings::NotRegular || disk.What == TDiskSettings::Unreadable)
        return notWritten(*disk.Error);
    for (const QString &key : file.Pending)
        disk.Values.insert(key, file.Values.value(key));
    // The full text is ready before the writer is created, so a failure here has not touched the
    // settings file.
    const std::optional<QByteArray> text = Serialised(disk.Values);
    if (!text)
        return notWritten(
            EWriteError(name + ": no room to prepare it", TStreamProblem::NotAllWritten, name));
    try {
        TSafeFileWriter writer(file.Name);
        WriteBytes(writer, std::string_view(text->constData(), std::size_t(text->size())));
        writer.Commit();
    } catch (const EStreamError &error) {
        return notWritten(error);
    }
    // Reached only after Commit has returned without an error; cleared any earlier, a failed write
    // would lose its changes.
    file.Pending.clear();
    return true;
}

// The folder is made at the first need. If that fails, the invalid object stays and each later
// call returns an empty name. The count gives every call a new name (1.conf, 2.conf), so
// QSettings, which caches files by name within the process, cannot answer with the contents of an
// earlier one.
QString TQtSettingsStore::ScratchName()
{
    if (!m_scratch) {
        m_scratch = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                    + QStringLiteral("/zorblet-settings-XXXXXX"));
    }
    if (!m_scratch->isValid())
        return {};
    return m_scratch->filePath(QStringLiteral("%1.conf").arg(++m_scratchCount));
}

// QSettings reads its INI format only from a named file, so the bytes pass through a scratch file.
std::optional<QVariantMap> TQtSettingsStore::Parsed(const QByteArray &text)
{
    if (text.isEmpty())
        return QVariantMap();
    const QString name = ScratchName();
    if (name.isEmpty())
        return std::nullopt;
    QFile scratch(name);
    if (!scratch.open(QIODevice::WriteOnly) || scratch.write(text) != text.size()) {
        RemoveScratch(name);
        return std::nullopt;
    }
    // Closing flushes the buffered bytes, which QSettings needs because it opens the file by name
    // for itself.
    scratch.close();
    QVariantMap values;
    {
        QSettings ini(name, QSettings::IniFormat);
        const QStringList keys = ini.allKeys();
        for (const QString &key : keys)
            values.insert(key, ini.value(key));
    }
    RemoveScratch(name);
    return values;
}

// The reverse of Parsed, again by way of a scratch file. Flush comes here with at least one
// pending value, so the map is not empty.
std::optional<QByteArray> TQtSettingsStore::Serialised(const QVariantMap &values)
{
    const QString name = ScratchName();
    if (name.isEmpty())
        return std::nullopt;
    bool written = false;
    {
        QSettings ini(name, QSettings::IniFormat);
        for (auto value = values.constBegin(); value != values.constEnd(); ++value)
            ini.setValue(value.key(), *value);
        // Without this call the writing would wait for the destructor, when the status can no
        // longer be asked.
        ini.sync();
        written = ini.status() == QSettings::NoError;
    }
    QFile scratch(name);
    QByteArray text;
    if (written && scratch.open(QIODevice::ReadOnly))
        text = scratch.readAll();
    else
        written = false;
    scratch.close();
    RemoveScratch(name);
    if (!written)
        return std::nullopt;
    return text;
}

void TQtSettingsStore::NoteProblem(TSettingsProblem::Kind what,
                                   const std::filesystem::path &fileName,
                                   const EStreamError &error)
{
    // Only the first problem is kept, whichever file it concerns. TakeUntoldProblem does not reset
    // this mark, so a write that fails again and again is told of once.
    if (m_problemSeen)
        return;
    m_problemSeen = true;
    m_untold = TSettingsProblem{what, fileName.string(), error};
}

} // namespace zorblet
