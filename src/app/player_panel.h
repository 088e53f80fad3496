// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One player's panel in the main window: the glass and the next figure in their bevels, the
// captions and the counters under them, and the drawn glass that paints into it. The pause and
// game-over pictures lie inside the glass, where they hide none of the counters, and above it
// a game for two says whose glass it is.

#include <QString>

#include <memory>

class QLabel;
class QWidget;

namespace zorblet {

class TCounterLabel;
class TGlass;
class TImage;
class TPaintBox;
class TWallpaper;

// One player: the glass and the controls of the player's panel.
struct TPlayer
{
    QString Name;
    std::unique_ptr<TGlass> Glass;
    TWallpaper *Panel = nullptr;
    // The game-over picture with a line under it for how a match ended, and the pause
    // picture with its hint; both are clear around their pictures.
    QWidget *GameOverPanel = nullptr;
    TImage *GameOverImage = nullptr;
    QLabel *ResultLabel = nullptr;
    QWidget *PausePanel = nullptr;
    TImage *PauseImage = nullptr;
    QLabel *PauseHint = nullptr;
    // Whose glass it is.
    QLabel *OwnerLabel = nullptr;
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
    // Whose glass it is, and how the match ended for it; an empty text hides its line.
    void ShowOwner(const QString &owner) const;
    void ShowResult(const QString &result) const;
};

// Builds the panel of player index (0 or 1) in the window, hidden, with the designed names
// (pnlPlayer1, pbxDrawing1, lblScore1, ...; the first player's pause picture is pnlPause, the
// second's pnlPause2), and gives the player its controls.
void BuildPlayerPanel(QWidget &window, int index, TPlayer &player);

} // namespace zorblet
