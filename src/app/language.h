// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/settings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QObject;

namespace zorblet {

// The interface language is a base number: text n of the language is string base + n, 1000 for
// Russian and 2000 for English, 1000 times the language's number for the others. Text base + 0
// marks the language as present in the table; base + 3 is its name in itself and base + 4 its
// code ("de", "pt_BR").
constexpr int RussianBase = 1000;
constexpr int EnglishBase = 2000;
constexpr int LanguageNameText = 3;
constexpr int LanguageCodeText = 4;

struct TLanguageEntry
{
    std::int32_t base = 0;
    QString code;
    QString name;
};
// Every language of the table, in the order of their numbers.
std::vector<TLanguageEntry> TableLanguages();

// The desktop's languages, most wanted first, as codes such as "de_DE" or "pt_BR": LANGUAGE's
// list and then the locale of messages (LC_ALL, LC_MESSAGES or LANG, the first one set), as
// gettext takes them; none when that locale is C or POSIX, since gettext then ignores LANGUAGE
// too. Where none of these is set at all, the system's locale (QLocale::system()).
QStringList DesktopLanguages();
// The first of the languages that the table has, by its code or by the language alone (de_AT
// finds de, pt finds pt_BR); 0 when the table has none of them.
std::int32_t DesktopLanguageBase(const QStringList &desktopLanguages);

bool LanguageMarkerPresent(int languageBase);
// The base itself when its language is in the table, otherwise Russian.
int ValidLanguageBase(int languageBase);

// Gives the component and every object it owns (its children, depth first, in the order they
// were made) the texts of the language. An object's text number n is its dynamic property "Tag";
// objects without a Tag above 0 keep their texts. By kind:
//   label, button (push, tool, check, radio)   text              base + n
//   window (any top-level widget)              window title      base + n
//   radio group                                title             base + n
//                                              item i            base + n + i + 1
//   report list (QTreeWidget)                  header column j   base + n + j
//   menu item (QAction)                        text              base + n
// A number without a string gives the empty text. Tool tips never change, a radio group keeps
// its selection, and the radio group's own buttons are left to it.
void TranslateComponent(QObject *component, int languageBase);

// Qt's own texts (the buttons of message boxes, the file dialogs) in the language too, where
// the system has Qt's translations for it; otherwise they stay English.
void ApplyQtLanguage(int languageBase);

// The stored language, as the registry held it: with no settings key at all, 1 (no valid base,
// so Russian); with a "Language" value that is an int32, 1000 times it; otherwise, or when 1000
// times the value is no int32, `current` unchanged.
int LoadLanguage(TSettingsStore &store, int current);
// The language a run starts in: the stored one when a "Language" value can be read (as
// LoadLanguage reads it, from `current`), otherwise the first of the desktop's languages that
// the table has, and Russian when it has none. Always a valid base.
int StartLanguage(TSettingsStore &store, const QStringList &desktopLanguages, int current);
// Stores languageBase / 1000 as "Language". A failure is silent: the setting is a convenience.
void SaveLanguage(TSettingsStore &store, int languageBase);

} // namespace zorblet
