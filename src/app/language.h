// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/settings.h"

class QObject;

namespace zorblet {

// The interface language is a base number: text n of the language is string base + n, 1000 for
// Russian and 2000 for English. Text base + 0 marks the language as present in the table.
constexpr int RussianBase = 1000;
constexpr int EnglishBase = 2000;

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
// Stores languageBase / 1000 as "Language". A failure is silent: the setting is a convenience.
void SaveLanguage(TSettingsStore &store, int languageBase);

} // namespace zorblet
