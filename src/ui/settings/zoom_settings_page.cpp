// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/zoom_settings_page.h"

#include "ui/settings/zoom_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace zorblet {

// The zooms offered in the list: a window larger than this is drawn larger in fit mode.
constexpr int LargestListedZoomPercent = 400;

TZoomSettingsPage::TZoomSettingsPage(const TZoomPageTexts &texts, QWidget *parent)
    : TSettingsPage(parent)
    , cmbZoom(new QComboBox(this))
    , chkFit(new QCheckBox(this))
    , m_texts(texts)
    , m_zoomCaption(new QLabel(this))
    , m_fullScreenNote(new QLabel(this))
    , m_largestNote(new QLabel(this))
{
    setObjectName(QStringLiteral("pageZoom"));
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    chkFit->setObjectName(QStringLiteral("chkFit"));
    for (int percent = SmallestZoomPercent; percent <= LargestListedZoomPercent;
         percent += ZoomStepPercent)
        cmbZoom->addItem(QStringLiteral("%1 %").arg(percent), percent);
    m_zoomCaption->setBuddy(cmbZoom);
    m_fullScreenNote->setWordWrap(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_zoomCaption, 0, 0);
    layout->addWidget(cmbZoom, 0, 1);
    layout->addWidget(chkFit, 1, 0, 1, 3);
    layout->addWidget(m_fullScreenNote, 2, 0, 1, 3);
    m_largestNote->setObjectName(QStringLiteral("lblZoomLargest"));
    m_largestNote->setWordWrap(true);
    m_largestNote->hide();
    layout->addWidget(m_largestNote, 3, 0, 1, 3);
    layout->setRowStretch(4, 1);
    // The list as wide as its zooms, not the page.
    layout->setColumnStretch(2, 1);
    // A fitted window chooses its own zoom.
    QObject::connect(chkFit, &QCheckBox::toggled, cmbZoom, [this](bool fit) {
        cmbZoom->setEnabled(!fit);
        ShowLargestNote();
    });
    QObject::connect(cmbZoom, &QComboBox::currentIndexChanged, this, [this] {
        ShowLargestNote();
    });
    Defaults();
}

QString TZoomSettingsPage::Title(const TTextSource &text) const
{
    return text(m_texts.Title);
}

void TZoomSettingsPage::Translate(const TTextSource &text)
{
    m_zoomCaption->setText(text(m_texts.Caption));
    chkFit->setText(text(m_texts.Fit));
    m_fullScreenNote->setText(text(m_texts.FullScreenNote));
    m_largestText = text(m_texts.LargestNote);
    ShowLargestNote();
}

void TZoomSettingsPage::Load(TSettingsStore &store)
{
    const TZoomSettings kept = LoadZoomSettings(store);
    Show(kept.ZoomPercent, kept.Fit);
}

bool TZoomSettingsPage::Store(TSettingsStore &store) const
{
    return StoreZoomSettings(store, {ZoomPercent(), Fit()});
}

void TZoomSettingsPage::Defaults()
{
    Show(SmallestZoomPercent, false);
}

int TZoomSettingsPage::ZoomPercent() const
{
    return cmbZoom->currentData().toInt();
}

bool TZoomSettingsPage::Fit() const
{
    return chkFit->isChecked();
}

void TZoomSettingsPage::Show(int zoomPercent, bool fit)
{
    const int percent = std::clamp(zoomPercent, SmallestZoomPercent, LargestZoomPercent)
                        / ZoomStepPercent * ZoomStepPercent;
    // A zoom beyond the list, chosen with the keys on a large screen, is offered at its end
    // while it is shown, so that OK without a change keeps it.
    while (cmbZoom->itemData(cmbZoom->count() - 1).toInt() > LargestListedZoomPercent)
        cmbZoom->removeItem(cmbZoom->count() - 1);
    if (percent > LargestListedZoomPercent)
        cmbZoom->addItem(QStringLiteral("%1 %").arg(percent), percent);
    cmbZoom->setCurrentIndex(std::max(cmbZoom->findData(percent), 0));
    chkFit->setChecked(fit);
    cmbZoom->setEnabled(!fit);
}

void TZoomSettingsPage::SetLargestZoom(int percent)
{
    m_largestPercent = percent;
    ShowLargestNote();
}

void TZoomSettingsPage::ShowLargestNote()
{
    const bool larger = m_largestPercent > 0 && !Fit() && ZoomPercent() > m_largestPercent;
    m_largestNote->setText(m_largestText.arg(m_largestPercent));
    m_largestNote->setVisible(larger);
}

} // namespace zorblet
