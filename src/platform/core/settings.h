// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/stream.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace zorblet {

// Where the game keeps its settings between runs, in the registry's terms: a key path of
// backslash-separated names, and named values under it.
inline const std::string RegistryKeyPath = "\\software\\TAVIR\\ZORBLET";
// The one value the game keeps there: the interface language, 1 Russian, 2 English.
inline const std::string LanguageValueName = "Language";

// Something wrong with the file that keeps the settings, for the player to be told of.
struct TSettingsProblem
{
    enum Kind {
        NotRegular, // a folder, a FIFO, a device or a socket is in its place: never replaced
        Unreadable, // there, but it could not be read
        NotWritten  // a write did not reach it
    };
    Kind What = NotWritten;
    std::string FileName;
    EStreamError Error{""};
};

// A persistent store of integer settings. The program uses QSettings behind it; tests use the
// memory store below. No operation throws: what cannot be read is nothing, and a write that did
// not reach the store says so.
class TSettingsStore
{
public:
    virtual ~TSettingsStore();

    // The value, or nothing when the key or the value is missing or the value is no int32.
    virtual std::optional<std::int32_t> ReadInt(const std::string &keyPath,
                                                const std::string &valueName)
        = 0;
    // Creates the key when it is missing; false when the value could not be stored. A store
    // with a file may still keep such a value for the rest of the run (see TQtSettingsStore).
    virtual bool WriteInt(const std::string &keyPath,
                          const std::string &valueName,
                          std::int32_t value)
        = 0;
    virtual bool KeyExists(const std::string &keyPath) = 0;
    // The first problem of the run with the store's file, once: later calls, and a store with
    // no file, give nothing. What went wrong afterwards is not told again.
    virtual std::optional<TSettingsProblem> TakeUntoldProblem();
};

// The value when it is there and lies in lowest..highest; nothing for a value that is missing,
// damaged or out of range, which every reader then takes as its default.
std::optional<std::int32_t> ReadIntInRange(TSettingsStore &store,
                                           const std::string &keyPath,
                                           const std::string &valueName,
                                           std::int32_t lowest,
                                           std::int32_t highest);
// A 0/1 value as a flag; nothing unless it is one of the two.
std::optional<bool> ReadFlag(TSettingsStore &store,
                             const std::string &keyPath,
                             const std::string &valueName);

// Keeps its keys in memory. Besides integers it can hold a text value, which, as in the
// registry, exists but is no integer; and it can be told to refuse writes, like a key the user
// may not write.
class TMemorySettingsStore : public TSettingsStore
{
public:
    std::optional<std::int32_t> ReadInt(const std::string &keyPath,
                                        const std::string &valueName) override;
    bool WriteInt(const std::string &keyPath,
                  const std::string &valueName,
                  std::int32_t value) override;
    bool KeyExists(const std::string &keyPath) override;

    // Creates the key, with no values, unless it exists already.
    void CreateKey(const std::string &keyPath);
    void WriteText(const std::string &keyPath,
                   const std::string &valueName,
                   const std::string &text);
    // While refused, WriteInt() changes nothing and gives false, and the first refusal is a
    // problem to tell, as a file that cannot be written is.
    void SetWritesRefused(bool refused);
    // How many WriteInt() calls came, refused or not.
    int WriteCount() const;

    std::optional<TSettingsProblem> TakeUntoldProblem() override;

private:
    using Value = std::variant<std::int32_t, std::string>;
    std::set<std::string> m_keys;
    std::map<std::pair<std::string, std::string>, Value> m_values;
    bool m_writesRefused = false;
    int m_writeCount = 0;
    std::optional<TSettingsProblem> m_untold;
    bool m_problemSeen = false;
};

} // namespace zorblet
