// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language_control.h"

#include "platform/core/settings.h"
#include "platform/core/string_table.h"
#include "platform/qt/qt_strings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <optional>
#include <string>

namespace zorblet {
namespace {

std::optional<std::int32_t> StoredLanguage(TMemorySettingsStore &store)
{
    return store.ReadInt(RegistryKeyPath, LanguageValueName);
}

// What is read at start, and what is kept at close: nothing is written unless the player chose
// a language or the stored value needs putting right, so that another copy's choice made in
// the meantime stays.
TEST(LanguageControl, KeepsTheLanguageOnlyWhenChosenOrWhatWasStoredIsNoLanguage)
{
    ASSERT_TRUE(LoadStringTableFromResource());
    struct Case
    {
        const char *What;
        std::optional<std::int32_t> Stored;
        std::optional<std::int32_t> Chosen;
        std::int32_t StartBase;
        std::optional<std::int32_t> Kept;
        int Writes;
    };
    const Case cases[] = {
        {"nothing stored, nothing chosen", std::nullopt, std::nullopt, 1000, std::nullopt, 0},
        {"nothing stored, English chosen", std::nullopt, 2000, 1000, 2, 1},
        {"English stored, nothing chosen", 2, std::nullopt, 2000, 2, 1},
        {"English stored, Russian chosen", 2, 1000, 2000, 1, 1},
        {"no language stored", 7, std::nullopt, 1000, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TMemorySettingsStore store;
        if (c.Stored)
            store.WriteInt(RegistryKeyPath, LanguageValueName, *c.Stored);
        const int writesBefore = store.WriteCount();
        TLanguageControl language(store);
        language.Load();
        EXPECT_EQ(language.Base(), c.StartBase);
        if (c.Chosen)
            language.Choose(*c.Chosen);
        language.Save();
        EXPECT_EQ(StoredLanguage(store), c.Kept);
        EXPECT_EQ(store.WriteCount() - writesBefore, c.Writes);
    }
}

TEST(LanguageControl, ChoosingGivesTheTextsAndEveryOpenWindowTheLanguage)
{
    ASSERT_TRUE(LoadStringTableFromResource());
    TMemorySettingsStore store;
    TLanguageControl language(store);
    language.Load();
    QWidget window;
    auto *title = new QLabel(QStringLiteral("design"), &window);
    title->setProperty("Tag", 20);
    QWidget dialog; // another top-level window, such as a dialog open over the game
    auto *caption = new QLabel(QStringLiteral("design"), &dialog);
    caption->setProperty("Tag", 21);

    ASSERT_EQ(language.Text(20), Str(1000 + 20));
    language.Choose(2000);
    EXPECT_EQ(language.Base(), 2000);
    EXPECT_EQ(language.Text(20), Str(2000 + 20));
    EXPECT_NE(Str(2000 + 20), Str(1000 + 20));
    EXPECT_EQ(title->text(), Str(2000 + 20));
    EXPECT_EQ(caption->text(), Str(2000 + 21));

    // A base without its language in the table falls back to Russian.
    language.Choose(9000);
    EXPECT_EQ(language.Base(), 1000);
    EXPECT_EQ(title->text(), Str(1000 + 20));
}

} // namespace
} // namespace zorblet
