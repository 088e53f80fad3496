// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/language_page.h"

#include "platform/core/settings.h"

#include <QCollator>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zorblet {

namespace {

// The page's texts.
constexpr int TitleText = 520;
constexpr int CaptionText = 521;
// A language's base is 1000 times the number the settings keep.
constexpr std::int32_t LanguageUnit = 1000;

} // namespace

TLanguagePage::TLanguagePage(std::vector<TLanguageChoice> languages,
                             std::int32_t firstStartBase,
                             QWidget *parent)
    : TSettingsPage(parent)
    , m_firstStartBase(firstStartBase)
{
    setObjectName(QStringLiteral("pgLanguage"));
    lblLanguage = new QLabel(this);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    lblLanguage->setProperty("Tag", CaptionText);
    lstLanguages = new QListWidget(this);
    lstLanguages->setObjectName(QStringLiteral("lstLanguages"));
    lblLanguage->setBuddy(lstLanguages);

    // In the order a desktop lists them, whatever language it speaks: the root order of
    // Unicode's collation, Latin names first (Č with C), then Cyrillic ones.
    QCollator collator{QLocale(QLocale::English)};
    std::stable_sort(languages.begin(),
                     languages.end(),
                     [&collator](const TLanguageChoice &a, const TLanguageChoice &b) {
                         return collator.compare(a.Name, b.Name) < 0;
                     });
    for (const TLanguageChoice &language : languages) {
        auto *item = new QListWidgetItem(language.Name, lstLanguages);
        item->setData(Qt::UserRole, language.Base);
    }
    QObject::connect(lstLanguages, &QListWidget::currentRowChanged, this, [this] { Changed(); });
    // A click beside the names would take the mark off the language that stays chosen.
    QObject::connect(lstLanguages, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem *current = lstLanguages->currentItem();
            current && lstLanguages->selectedItems().isEmpty())
            current->setSelected(true);
    });
    // The keys reach the list when the page is given them: the names can be typed at once.
    setFocusProxy(lstLanguages);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblLanguage);
    layout->addWidget(lstLanguages, 1);
    Show(m_firstStartBase);
}

QString TLanguagePage::Title(const TTextSource &text) const
{
    return text(TitleText);
}

void TLanguagePage::Translate(const TTextSource &text)
{
    // The names stay as they are: each is written in its own language.
    lblLanguage->setText(text(CaptionText));
}

void TLanguagePage::Load(TSettingsStore &store)
{
    const std::optional<std::int32_t> stored = store.ReadInt(RegistryKeyPath, LanguageValueName);
    std::int32_t base = m_firstStartBase;
    for (int row = 0; stored && row < lstLanguages->count(); ++row) {
        const std::int32_t listed = lstLanguages->item(row)->data(Qt::UserRole).toInt();
        if (listed / LanguageUnit == *stored)
            base = listed;
    }
    Show(base);
}

bool TLanguagePage::Store(TSettingsStore &store) const
{
    const std::int32_t chosen = Chosen();
    if (chosen == 0 || chosen == m_shown)
        return true;
    return store.WriteInt(RegistryKeyPath, LanguageValueName, chosen / LanguageUnit);
}

void TLanguagePage::Defaults()
{
    Select(m_firstStartBase);
}

void TLanguagePage::Show(std::int32_t base)
{
    Select(base);
    m_shown = Chosen();
}

std::int32_t TLanguagePage::Chosen() const
{
    const QListWidgetItem *item = lstLanguages->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TLanguagePage::Select(std::int32_t base)
{
    int found = -1;
    for (int row = 0; row < lstLanguages->count(); ++row) {
        const std::int32_t listed = lstLanguages->item(row)->data(Qt::UserRole).toInt();
        if (listed == base)
            found = row;
        else if (found < 0 && listed == m_firstStartBase)
            found = row;
    }
    if (found < 0 && lstLanguages->count() > 0)
        found = 0;
    lstLanguages->setCurrentRow(found);
}

} // namespace zorblet
