// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language.h"

#include "platform/core/settings.h"
#include "platform/core/string_table.h"
#include "platform/qt/qt_strings.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include <climits>
#include <functional>
#include <optional>
#include <string>

namespace zorblet {
namespace {

// Checks how a tree of Qt controls takes its texts from the string table by language base and tag,
// and how the chosen language is read from and written to a settings store. Make builds tagged
// controls with a placeholder text, the Translation fixture loads the table and puts them into one
// window, and its tests run TranslateComponent and compare what the controls show. The table is
// shared by the whole process, so it is loaded before any translation and emptied after each test
// that loaded it. The LoadLanguage and SaveLanguage tests need no window and give each case a
// fresh in-memory store.
template<typename Widget>
Widget *Make(QObject *parent, const char *name, int tag, const QString &text = "design")
{
    // The cast gives null for a parent that is not a widget, which would leave the new control
    // without an owner; every call here passes a widget.
    auto *widget = new Widget(text, qobject_cast<QWidget *>(parent));
    widget->setObjectName(name);
    widget->setProperty("Tag", tag);
    return widget;
}

// A small window with one control of every kind the translation knows, some tagged and some
// not, the way the program's windows are built.
class Translation : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing table shows up
        // once and not as a mismatch in every text. TearDown still runs.
        ASSERT_TRUE(LoadStringTableFromResource());

        window.setObjectName("frmMain");
        window.setProperty("Tag", 1);
        // None of the expected texts is "design", so a control the walk misses is sure to fail the
        // comparison.
        window.setWindowTitle("design");
        // The string number is the language base plus the tag: 20 gives string 2020, "Main Menu",
        // in English and 1020 in Russian.
        Make<QLabel>(&window, "lblMenu", 20);
        Make<QPushButton>(&window, "btnOnePlayer", 21);
        Make<QPushButton>(&window, "btnAbout", 28)->setToolTip("hint stays");

        // Nested panels: the walk goes all the way down.
        auto *panel = new QFrame(&window);
        // Neither frame has a tag, so lblTime gets its text only if the walk goes on through
        // untagged containers.
        auto *inner = new QFrame(panel);
        Make<QLabel>(panel, "lblScore", 61)->setToolTip("score hint");
        Make<QLabel>(inner, "lblTime", 65);

        gameType = new TRadioGroup(&window);
        gameType->setObjectName("radGameType");
        gameType->setProperty("Tag", 30);
        gameType->SetItems({"classic", "modern"});
        // Set before any translation, while level is left without a choice, so that
        // RadioGroupKeepsItsSelection starts from both 1 and -1.
        gameType->SetItemIndex(1);
        level = new TRadioGroup(panel);
        level->setProperty("Tag", 40);
        level->SetItems({"easy", "normal", "hard"});

        list = new QTreeWidget(&window);
        list->setProperty("Tag", 50);
        list->setColumnCount(6);
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"1", "Vasya", "10", "2"}));
        // An action is a QObject but no widget; it is reached only if the walk takes all child
        // objects and not just child widgets.
        auto *clear = new QAction("design", list);
        clear->setObjectName("actClear");
        clear->setProperty("Tag", 57);

        // Tag 0 counts as no tag, so the text stays "1:23" in both languages.
        Make<QLabel>(&window, "lblUntagged", 0, "1:23");
        // Here the Tag property does not exist at all. The label has no name and is never
        // compared; it only has to be walked over.
        new QLabel("no tag at all", &window);
        Make<QLabel>(&window, "lblNegative", -5, "kept");
        // A positive tag whose number has no string blanks the control, unlike a zero or negative
        // tag, which leaves it alone.
        Make<QLabel>(&window, "lblNoString", 99, "dropped");
        // The sum of this tag and a base does not fit in an int, and signed overflow is undefined
        // in C++. The control must end up blank, like one whose string is absent.
        Make<QLabel>(&window, "lblLargestTag", INT_MAX, "dropped");
        // The text of an edit is what the player typed, so it stays even though the control has a
        // tag.
        Make<QLineEdit>(&window, "edtName", 12, "Vasya");

        // A dialog the window owns is a window of its own.
        auto *dialog = new QDialog(&window);
        dialog->setObjectName("dlgEnterName");
        dialog->setProperty("Tag", 13);
        Make<QPushButton>(dialog, "btnOK", 17);
    }

    void TearDown() override { SetStringTable({}); }

    QString Text(const char *name) const
    {
        // findChild looks through the descendants and never returns the window itself, so this
        // helper cannot be asked about frmMain.
        const QObject *object = window.findChild<QObject *>(name);
        // A cast of null gives null, so a name that is not found falls through all four casts to
        // the failure at the end.
        if (const auto *label = qobject_cast<const QLabel *>(object))
            return label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(object))
            return button->text();
        if (const auto *edit = qobject_cast<const QLineEdit *>(object))
            return edit->text();
        if (const auto *action = qobject_cast<const QAction *>(object))
            return action->text();
        // The ASSERT macros cannot be used in a function that returns a value; this one records
        // the failure and lets the test go on.
        ADD_FAILURE() << "no control " << name;
        return QString();
    }

    // Owns every control through Qt's parent links, so the pointers below are valid as long as the
    // fixture and must not be deleted.
    QWidget window;
    TRadioGroup *gameType = nullptr;
    TRadioGroup *level = nullptr;
    QTreeWidget *list = nullptr;
};

struct Expected
{
    // The object name for controls and windows; for groups and columns it only labels a failure.
    const char *name;
    QString russian;
    QString english;
};

QString Pick(int base, const Expected &expected)
{
    // Any base but 1000 is taken for English; the tests pass 1000 and 2000 only.
    return base == 1000 ? expected.russian : expected.english;
}

TEST_F(Translation, EveryTaggedControlTakesTheTextsOfTheLanguage)
{
    // Rows with the same text twice are controls that must keep what they had or, where both are
    // empty, be blanked.
    const Expected controls[] = {
        {"lblMenu", "Меню", "Main Menu"},
        {"btnOnePlayer", "Один игрок", "One Player"},
        {"btnAbout", "О программе...", "About..."},
        {"lblScore", "Очки", "Score"},
        {"lblTime", "Время", "Time"},
        {"actClear", "Очистить", "Clear"},
        {"btnOK", "ОК", "OK"},
        {"lblUntagged", "1:23", "1:23"},
        {"lblNegative", "kept", "kept"},
        {"lblNoString", "", ""},
        {"lblLargestTag", "", ""},
        {"edtName", "Vasya", "Vasya"},
    };
    const Expected windows[] = {
        {"frmMain", "ЗОРБЛЕТ", "ZORBLET"},
        {"dlgEnterName", "Победа!", "Congratulations!!!"},
    };
    const Expected groups[] = {
        {"title", " &Тип игры ", " &Game Mode "},
        {"item 0", "&Классический", "&Classic"},
        {"item 1", "Со&временный", "&Modern"},
        {"level title", " &Уровень сложности ", " &Difficulty Level "},
        {"level item 2", "&Сложный", "&Hard"},
    };
    const Expected columns[] = {
        {"0", "№", "№"},
        {"1", "Игрок", "Player"},
        {"2", "Фигуры", "Figs"},
        {"3", "Линии", "Lines"},
        {"4", "Время", "Time"},
        {"5", "Очки", "Score"},
    };

    // Back and forth, so that each language is shown over the other's texts.
    for (const int base : {2000, 1000, 2000}) {
        SCOPED_TRACE(base);
        TranslateComponent(&window, base);
        for (const Expected &e : controls)
            EXPECT_EQ(Text(e.name), Pick(base, e)) << e.name;
        for (const Expected &e : windows) {
            // The window is not among its own children, so it is taken directly. The std::string
            // makes this a comparison of characters and not of pointers.
            const auto *widget = e.name == std::string("frmMain")
                                     ? &window
                                     : window.findChild<QWidget *>(e.name);
            EXPECT_EQ(widget->windowTitle(), Pick(base, e)) << e.name;
        }
        // Must stay in the order of groups, because the loop below pairs the two arrays by index.
        const QString groupTexts[] = {gameType->title(),
                                      gameType->Item(0),
                                      gameType->Item(1),
                                      level->title(),
                                      level->Item(2)};
        for (int i = 0; i < int(std::size(groups)); ++i)
            EXPECT_EQ(groupTexts[i], Pick(base, groups[i])) << groups[i].name;
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(list->headerItem()->text(column), Pick(base, columns[column])) << column;
    }

    // Rows of the list, hints and windows' titles of untagged controls are not texts of the table.
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Vasya");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(window.findChild<QWidget *>("btnAbout")->toolTip(), "hint stays");
    EXPECT_EQ(window.findChild<QWidget *>("lblScore")->toolTip(), "score hint");
}

// New item texts must change neither the choice nor the number of items, also when the choice is
// made between two translations.
TEST_F(Translation, RadioGroupKeepsItsSelection)
{
    TranslateComponent(&window, 2000);
    EXPECT_EQ(gameType->ItemIndex(), 1);
    EXPECT_EQ(level->ItemIndex(), -1);
    EXPECT_EQ(gameType->Count(), 2);
    EXPECT_EQ(level->Count(), 3);

    level->SetItemIndex(0);
    TranslateComponent(&window, 1000);
    EXPECT_EQ(gameType->ItemIndex(), 1);
    EXPECT_EQ(level->ItemIndex(), 0);
    EXPECT_EQ(level->Item(1), "&Нормальный");
}

TEST_F(Translation, TranslatingPartOfTheTreeLeavesTheRestAlone)
{
    // Everything is Russian first, so an English text outside the radio group would show that the
    // second call went beyond its own subtree.
    TranslateComponent(&window, 1000);
    TranslateComponent(gameType, 2000);
    EXPECT_EQ(gameType->title(), " &Game Mode ");
    EXPECT_EQ(gameType->Item(1), "&Modern");
    EXPECT_EQ(level->title(), " &Уровень сложности ");
    EXPECT_EQ(window.windowTitle(), "ЗОРБЛЕТ");
    EXPECT_EQ(Text("lblMenu"), "Меню");
}

TEST_F(Translation, LanguageWithoutMarkerFallsBackToRussian)
{
    struct Case
    {
        int base;
        bool present;
        int valid;
    };
    // Only 1000 and 2000 have a marker in the table; each other base here, zero and negative ones
    // included, turns into 1000.
    const Case cases[] = {
        {1000, true, 1000},
        {2000, true, 2000},
        {3000, false, 1000},
        {0, false, 1000},
        {1, false, 1000},
        {-1000, false, 1000},
        {INT_MIN, false, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(LanguageMarkerPresent(c.base), c.present);
        EXPECT_EQ(ValidLanguageBase(c.base), c.valid);
    }

    // English first, so that the fallback to Russian has texts to replace.
    TranslateComponent(&window, 2000);
    TranslateComponent(&window, ValidLanguageBase(3000));
    EXPECT_EQ(window.windowTitle(), "ЗОРБЛЕТ");
    EXPECT_EQ(gameType->Item(1), "Со&временный");
    EXPECT_EQ(list->headerItem()->text(5), "Очки");
}

TEST_F(Translation, UnreadableTableFileKeepsTheLoadedTable)
{
    // The failed load must leave the table from SetUp in place, which the lookups below confirm.
    EXPECT_FALSE(LoadStringTableFromResource(":/no_such_table.txt"));
    EXPECT_EQ(Str(2020), "Main Menu");
    EXPECT_EQ(Str(1017), "ОК");
    EXPECT_EQ(Str(1), "");
}

// What the store holds before the program starts.
using Stored = std::function<void(TMemorySettingsStore &)>;

Stored Value(std::int32_t value)
{
    // The number is captured by copy, because the step runs long after this function has returned.
    return [value](TMemorySettingsStore &store) {
        store.WriteInt(RegistryKeyPath, LanguageValueName, value);
    };
}

TEST(LoadLanguage, StoredValueGivesTheBaseOrLeavesItAsItWas)
{
    struct Case
    {
        const char *what;
        Stored stored;
        // The base in use before the load, which is returned unchanged when the key is there but
        // gives no usable number.
        int current;
        int loaded;
        int shown;
    };
    // Without the key the result is 1, whatever the current base. A stored number is multiplied by
    // 1000 if the product fits in an int: 2147483 gives 2147483000, while 2147484 would pass
    // 2147483647, so the current 7 stays. Numbers of unknown languages are returned as they are
    // and only ValidLanguageBase turns them into 1000.
    const Case cases[] = {
        {"no key", [](TMemorySettingsStore &) {}, 0, 1, 1000},
        {"no key, English before", [](TMemorySettingsStore &) {}, 2000, 1, 1000},
        {"key without value",
         [](TMemorySettingsStore &store) { store.CreateKey(RegistryKeyPath); },
         0,
         0,
         1000},
        {"value under another name",
         [](TMemorySettingsStore &store) { store.WriteInt(RegistryKeyPath, "Lang", 2); },
         7,
         7,
         1000},
        {"text value",
         [](TMemorySettingsStore &store) {
             store.WriteText(RegistryKeyPath, LanguageValueName, "2");
         },
         7,
         7,
         1000},
        {"1", Value(1), 0, 1000, 1000},
        {"2", Value(2), 0, 2000, 2000},
        {"0", Value(0), 2000, 0, 1000},
        {"3", Value(3), 0, 3000, 1000},
        {"-1", Value(-1), 0, -1000, 1000},
        {"largest that fits", Value(2147483), 0, 2147483000, 1000},
        {"smallest that fits", Value(-2147483), 0, -2147483000, 1000},
        {"too large", Value(2147484), 7, 7, 1000},
        {"too small", Value(-2147484), 7, 7, 1000},
        {"int32 maximum", Value(INT_MAX), 2000, 2000, 2000},
    };
    // ValidLanguageBase looks for the language markers in the table, so the table must be loaded
    // first.
    ASSERT_TRUE(LoadStringTableFromResource());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TMemorySettingsStore store;
        c.stored(store);
        // Taken after the case has prepared the store, since that preparation writes too.
        const int writesBefore = store.WriteCount();
        const int loaded = LoadLanguage(store, c.current);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(ValidLanguageBase(loaded), c.shown);
        // Reading the language never creates the key or a value.
        EXPECT_EQ(store.WriteCount(), writesBefore);
        // In these cases 1 comes back only when the key is absent, so it also tells whether the
        // key should exist.
        EXPECT_EQ(store.KeyExists(RegistryKeyPath), c.loaded != 1);
    }
    SetStringTable({});
}

TEST(SaveLanguage, StoresTheLanguageNumberAndReadsBack)
{
    struct Case
    {
        int base;
        std::int32_t stored;
    };
    // The base is divided by 1000 as an integer: 2999 is stored as 2 and reads back as 2000.
    const Case cases[] = {{1000, 1}, {2000, 2}, {2999, 2}, {0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        TMemorySettingsStore store;
        SaveLanguage(store, c.base);
        EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), c.stored);
        // No case expects 7, so getting it would mean the stored number was not used.
        EXPECT_EQ(LoadLanguage(store, 7), c.stored * 1000);
    }
}

TEST(SaveLanguage, FailedWriteIsSilentAndKeepsTheStoredValue)
{
    TMemorySettingsStore store;
    SaveLanguage(store, 2000);
    store.SetWritesRefused(true);
    SaveLanguage(store, 1000);
    // The refused write is counted as well, which proves that the second save did try.
    EXPECT_EQ(store.WriteCount(), 2);
    EXPECT_EQ(LoadLanguage(store, 0), 2000);
}

} // namespace
} // namespace zorblet
