// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings dialog: a tab for each page of settings, with OK, Cancel and Defaults. It loads
// every page from the store as it is given, writes every page when it is accepted, and puts back
// the defaults of the page shown on request. While a page has values that cannot be kept, the
// dialog says why and OK is refused.

#include "ui/settings/settings_page.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zorblet {

class TSettingsStore;

// The text numbers of the dialog's own texts.
struct TSettingsDialogTexts
{
    int Caption = 0;
    int Ok = 0;
    int Cancel = 0;
    int Defaults = 0;
    // A message when the store refused to keep the settings, and its caption.
    int NotStored = 0;
    int NotStoredCaption = 0;
    // A message when OK was pressed while a page has a problem (the problem follows).
    int CannotKeep = 0;
};

class TdlgSettings : public QDialog
{
public:
    TdlgSettings(TSettingsStore &store,
                 const TSettingsDialogTexts &texts,
                 QWidget *parent = nullptr);

    // Adds a page as the last tab; the dialog owns it and shows the stored values on it.
    void AddPage(TSettingsPage *page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TSettingsPage *Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }

    // Every text of the dialog and its pages in the language of this source; may be called
    // again at any time.
    void Translate(const TTextSource &text);
    // Whether accepting wrote everything to the store (the settings apply anyway).
    bool Stored() const { return m_stored; }

    void accept() override;

    // What follows the message of settings not written (the file and why, say); may be unset,
    // or give an empty text.
    std::function<QString()> NotStoredDetail;

    // Controls, by the names tests find them under.
    QTabWidget *tabSettings = nullptr;
    QLabel *lblSettingsProblem = nullptr;
    QPushButton *btnSettingsOk = nullptr;
    QPushButton *btnSettingsCancel = nullptr;
    QPushButton *btnSettingsDefaults = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The first problem of any page, with its page's index, or an empty text.
    QString FirstProblem(int *pageIndex = nullptr) const;
    void ShowProblem();

    TSettingsStore &m_store;
    TSettingsDialogTexts m_texts;
    TTextSource m_text;
    std::vector<TSettingsPage *> m_pages;
    bool m_stored = false;
};

} // namespace zorblet
