// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One player's panel in the main window: the glass and the next figure in their bevels, the
// captions and the counters under them, and the drawn glass that paints into it.

#include <QString>

#include <memory>

class QWidget;

namespace zorblet {

class TCounterLabel;
class TGlass;
class TPaintBox;
class TWallpaper;

// One player: the glass and the controls of the player's panel.
struct TPlayer
{
    QString Name;
    std::unique_ptr<TGlass> Glass;
    TWallpaper *Panel = nullptr;
    TWallpaper *GameOverPanel = nullptr;
    TPaintBox *GlassBox = nullptr;
    TPaintBox *NextBox = nullptr;
    TCounterLabel *ScoreLabel = nullptr;
    TCounterLabel *LinesLabel = nullptr;
    TCounterLabel *FigsLabel = nullptr;
    TCounterLabel *DelayLabel = nullptr;
    TCounterLabel *TimeLabel = nullptr;

    // The counters of the panel.
    void ShowCounters(int score, int lines, int figures) const;
    void ShowTime(int seconds) const;
    void ShowDelay(int delay) const;
};

// Builds the panel of player index (0 or 1) in the window, hidden, with the designed names
// (pnlPlayer1, pbxDrawing1, lblScore1, ...), and gives the player its controls.
void BuildPlayerPanel(QWidget &window, int index, TPlayer &player);

} // namespace zorblet
