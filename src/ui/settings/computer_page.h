// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings page of the computer player: how well it plays, from the next game against it;
// and whether both players of a game for two, the computer too, get the same figures.

#include "ui/settings/settings_page.h"

class QCheckBox;
class QLabel;

namespace zorblet {

class TRadioGroup;

class TComputerPage : public TSettingsPage
{
public:
    explicit TComputerPage(QWidget *parent = nullptr);

    QString Title(const TTextSource &text) const override;
    void Translate(const TTextSource &text) override;
    void Load(TSettingsStore &store) override;
    bool Store(TSettingsStore &store) const override;
    void Defaults() override;

    // The skill chosen: easy, normal, hard.
    TRadioGroup *radComputerSkill = nullptr;
    QLabel *lblComputerNote = nullptr;
    QCheckBox *chkSameFigures = nullptr;
};

} // namespace zorblet
