// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings dialog's page of the window's size: the zoom the game is drawn at, or fit mode,
// which draws it as large as the window holds. The window applies the values when the dialog
// is accepted; the keys change the same values while playing.

#include "ui/settings/settings_page.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace zorblet {

// The text numbers the page shows.
struct TZoomPageTexts
{
    int Title = 0;
    int Caption = 0;
    int Fit = 0;
    int FullScreenNote = 0;
    // That the zoom chosen is larger than the screen holds, with the largest it holds for %1.
    int LargestNote = 0;
};

class TZoomSettingsPage : public TSettingsPage
{
public:
    explicit TZoomSettingsPage(const TZoomPageTexts &texts, QWidget *parent = nullptr);

    QString Title(const TTextSource &text) const override;
    void Translate(const TTextSource &text) override;
    void Load(TSettingsStore &store) override;
    bool Store(TSettingsStore &store) const override;
    void Defaults() override;

    // The values shown.
    int ZoomPercent() const;
    bool Fit() const;
    void Show(int zoomPercent, bool fit);
    // The largest zoom the window's screen holds: a larger one chosen is said to be drawn at
    // that.
    void SetLargestZoom(int percent);

    QComboBox *cmbZoom = nullptr;
    QCheckBox *chkFit = nullptr;

private:
    TZoomPageTexts m_texts;
    QLabel *m_zoomCaption = nullptr;
    QLabel *m_fullScreenNote = nullptr;
    QLabel *m_largestNote = nullptr;
    QString m_largestText;
    int m_largestPercent = 0;

    void ShowLargestNote();
};

} // namespace zorblet
