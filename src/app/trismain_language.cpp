// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's language: every caption from the numbered string table, switched with the
// two flags and kept between runs.

#include "app/trismain.h"

#include "app/language_control.h"
#include "app/texts.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_settings.h"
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

std::int32_t TfrmMain::LanguageBase() const
{
    return m_language->Base();
}

QString TfrmMain::Text(int number) const
{
    return m_language->Text(number);
}

void TfrmMain::ApplyLanguage()
{
    m_language->Apply();
    // Unlike the flags' hints, each in its own language, the help's hint is in the current one.
    if (imgHelp)
        imgHelp->setToolTip(Text(imgHelp->property("Tag").toInt()));
    if (chkComputer)
        chkComputer->setToolTip(Text(txtAgainstComputerHint));
}

void TfrmMain::TranslateComponent(QObject *component)
{
    m_language->Translate(component);
}

void TfrmMain::imgLanguageClick(TImage *sender)
{
    m_language->Choose(sender->property("Tag").toInt() * 1000);
    ApplyLanguage();
}

} // namespace zorblet
