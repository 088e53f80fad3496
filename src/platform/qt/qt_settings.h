// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/settings.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zorblet {

// The settings store in QSettings' INI files in the user's folder of settings
// ($XDG_CONFIG_HOME, or ~/.config), where QSettings (user scope) keeps them.
//
// A key path names its file the way the registry names a program's key:
// "\software\<organisation>\<application>" is the file <organisation>/<application>.conf
// there, and its values are the file's top-level values: "Language" under
// "\software\TAVIR\ZORBLET" is the line Language=... in $XDG_CONFIG_HOME/TAVIR/ZORBLET.conf.
// Further names in the path are groups inside that file. The first name is "software" in any
// case, and a path of another shape names nothing: it exists not, reads nothing and takes no
// writes; so does a value name with a slash or backslash.
//
// No group is kept empty, so a key exists once it holds a value: the file (or group) has at
// least one value, which is the case once anything was written there.
//
// A value reads as an int32 when it is text of a decimal number in the int32 range; anything
// else, a number out of range included, reads as nothing.
//
// Several copies of the game share the file, and a file is never destroyed:
// - Each file is read once, at its first use, and read from memory afterwards: what another
//   copy writes meanwhile takes effect at the next start, as the settings of this copy do.
// - A write changes only the values this copy changed, and only when they differ from what this
//   copy knows: under the file's lock (see write_lock.h) the file is read again as it is on
//   disk, this copy's changes go over it, and the whole goes into place atomically (written
//   beside it, flushed, renamed). Another copy's changes to other values survive.
// - A symbolic link to a regular file is written through: the link stays, the file it leads to
//   gets the new contents. A folder, a FIFO, a device or a socket in the file's place (directly
//   or behind links), or a file that cannot be read, is never opened by QSettings nor
//   replaced: the run goes on with the defaults and the values written in it.
// - A value whose write fails stays in memory for the run, and is written again with every
//   later write, of a changed value or not, until one succeeds.
// The first problem of the run is kept for TakeUntoldProblem().
class TQtSettingsStore : public TSettingsStore
{
public:
    // The user's folder of settings, as it is when the store is made.
    TQtSettingsStore();
    // The files under folder instead.
    explicit TQtSettingsStore(const QString &folder);
    ~TQtSettingsStore() override;

    std::optional<std::int32_t> ReadInt(const std::string &keyPath,
                                        const std::string &valueName) override;
    bool WriteInt(const std::string &keyPath,
                  const std::string &valueName,
                  std::int32_t value) override;
    bool KeyExists(const std::string &keyPath) override;
    std::optional<TSettingsProblem> TakeUntoldProblem() override;

private:
    struct TFile
    {
        std::filesystem::path Name;
        bool Refused = false;      // found not to be a regular file that can be read: left alone
        QVariantMap Values;        // read at the first use, with this copy's writes over them
        std::set<QString> Pending; // written in this run and not in the file yet
    };
    struct TKey
    {
        QString File;
        QString Group; // empty for the file's top level
    };
    struct TDiskSettings;

    std::optional<TKey> KeyOf(const std::string &keyPath) const;
    TFile &FileOf(const QString &fileName);
    TDiskSettings ReadFile(const std::filesystem::path &fileName);
    bool Flush(TFile &file);
    std::optional<QVariantMap> Parsed(const QByteArray &text);
    std::optional<QByteArray> Serialised(const QVariantMap &values);
    QString ScratchName();
    void NoteProblem(TSettingsProblem::Kind what,
                     const std::filesystem::path &fileName,
                     const EStreamError &error);

    QString m_folder;
    std::map<QString, TFile> m_files;
    // QSettings reads and writes INI text only through a file it names; it is given fresh
    // names here, never the real file: that one may be a FIFO that would hold QSettings'
    // open forever, and its cache would take a file changed within one clock tick as unchanged.
    std::unique_ptr<QTemporaryDir> m_scratch;
    int m_scratchCount = 0;
    std::optional<TSettingsProblem> m_untold;
    bool m_problemSeen = false;
};

} // namespace zorblet
