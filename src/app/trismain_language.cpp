// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's language: every caption from the numbered string table, switched with the
// two flags and kept between runs.

#include "app/trismain.h"

#include "app/language.h"
#include "app/texts.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_settings.h"
#include "platform/qt/qt_strings.h"
#include "ui/About.h"
#include "ui/image.h"

#include <QApplication>
#include <QCheckBox>

namespace zorblet {

TSettingsStore &TfrmMain::SettingsStore()
{
    if (m_options.Settings)
        return *m_options.Settings;
    if (!m_ownSettings)
        m_ownSettings = std::make_unique<TQtSettingsStore>();
    return *m_ownSettings;
}

QString TfrmMain::Text(int number) const
{
    return Str(m_languageBase + number);
}

void TfrmMain::LoadLanguage()
{
    m_languageBase = zorblet::LoadLanguage(SettingsStore(), m_languageBase);
}

void TfrmMain::SaveLanguage()
{
    // With no language stored and none chosen, nothing is written: another copy that chose one
    // in the meantime keeps its choice. A stored value that is no language is put right.
    TSettingsStore &store = SettingsStore();
    if (m_languageBase == m_startLanguageBase
        && !store.ReadInt(RegistryKeyPath, LanguageValueName))
        return;
    zorblet::SaveLanguage(store, m_languageBase);
}

void TfrmMain::ApplyLanguage()
{
    m_languageBase = ValidLanguageBase(m_languageBase);
    ApplyQtLanguage(m_languageBase);
    // Every window of the program: this one, and the dialogs while they exist.
    for (QWidget *window : QApplication::topLevelWidgets())
        TranslateComponent(window);
    // Unlike the flags' hints, each in its own language, the help's hint is in the current one.
    if (imgHelp)
        imgHelp->setToolTip(Text(imgHelp->property("Tag").toInt()));
    if (chkComputer)
        chkComputer->setToolTip(Text(txtAgainstComputerHint));
}

void TfrmMain::TranslateComponent(QObject *component)
{
    zorblet::TranslateComponent(component, m_languageBase);
}

void TfrmMain::imgLanguageClick(TImage *sender)
{
    m_languageBase = sender->property("Tag").toInt() * 1000;
    ApplyLanguage();
}

void TfrmMain::btnAboutClick()
{
    TdlgAbout about(this);
    TranslateComponent(&about);
    about.exec();
}

} // namespace zorblet
