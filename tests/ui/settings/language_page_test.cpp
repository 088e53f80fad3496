// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language page on its own: the order it lists the languages in, what it shows of the
// store, when it writes, its defaults and its captions.

#include "ui/settings/language_page.h"

#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include <optional>
#include <vector>

namespace zorblet {
namespace {

// Every language the game is to speak, in the order of their numbers.
const std::vector<TLanguageChoice> Languages = {
    {1000, QStringLiteral("Русский")},
    {2000, QStringLiteral("English")},
    {4000, QStringLiteral("Deutsch")},
    {5000, QStringLiteral("Français")},
    {6000, QStringLiteral("Español")},
    {7000, QStringLiteral("Italiano")},
    {8000, QStringLiteral("Português (Brasil)")},
    {9000, QStringLiteral("Polski")},
    {10000, QStringLiteral("Українська")},
    {11000, QStringLiteral("Čeština")},
};

QStringList ListedNames(const TLanguagePage &page)
{
    QStringList names;
    for (int row = 0; row < page.lstLanguages->count(); ++row)
        names << page.lstLanguages->item(row)->text();
    return names;
}

void Pick(TLanguagePage &page, const QString &name)
{
    const QList<QListWidgetItem *> found = page.lstLanguages->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    page.lstLanguages->setCurrentItem(found.front());
}

// As a desktop lists them: Latin names first, a letter with a mark beside the plain one, then
// the Cyrillic names; each language stays with its own base.
TEST(LanguagePage, ListsTheLanguagesByTheirOwnNamesInTheOrderOfTheDesktop)
{
    TLanguagePage page(Languages, 1000);
    EXPECT_EQ(ListedNames(page),
              (QStringList{"Čeština",
                           "Deutsch",
                           "English",
                           "Español",
                           "Français",
                           "Italiano",
                           "Polski",
                           "Português (Brasil)",
                           "Русский",
                           "Українська"}));
    Pick(page, QStringLiteral("Українська"));
    EXPECT_EQ(page.Chosen(), 10000);
    Pick(page, QStringLiteral("Čeština"));
    EXPECT_EQ(page.Chosen(), 11000);
}

// A click beside the names leaves the chosen language marked as chosen.
TEST(LanguagePage, TheChosenLanguageStaysMarked)
{
    TLanguagePage page(Languages, 1000);
    page.resize(300, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    Pick(page, QStringLiteral("Italiano"));
    QWidget *viewport = page.lstLanguages->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    ASSERT_EQ(page.lstLanguages->selectedItems().size(), 1);
    EXPECT_EQ(page.lstLanguages->selectedItems().front()->text(), QStringLiteral("Italiano"));
    EXPECT_EQ(page.Chosen(), 7000);
}

TEST(LanguagePage, ShowsTheStoredLanguageOrTheFirstStartsOne)
{
    struct Case
    {
        const char *What;
        std::optional<std::int32_t> Stored;
        std::int32_t Shown;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 6000},
        {"Italian", 7, 7000},
        {"Russian", 1, 1000},
        {"the number kept free", 3, 6000},
        {"none the game has", 99, 6000},
        {"a negative one", -2, 6000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TMemorySettingsStore store;
        if (c.Stored)
            store.WriteInt(RegistryKeyPath, LanguageValueName, *c.Stored);
        TLanguagePage page(Languages, 6000);
        page.Show(2000);
        page.Load(store);
        EXPECT_EQ(page.Chosen(), c.Shown);
    }
}

// A language followed from the desktop and left as it is keeps following it: only a language
// other than the one shown is written, as its number.
TEST(LanguagePage, StoresOnlyAnotherLanguageThanTheOneInForce)
{
    TMemorySettingsStore store;
    TLanguagePage page(Languages, 2000);
    page.Show(6000);
    ASSERT_TRUE(page.Store(store));
    EXPECT_EQ(store.WriteCount(), 0);

    Pick(page, QStringLiteral("Italiano"));
    ASSERT_TRUE(page.Store(store));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 7);

    Pick(page, QStringLiteral("Deutsch"));
    store.SetWritesRefused(true);
    EXPECT_FALSE(page.Store(store));
}

TEST(LanguagePage, DefaultsShowTheFirstStartsLanguageWithoutWriting)
{
    TMemorySettingsStore store;
    store.WriteInt(RegistryKeyPath, LanguageValueName, 9);
    TLanguagePage page(Languages, 5000);
    page.Load(store);
    ASSERT_EQ(page.Chosen(), 9000);
    const int writes = store.WriteCount();
    page.Defaults();
    EXPECT_EQ(page.Chosen(), 5000);
    EXPECT_EQ(store.WriteCount(), writes);
    // A language the game lacks shows the first start's.
    page.Show(3000);
    EXPECT_EQ(page.Chosen(), 5000);
}

TEST(LanguagePage, TakesItsCaptionsFromTheTextsOfItsNumbersAndKeepsTheNames)
{
    TLanguagePage page(Languages, 1000);
    const TTextSource text = [](int number) { return QStringLiteral("#%1").arg(number); };
    page.Translate(text);
    EXPECT_EQ(page.Title(text), QStringLiteral("#520"));
    EXPECT_EQ(page.lblLanguage->text(), QStringLiteral("#521"));
    EXPECT_EQ(page.lblLanguage->property("Tag").toInt(), 521);
    EXPECT_EQ(page.lblLanguage->buddy(), page.lstLanguages);
    EXPECT_EQ(ListedNames(page).size(), static_cast<int>(Languages.size()));
    EXPECT_TRUE(ListedNames(page).contains(QStringLiteral("Русский")));
    EXPECT_TRUE(page.Problem(text).isEmpty());
}

} // namespace
} // namespace zorblet
