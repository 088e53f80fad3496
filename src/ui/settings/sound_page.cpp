// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/sound_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace zorblet {

// Shows the volume as a slider with its percentage beside it, and a mute box that disables the
// slider. Load() and Defaults() both go through Show(), and Store() writes what Settings() reads
// back, so the controls themselves hold the page's values. The page never calls Changed() and
// keeps the base Problem(), which is always empty.
TSoundPage::TSoundPage(const TSoundPageTexts &texts, QWidget *parent)
    : TSettingsPage(parent)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("pgSound"));
    lblVolume = new QLabel(this);
    lblVolume->setObjectName(QStringLiteral("lblVolume"));
    trkVolume = new QSlider(Qt::Horizontal, this);
    trkVolume->setObjectName(QStringLiteral("trkVolume"));
    // Needed before any value is set: a Qt slider's own range ends at 99, which would cut a volume
    // of 100 short.
    trkVolume->setRange(MinVolume, MaxVolume);
    trkVolume->setSingleStep(5);
    trkVolume->setPageStep(10);
    lblVolume->setBuddy(trkVolume);
    lblVolumeValue = new QLabel(this);
    lblVolumeValue->setObjectName(QStringLiteral("lblVolumeValue"));
    // As wide as the loudest value, so that the slider keeps its length.
    lblVolumeValue->setMinimumWidth(
        lblVolumeValue->fontMetrics().horizontalAdvance(QStringLiteral("%1 %").arg(MaxVolume)));
    chkMute = new QCheckBox(this);
    chkMute->setObjectName(QStringLiteral("chkMute"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblVolume, 0, 0);
    layout->addWidget(trkVolume, 0, 1);
    layout->addWidget(lblVolumeValue, 0, 2);
    layout->addWidget(chkMute, 1, 0, 1, 3);
    // The empty third row takes the spare height, which keeps the controls together at the top.
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);

    QObject::connect(trkVolume, &QSlider::valueChanged, this, [this](int volume) {
        lblVolumeValue->setText(QStringLiteral("%1 %").arg(volume));
    });
    // A muted game has no volume to set.
    QObject::connect(chkMute, &QCheckBox::toggled, trkVolume, &QWidget::setDisabled);
    Defaults();
}

QString TSoundPage::Title(const TTextSource &text) const
{
    return text(m_texts.Title);
}

void TSoundPage::Translate(const TTextSource &text)
{
    lblVolume->setText(text(m_texts.Volume));
    chkMute->setText(text(m_texts.Mute));
}

void TSoundPage::Load(TSettingsStore &store)
{
    const TSoundSettings settings = LoadSoundSettings(store);
    Show(settings.Volume, settings.Muted);
}

bool TSoundPage::Store(TSettingsStore &store) const
{
    return StoreSoundSettings(store, Settings());
}

TSoundSettings TSoundPage::Settings() const
{
    // A disabled slider keeps its value, so a volume of 30 survives muting and is stored along
    // with it.
    return {trkVolume->value(), chkMute->isChecked()};
}

void TSoundPage::Defaults()
{
    // A fresh TSoundSettings carries the defaults, 80 and not muted, the same ones
    // LoadSoundSettings() falls back on.
    const TSoundSettings defaults;
    Show(defaults.Volume, defaults.Muted);
}

void TSoundPage::Show(int volume, bool muted)
{
    // The slider holds the value within its range, 150 becoming 100, so the label below reads the
    // slider and not the argument.
    trkVolume->setValue(volume);
    // The label follows the slider's changes only: the first value is shown here.
    lblVolumeValue->setText(QStringLiteral("%1 %").arg(trkVolume->value()));
    chkMute->setChecked(muted);
    // toggled() comes only when the box changes, so the slider is set here too.
    trkVolume->setDisabled(muted);
}

} // namespace zorblet
