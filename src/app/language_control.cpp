// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language_control.h"

#include "app/language.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <utility>

namespace zorblet {

TLanguageControl::TLanguageControl(TSettingsStore &store,
                                   std::function<QStringList()> desktopLanguages)
    : m_store(store)
    , m_desktopLanguages(desktopLanguages ? std::move(desktopLanguages) : DesktopLanguages)
{}

void TLanguageControl::Load()
{
    // Whatever the reading gives or throws, the run has a language, and it is the start's.
    const auto settle = qScopeGuard([this] {
        m_base = ValidLanguageBase(m_base);
        m_startBase = m_base;
    });
    m_base = StartLanguage(m_store, m_desktopLanguages(), m_base);
}

void TLanguageControl::Save()
{
    // A stored value that is no language is put right.
    if (m_base == m_startBase && !m_store.ReadInt(RegistryKeyPath, LanguageValueName))
        return;
    zorblet::SaveLanguage(m_store, m_base);
}

std::int32_t TLanguageControl::FirstStartBase() const
{
    const std::int32_t desktop = DesktopLanguageBase(m_desktopLanguages());
    return desktop ? desktop : RussianBase;
}

QString TLanguageControl::Text(int number) const
{
    return Str(m_base + number);
}

void TLanguageControl::Translate(QObject *component) const
{
    zorblet::TranslateComponent(component, m_base);
}

void TLanguageControl::Choose(std::int32_t base)
{
    m_base = base;
    Apply();
}

void TLanguageControl::Apply()
{
    m_base = ValidLanguageBase(m_base);
    ApplyQtLanguage(m_base);
    // Every window of the program: the main one, and the dialogs while they exist.
    for (QWidget *window : QApplication::topLevelWidgets())
        Translate(window);
}

} // namespace zorblet
