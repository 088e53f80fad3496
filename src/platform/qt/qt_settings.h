// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/settings.h"

namespace zorblet {

// The settings store on QSettings, user scope, native format (an INI file on Linux).
//
// A key path names its file the way the registry names a program's key:
// "\software\<organisation>\<application>" is QSettings(UserScope, organisation, application),
// that is $XDG_CONFIG_HOME/<organisation>/<application>.conf, and its values are the file's
// top-level values: "Language" under "\software\TAVIR\ZORBLET" is the line Language=... in
// $XDG_CONFIG_HOME/TAVIR/ZORBLET.conf.
// Further names in the path are groups inside that file. The first name is "software" in any
// case, and a path of another shape names nothing: it exists not, reads nothing and takes no
// writes; so does a value name with a slash or backslash.
//
// QSettings keeps no empty groups, so a key exists once it holds a value: the file (or group) has
// at least one value, which is the case once anything was written there. The organisation-wide
// and system-wide fallbacks of QSettings are off, as a registry key has none.
//
// A value reads as an int32 when it is one, or is text of a decimal number in the int32 range;
// anything else, a number out of range included, reads as nothing.
class TQtSettingsStore : public TSettingsStore
{
public:
    std::optional<std::int32_t> ReadInt(const std::string &keyPath,
                                        const std::string &valueName) override;
    bool WriteInt(const std::string &keyPath,
                  const std::string &valueName,
                  std::int32_t value) override;
    bool KeyExists(const std::string &keyPath) override;
};

} // namespace zorblet
