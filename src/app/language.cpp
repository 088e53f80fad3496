// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language.h"

#include "platform/core/string_table.h"
#include "platform/qt/qt_strings.h"
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <utility>

namespace zorblet {

namespace {

// Works out which interface languages the string table holds, chooses the one a run starts in and
// puts its texts on trees of Qt objects. StartLanguage prefers the stored number; without one it
// matches the desktop's codes against the table, and a last check replaces a base that has no
// marker text. The base is then handed to TranslateComponent, which walks the objects, and to
// ApplyQtLanguage for Qt's own texts. The translator in ApplyQtLanguage is the one piece of state
// kept between calls.
constexpr int LanguageUnit = 1000;
// Bases above this one would take text numbers past the int range.
constexpr int LargestLanguageNumber = 999;

// "de_DE.UTF-8@euro" and "de-DE" both as "de_DE".
QString PlainCode(QString code)
{
    // The second cut is needed for codes without a dot: "de_DE@euro" passes the first one whole.
    code = code.section(u'.', 0, 0).section(u'@', 0, 0).trimmed();
    code.replace(u'-', u'_');
    return code;
}

// The object's text number, or 0 when it has none.
int TagOf(const QObject *object)
{
    const QVariant tag = object->property("Tag");
    if (!tag.isValid())
        return 0;
    bool ok = false;
    const int number = tag.toInt(&ok);
    // Text that is no number, zero and negative numbers all come out as 0, so callers have one
    // value to test.
    return ok && number > 0 ? number : 0;
}

// Text base + offset; a number past the int range has no string.
QString Text(int languageBase, long long offset)
{
    // Added as long long, because an int sum could overflow before the range check sees it.
    const long long number = static_cast<long long>(languageBase) + offset;
    if (!std::in_range<int>(number))
        return QString();
    return Str(static_cast<int>(number));
}

void TranslateRadioGroup(TRadioGroup *group, int languageBase, int tag)
{
    group->setTitle(Text(languageBase, tag));
    // With base 2000 and tag 50 the title is text 2050 and the items are 2051, 2052 and so on. The
    // tag is widened first, since a tag near the int limit would overflow here.
    for (int i = 0; i < group->Count(); ++i)
        group->SetItem(i, Text(languageBase, static_cast<long long>(tag) + i + 1));
}

void TranslateColumns(QTreeWidget *list, int languageBase, int tag)
{
    QTreeWidgetItem *header = list->headerItem();
    for (int column = 0; column < list->columnCount(); ++column)
        header->setText(column, Text(languageBase, static_cast<long long>(tag) + column));
}

void TranslateOne(QObject *object, int languageBase)
{
    const int tag = TagOf(object);
    if (tag == 0)
        return;
    if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(Text(languageBase, tag));
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(Text(languageBase, tag));
    else if (auto *group = qobject_cast<TRadioGroup *>(object))
        TranslateRadioGroup(group, languageBase, tag);
    else if (auto *list = qobject_cast<QTreeWidget *>(object))
        TranslateColumns(list, languageBase, tag);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(Text(languageBase, tag));

    // A top-level widget of any kind also takes the text as its window title.
    if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->isWindow())
        widget->setWindowTitle(Text(languageBase, tag));
}

} // namespace

bool LanguageMarkerPresent(int languageBase)
{
    // An empty marker counts as none, whatever other texts the base has.
    return !LoadStr(languageBase).empty();
}

int ValidLanguageBase(int languageBase)
{
    return LanguageMarkerPresent(languageBase) ? languageBase : RussianBase;
}

void TranslateComponent(QObject *component, int languageBase)
{
    if (!component)
        return;
    TranslateOne(component, languageBase);
    // The group sets its items' texts itself; its buttons are its own business.
    if (qobject_cast<TRadioGroup *>(component))
        return;
    // Guarded copies: a new text may make or drop helper objects of Qt's own under a widget.
    QList<QPointer<QObject>> children;
    // Listed after the component got its own text, so helpers made by that text are included.
    for (QObject *child : component->children())
        children.append(child);
    // A child deleted in the meantime reads as null here, and the call returns at once.
    for (const QPointer<QObject> &child : children)
        TranslateComponent(child, languageBase);
}

std::vector<TLanguageEntry> TableLanguages()
{
    std::vector<TLanguageEntry> languages;
    for (int number = 1; number <= LargestLanguageNumber; ++number) {
        const int base = number * LanguageUnit;
        // Numbers may have gaps, so the search goes on to the last one.
        if (!LanguageMarkerPresent(base))
            continue;
        // The fields are base, code, name, while the name's text comes before the code's: number 2
        // reads strings 2004 and then 2003.
        languages.push_back({base, Str(base + LanguageCodeText), Str(base + LanguageNameText)});
    }
    return languages;
}

QStringList DesktopLanguages()
{
    QString messages;
    bool anySet = false;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(name);
        // Noted apart from the value: a variable set to nothing is passed over in the search, yet
        // still keeps the system's locale from being used below.
        anySet = anySet || qEnvironmentVariableIsSet(name);
        if (!messages.isEmpty())
            break;
    }
    const QString language = qEnvironmentVariable("LANGUAGE");
    if (!anySet && language.isEmpty())
        return QLocale::system().uiLanguages();
    const QString plain = PlainCode(messages);
    if (plain.isEmpty() || plain == u"C" || plain == u"POSIX")
        return {};
    QStringList wanted;
    for (const QString &code : language.split(u':', Qt::SkipEmptyParts))
        wanted.append(PlainCode(code));
    // LANGUAGE "de:fr" with LANG "pt_BR.UTF-8" gives de, fr, pt_BR.
    wanted.append(plain);
    return wanted;
}

std::int32_t DesktopLanguageBase(const QStringList &desktopLanguages)
{
    const std::vector<TLanguageEntry> languages = TableLanguages();
    for (const QString &wanted : desktopLanguages) {
        // Cleaned here too, since QLocale's list writes "de-DE" with a hyphen.
        const QString code = PlainCode(wanted);
        if (code.isEmpty())
            continue;
        for (const TLanguageEntry &language : languages)
            if (language.code.compare(code, Qt::CaseInsensitive) == 0)
                return language.base;
        // Tried before the next wanted language: for de_AT, fr a table with de and fr gives de.
        // Among several variants the lowest number wins.
        const QString alone = code.section(u'_', 0, 0);
        for (const TLanguageEntry &language : languages)
            if (language.code.section(u'_', 0, 0).compare(alone, Qt::CaseInsensitive) == 0)
                return language.base;
    }
    return 0;
}

int LoadLanguage(TSettingsStore &store, int current)
{
    if (!store.KeyExists(RegistryKeyPath))
        return 1;
    const std::optional<std::int32_t> value = store.ReadInt(RegistryKeyPath, LanguageValueName);
    if (!value)
        return current;
    // A stored 3000000 would give 3000000000, past the int32 range, so the product is formed in
    // long long and then refused.
    const long long base = static_cast<long long>(*value) * LanguageUnit;
    if (!std::in_range<std::int32_t>(base))
        return current;
    return static_cast<int>(base);
}

int StartLanguage(TSettingsStore &store, const QStringList &desktopLanguages, int current)
{
    // A readable number counts as stored even if the table lacks its language; the desktop is then
    // not asked and ValidLanguageBase settles it.
    const bool stored = store.KeyExists(RegistryKeyPath)
                        && store.ReadInt(RegistryKeyPath, LanguageValueName).has_value();
    if (!stored) {
        if (const std::int32_t desktop = DesktopLanguageBase(desktopLanguages))
            return desktop;
    }
    return ValidLanguageBase(LoadLanguage(store, current));
}

void SaveLanguage(TSettingsStore &store, int languageBase)
{
    store.WriteInt(RegistryKeyPath, LanguageValueName, languageBase / LanguageUnit);
}

void ApplyQtLanguage(int languageBase)
{
    // One translator for the program's life, loaded anew for each language.
    // English needs none: Qt's own texts are English.
    static QTranslator translator;
    // Taken out first, so that a change to English, or a failed load, leaves no texts of the
    // previous language behind.
    QCoreApplication::removeTranslator(&translator);
    const int base = ValidLanguageBase(languageBase);
    const QString code = Str(base + LanguageCodeText);
    if (base != EnglishBase && !code.isEmpty()
        && translator.load(QStringLiteral("qtbase_") + code,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

} // namespace zorblet
