// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings page of the gamepads: which pad steers which player. Each player gets the first
// pad connected, the second one or none; two players cannot share one pad. The choices are
// radio buttons, so that a pad can make them too.

#include "platform/core/pad_assignment.h"
#include "ui/settings/settings_page.h"

class QLabel;

namespace zorblet {

class TRadioGroup;

class TGamepadPage : public TSettingsPage
{
public:
    explicit TGamepadPage(QWidget *parent = nullptr);

    QString Title(const TTextSource &text) const override;
    void Translate(const TTextSource &text) override;
    void Load(TSettingsStore &store) override;
    bool Store(TSettingsStore &store) const override;
    void Defaults() override;
    QString Problem(const TTextSource &text) const override;

    // The assignment the page shows.
    TPadAssignment Assignment() const;
    void SetAssignment(const TPadAssignment &assignment);

    // Controls, by the names tests find them under.
    TRadioGroup *radPlayer1Pad = nullptr;
    TRadioGroup *radPlayer2Pad = nullptr;
    QLabel *lblPadNote = nullptr;
};

} // namespace zorblet
