// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings page of how the glasses are drawn: the outline of where the falling figure
// would land, and the set of tiles.

#include "platform/core/settings.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/view_settings.h"

#include <string>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace zorblet {

inline const std::string ViewKeyPath = RegistryKeyPath + "\\View";

// The stored view; a value missing or out of range is its default on its own.
TViewSettings LoadViewSettings(TSettingsStore &store);
bool StoreViewSettings(TSettingsStore &store, const TViewSettings &view);

struct TViewPageTexts
{
    int Title = 0;
    int Ghost = 0;
    int Tiles = 0;
    int Standard = 0;
    int ColourBlind = 0;
};

class TViewPage : public TSettingsPage
{
public:
    explicit TViewPage(const TViewPageTexts &texts, QWidget *parent = nullptr);

    QString Title(const TTextSource &text) const override;
    void Translate(const TTextSource &text) override;
    void Load(TSettingsStore &store) override;
    bool Store(TSettingsStore &store) const override;
    void Defaults() override;

    // The values shown.
    TViewSettings Settings() const;
    void Show(const TViewSettings &view);

    QCheckBox *chkGhost = nullptr;
    QGroupBox *grpTiles = nullptr;
    QRadioButton *radTilesStandard = nullptr;
    QRadioButton *radTilesColourBlind = nullptr;

private:
    TViewPageTexts m_texts;
};

} // namespace zorblet
