// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sound page of the settings: the volume of the effects and a box that mutes them all.

#include "ui/settings/settings_page.h"
#include "ui/settings/sound_settings.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace zorblet {

// The text numbers the page shows.
struct TSoundPageTexts
{
    int Title = 0;
    int Volume = 0;
    int Mute = 0;
};

class TSoundPage : public TSettingsPage
{
public:
    explicit TSoundPage(const TSoundPageTexts &texts, QWidget *parent = nullptr);

    QString Title(const TTextSource &text) const override;
    void Translate(const TTextSource &text) override;
    void Load(TSettingsStore &store) override;
    bool Store(TSettingsStore &store) const override;
    void Defaults() override;
    // The volume and mute shown, which apply when the dialog is accepted, stored or not.
    TSoundSettings Settings() const;
    void Show(int volume, bool muted);

    // Controls, by the names tests find them under.
    QLabel *lblVolume = nullptr;
    QSlider *trkVolume = nullptr;
    QLabel *lblVolumeValue = nullptr;
    QCheckBox *chkMute = nullptr;

private:
    TSoundPageTexts m_texts;
};

} // namespace zorblet
