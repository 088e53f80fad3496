// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/settings_dialog.h"

#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "ui/design.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zorblet {

// Runs a set of settings pages as tabs over one store: AddPage() loads each page, a page's changes
// come back through OnChange to ShowProblem(), and accept() either refuses with the first problem
// or writes the pages and closes. The store is held by reference, so it must outlive the dialog. A
// page's place in m_pages is also its tab index, which Defaults, Translate() and accept() rely on.
// Until Translate() gives a text source, m_text answers with empty texts, so pages can be added
// before it.
TdlgSettings::TdlgSettings(TSettingsStore &store, const TSettingsDialogTexts &texts, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_texts(texts)
    , m_text([](int) { return QString(); })
{
    setObjectName(QStringLiteral("dlgSettings"));
    // In the window's face, as every dialog of the game, rather than the desktop's.
    setFont(DesignFont(DesignFace, DialogTextPixels));
    tabSettings = new QTabWidget(this);
    tabSettings->setObjectName(QStringLiteral("tabSettings"));
    lblSettingsProblem = new QLabel(this);
    lblSettingsProblem->setObjectName(QStringLiteral("lblSettingsProblem"));
    lblSettingsProblem->setWordWrap(true);
    lblSettingsProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    lblSettingsProblem->hide();

    const auto button = [this](const char *name) {
        auto *made = new QPushButton(this);
        made->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default in Qt; with that off, Enter goes to OK, the
        // one default button, even while Defaults or Cancel has the focus.
        made->setAutoDefault(false);
        return made;
    };
    btnSettingsDefaults = button("btnSettingsDefaults");
    btnSettingsOk = button("btnSettingsOk");
    btnSettingsCancel = button("btnSettingsCancel");
    btnSettingsOk->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSettingsDefaults);
    buttons->addStretch();
    buttons->addWidget(btnSettingsOk);
    buttons->addWidget(btnSettingsCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabSettings);
    layout->addWidget(lblSettingsProblem);
    layout->addLayout(buttons);

    connect(btnSettingsOk, &QPushButton::clicked, this, &TdlgSettings::accept);
    connect(btnSettingsCancel, &QPushButton::clicked, this, &TdlgSettings::reject);
    connect(btnSettingsDefaults, &QPushButton::clicked, this, [this] {
        const int index = tabSettings->currentIndex();
        if (index >= 0 && index < PageCount())
            Page(index)->Defaults();
        // Asked for here as well, because a page need not call OnChange from its Defaults(); the
        // sound page does not.
        ShowProblem();
    });
}

void TdlgSettings::AddPage(TSettingsPage *page)
{
    m_pages.push_back(page);
    page->Translate(m_text);
    page->Load(m_store);
    // Set after Load(), so that filling the page does not ask the pages for problems at each
    // value; the one ShowProblem() below covers the result.
    page->OnChange = [this] { ShowProblem(); };
    tabSettings->addTab(page, page->Title(m_text));
    ShowProblem();
}

void TdlgSettings::Translate(const TTextSource &text)
{
    m_text = text;
    setWindowTitle(text(m_texts.Caption));
    btnSettingsOk->setText(text(m_texts.Ok));
    btnSettingsCancel->setText(text(m_texts.Cancel));
    btnSettingsDefaults->setText(text(m_texts.Defaults));
    for (int i = 0; i < PageCount(); ++i) {
        Page(i)->Translate(text);
        tabSettings->setTabText(i, Page(i)->Title(text));
    }
    // The problem on show is a text too, so it is fetched again in the new language.
    ShowProblem();
}

// Asks the pages in tab order and stops at the first problem. `pageIndex` is written only then;
// otherwise the caller's value stays.
QString TdlgSettings::FirstProblem(int *pageIndex) const
{
    for (int i = 0; i < PageCount(); ++i) {
        const QString problem = Page(i)->Problem(m_text);
        if (!problem.isEmpty()) {
            if (pageIndex)
                *pageIndex = i;
            return problem;
        }
    }
    return {};
}

void TdlgSettings::ShowProblem()
{
    const QString problem = FirstProblem();
    lblSettingsProblem->setText(problem);
    lblSettingsProblem->setVisible(!problem.isEmpty());
}

void TdlgSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Gives the keys to the page instead of the tab bar; a page with a focus proxy, as the
    // language page has, passes them on to its control.
    if (QWidget *page = tabSettings->currentWidget())
        page->setFocus();
}

void TdlgSettings::accept()
{
    int pageIndex = 0;
    const QString problem = FirstProblem(&pageIndex);
    if (!problem.isEmpty()) {
        tabSettings->setCurrentIndex(pageIndex);
        ShowProblem();
        ShowMessageBox((m_text(m_texts.CannotKeep) + problem).toStdString(),
                       m_text(m_texts.Caption).toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Warning);
        // Leaving before QDialog::accept() keeps the dialog open, with nothing written.
        return;
    }
    m_stored = true;
    // Store() stands left of the && so that each page is written even after another failed: with
    // results false, then true, the flag becomes false, and true && false keeps it so.
    for (TSettingsPage *page : m_pages)
        m_stored = page->Store(m_store) && m_stored;
    if (!m_stored) {
        QString text = m_text(m_texts.NotStored);
        if (const QString detail = NotStoredDetail ? NotStoredDetail() : QString();
            !detail.isEmpty())
            text += u'\n' + detail;
        ShowMessageBox(text.toStdString(),
                       m_text(m_texts.NotStoredCaption).toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Warning);
    }
    // Closes as accepted even after a refused write; Stored() then gives false.
    QDialog::accept();
}

} // namespace zorblet
