// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
    // Creates the key when it is missing; false when the value could not be stored.
    virtual bool WriteInt(const std::string &keyPath,
                          const std::string &valueName,
                          std::int32_t value)
        = 0;
    virtual bool KeyExists(const std::string &keyPath) = 0;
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
    // While refused, WriteInt() changes nothing and gives false.
    void SetWritesRefused(bool refused);
    // How many WriteInt() calls came, refused or not.
    int WriteCount() const;

private:
    using Value = std::variant<std::int32_t, std::string>;
    std::set<std::string> m_keys;
    std::map<std::pair<std::string, std::string>, Value> m_values;
    bool m_writesRefused = false;
    int m_writeCount = 0;
};

} // namespace zorblet
