// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The menu panel of the main window with its controls as designed: the title, the buttons, the
// game's type and level, "against the computer", the flags and the help's mark. What a control
// does is bound by the window.

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zorblet {

class TImage;
class TRadioGroup;
enum TGameStage : std::uint8_t;
class TWallpaper;
class TWindowPictures;

struct TMainMenu
{
    TWallpaper *pnlMenu = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnHallOfFame = nullptr;
    QPushButton *btnSettings = nullptr;
    QPushButton *btnAbout = nullptr;
    QPushButton *btnOnePlayer = nullptr;
    QPushButton *btnTwoPlayers = nullptr;
    // Beside "Two players": the second glass is the computer's.
    QCheckBox *chkComputer = nullptr;
    QPushButton *btnContinueGame = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnLoad = nullptr;
    QPushButton *btnExit = nullptr;
    TRadioGroup *radType = nullptr;
    TRadioGroup *radLevel = nullptr;
    TImage *imgRus = nullptr;
    TImage *imgEnglish = nullptr;
    TImage *imgHelp = nullptr;
};

// Builds the menu panel in the window, with the designed names, Russian captions, fonts and
// tab order; the flags and the help's mark show the window's pictures.
TMainMenu BuildMainMenu(QWidget &window, const TWindowPictures &pictures);

// Continue and Save are greyed out while they have nothing to act on: Continue until a game
// has been started or loaded, Save also once that game is over.
void ShowGameStage(const TMainMenu &menu, TGameStage stage);

} // namespace zorblet
