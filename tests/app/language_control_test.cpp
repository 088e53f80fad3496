// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language_control.h"

#include "app/language.h"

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
        {"no language stored", 3, std::nullopt, 1000, 1, 1},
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
    language.Choose(3000);
    EXPECT_EQ(language.Base(), 1000);
    EXPECT_EQ(title->text(), Str(1000 + 20));
}

// A first start follows the desktop's language when the game has it; a stored choice, even one
// that is no language, wins over the desktop.
TEST(LanguageControl, FirstStartTakesTheDesktopsLanguage)
{
    ASSERT_TRUE(LoadStringTableFromResource());
    struct Case
    {
        const char *What;
        bool OtherSettings;
        std::optional<std::int32_t> Stored;
        QStringList Desktop;
        std::int32_t StartBase;
    };
    const Case cases[] = {
        {"no desktop language", false, std::nullopt, {}, 1000},
        {"a desktop in English", false, std::nullopt, {"en_US"}, 2000},
        {"Qt's form of the code", false, std::nullopt, {"en-GB"}, 2000},
        {"the first one the game has", false, std::nullopt, {"xx_XX", "en"}, 2000},
        {"the language without its country", false, std::nullopt, {"ru_UA", "en_US"}, 1000},
        {"none the game has", false, std::nullopt, {"xx_XX", "yy"}, 1000},
        {"other settings but no language", true, std::nullopt, {"en_US"}, 2000},
        {"Russian chosen before", false, 1, {"en_US"}, 1000},
        {"a stored value that is no language", false, 3, {"en_US"}, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TMemorySettingsStore store;
        if (c.OtherSettings)
            store.WriteInt(RegistryKeyPath, "Zoom", 150);
        if (c.Stored)
            store.WriteInt(RegistryKeyPath, LanguageValueName, *c.Stored);
        const int writesBefore = store.WriteCount();
        TLanguageControl language(store, [&] { return c.Desktop; });
        language.Load();
        EXPECT_EQ(language.Base(), c.StartBase);
        // Unchosen, the desktop's language is not written down: the next start follows the
        // desktop again.
        language.Save();
        if (!c.Stored) {
            EXPECT_EQ(store.WriteCount(), writesBefore);
        }
    }
}

// The desktop's languages as gettext reads them from the environment.
TEST(LanguageControl, DesktopLanguagesFollowGettextsVariables)
{
    struct Case
    {
        const char *Language, *All, *Messages, *Lang;
        QStringList Expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE"}},
        {"fr:de", nullptr, nullptr, "de_DE.UTF-8", {"fr", "de", "de_DE"}},
        {nullptr, "pt_BR.UTF-8", "pl_PL.UTF-8", "de_DE.UTF-8", {"pt_BR"}},
        {nullptr, nullptr, "uk_UA.UTF-8@euro", "de_DE.UTF-8", {"uk_UA"}},
        {nullptr, "", nullptr, "cs_CZ.UTF-8", {"cs_CZ"}},
        // In the C locale gettext ignores LANGUAGE, and so does the game.
        {"fr:de", nullptr, nullptr, "C.UTF-8", {}},
        {"de", nullptr, nullptr, "POSIX", {}},
    };
    const char *const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QList<QByteArray> kept;
    for (const char *name : names)
        kept.append(qgetenv(name));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Lang);
        const char *const values[] = {c.Language, c.All, c.Messages, c.Lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                qputenv(names[i], values[i]);
            else
                qunsetenv(names[i]);
        }
        EXPECT_EQ(DesktopLanguages(), c.Expected);
    }
    for (int i = 0; i < 4; ++i) {
        if (kept[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], kept[i]);
    }
}

} // namespace
} // namespace zorblet
