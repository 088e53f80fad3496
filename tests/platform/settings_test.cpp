// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zorblet;

namespace {

// The memory store stands in for the registry in the language tests, so it has to behave like
// a key with values: separate keys and names, text that is no integer, writes that fail.

TEST(MemorySettingsStore, WrittenValueReadsBackUnderItsOwnKeyAndName)
{
    TMemorySettingsStore store;
    EXPECT_FALSE(store.KeyExists(RegistryKeyPath));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);

    EXPECT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, -7));
    EXPECT_TRUE(store.KeyExists(RegistryKeyPath));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), -7);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "Other"), std::nullopt);
    EXPECT_EQ(store.ReadInt("\\software\\TAVIR", LanguageValueName), std::nullopt);
    EXPECT_FALSE(store.KeyExists("\\software\\TAVIR"));

    EXPECT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 2);
}

TEST(MemorySettingsStore, TextValueAndEmptyKeyExistButReadAsNothing)
{
    TMemorySettingsStore store;
    store.CreateKey(RegistryKeyPath);
    EXPECT_TRUE(store.KeyExists(RegistryKeyPath));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);

    store.WriteText(RegistryKeyPath, LanguageValueName, "2");
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);
}

TEST(MemorySettingsStore, RefusedWriteKeepsTheOldValue)
{
    TMemorySettingsStore store;
    ASSERT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, 1));
    store.SetWritesRefused(true);
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    EXPECT_FALSE(store.WriteInt("\\software\\Other", LanguageValueName, 2));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 1);
    EXPECT_FALSE(store.KeyExists("\\software\\Other"));
    EXPECT_EQ(store.WriteCount(), 3);
}

} // namespace
