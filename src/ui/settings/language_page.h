// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The language page of the settings: every language the game has, each by its name in itself,
// to choose the one the game speaks. The choice is kept as the flags on the menu keep theirs.

#include "ui/settings/settings_page.h"

#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;

namespace zorblet {

// A language as the page lists it: its base (1000 times its number) and its name in itself.
struct TLanguageChoice
{
    std::int32_t Base = 0;
    QString Name;
};

class TLanguagePage : public TSettingsPage
{
public:
    // `firstStartBase` is the language a first start takes, which the page's defaults show.
    TLanguagePage(std::vector<TLanguageChoice> languages,
                  std::int32_t firstStartBase,
                  QWidget *parent = nullptr);

    QString Title(const TTextSource &text) const override;
    void Translate(const TTextSource &text) override;
    // The stored language, or the first start's when none of the listed ones is stored.
    void Load(TSettingsStore &store) override;
    // Writes the language only when another than the one shown at the start was chosen: a
    // language taken from the desktop and left alone keeps following the desktop.
    bool Store(TSettingsStore &store) const override;
    void Defaults() override;

    // Shows this language as the one in force (the first start's when it is not listed).
    void Show(std::int32_t base);
    // The base of the language selected; 0 with none.
    std::int32_t Chosen() const;

    // Controls, by the names tests find them under.
    QLabel *lblLanguage = nullptr;
    QListWidget *lstLanguages = nullptr;

private:
    void Select(std::int32_t base);

    std::int32_t m_firstStartBase = 0;
    // The language in force, as Show() or Load() gave it.
    std::int32_t m_shown = 0;
};

} // namespace zorblet
