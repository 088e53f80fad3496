// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/settings.h"

#include <cerrno>

namespace zorblet {

// Gives the range-checked reads that work on any settings store, and a store that keeps its values
// in memory. ReadFlag goes through ReadIntInRange, which asks the store's own ReadInt. The memory
// store files values under the pair of key path and value name, and keeps the key paths in a set
// of their own, so a key can exist without values. A refused write leaves a problem in m_untold
// until TakeUntoldProblem collects it.
TSettingsStore::~TSettingsStore() = default;

std::optional<TSettingsProblem> TSettingsStore::TakeUntoldProblem()
{
    return std::nullopt;
}

std::optional<std::int32_t> ReadIntInRange(TSettingsStore &store,
                                           const std::string &keyPath,
                                           const std::string &valueName,
                                           std::int32_t lowest,
                                           std::int32_t highest)
{
    const std::optional<std::int32_t> value = store.ReadInt(keyPath, valueName);
    // Both bounds are allowed values. Missing and out of range look the same to the caller, who
    // can put one default in place of either.
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return value;
}

std::optional<bool> ReadFlag(TSettingsStore &store,
                             const std::string &keyPath,
                             const std::string &valueName)
{
    // A stored 2 gives nothing, rather than counting as true.
    const std::optional<std::int32_t> value = ReadIntInRange(store, keyPath, valueName, 0, 1);
    if (!value)
        return std::nullopt;
    return *value == 1;
}

std::optional<std::int32_t> TMemorySettingsStore::ReadInt(const std::string &keyPath,
                                                          const std::string &valueName)
{
    const auto found = m_values.find({keyPath, valueName});
    if (found == m_values.end())
        return std::nullopt;
    // A value written by WriteText holds a string, so it reads as missing here.
    if (const auto *number = std::get_if<std::int32_t>(&found->second))
        return *number;
    return std::nullopt;
}

bool TMemorySettingsStore::WriteInt(const std::string &keyPath,
                                    const std::string &valueName,
                                    std::int32_t value)
{
    // Counts attempts, so a refused write is included.
    ++m_writeCount;
    if (m_writesRefused) {
        // Only the first refusal makes a problem: the flag stays set after the problem is taken.
        if (!m_problemSeen) {
            m_problemSeen = true;
            const std::string name = "settings in memory";
            m_untold = TSettingsProblem{TSettingsProblem::NotWritten,
                                        name,
                                        EWriteError(name + ": writes refused",
                                                    TStreamProblem::CannotCreate,
                                                    name,
                                                    EACCES)};
        }
        return false;
    }
    m_keys.insert(keyPath);
    m_values.insert_or_assign({keyPath, valueName}, value);
    return true;
}

bool TMemorySettingsStore::KeyExists(const std::string &keyPath)
{
    return m_keys.contains(keyPath);
}

void TMemorySettingsStore::CreateKey(const std::string &keyPath)
{
    m_keys.insert(keyPath);
}

void TMemorySettingsStore::WriteText(const std::string &keyPath,
                                     const std::string &valueName,
                                     const std::string &text)
{
    m_keys.insert(keyPath);
    m_values.insert_or_assign({keyPath, valueName}, text);
}

void TMemorySettingsStore::SetWritesRefused(bool refused)
{
    m_writesRefused = refused;
}

int TMemorySettingsStore::WriteCount() const
{
    return m_writeCount;
}

std::optional<TSettingsProblem> TMemorySettingsStore::TakeUntoldProblem()
{
    // The exchange empties m_untold, so a problem is handed out once.
    return std::exchange(m_untold, std::nullopt);
}

} // namespace zorblet
