// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The help for a new player: which keys steer which glass, the keys of both players (pause,
// sound, menu, this help, the settings, full screen and the zoom), and how the two game types differ. The window that opens the dialog gives
// every text its number in the string table (its "Tag") and then the current language. The
// Close button, Escape and F1 all end it.

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace zorblet {

// The text numbers of the dialog's controls.
struct THelpTexts
{
    int Caption = 0;
    int Title = 0;
    int Command = 0;
    int Player1 = 0;
    int Player2 = 0;
    // Each of these starts a run of numbers, one per command of the key table in its order:
    // the commands' names, player 1's keys and player 2's keys for them.
    int FirstCommand = 0;
    int FirstKeys1 = 0;
    int FirstKeys2 = 0;
    int Keypad = 0;
    int Pause = 0;
    int Mute = 0;
    int Menu = 0;
    int Help = 0;
    int Settings = 0;
    int Window = 0;
    int NewGame = 0;
    int GameOver = 0;
    int GameTypes = 0;
    int Classic = 0;
    int Modern = 0;
    int Close = 0;
};

class TdlgHelp : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgHelp(const THelpTexts &texts, QWidget *parent = nullptr);

    // The commands of the key table, in its order: move left, move right, turn
    // counter-clockwise, turn clockwise, drop.
    static constexpr int CommandCount = 5;

    // Controls, by the names tests and translation find them under.
    QLabel *lblHelpTitle = nullptr;
    QLabel *lblHelpCommand = nullptr;
    QLabel *lblHelpPlayer1 = nullptr;
    QLabel *lblHelpPlayer2 = nullptr;
    // Per command: its name, player 1's keys and player 2's keys.
    std::array<QLabel *, CommandCount> lblHelpCommands{};
    std::array<QLabel *, CommandCount> lblHelpKeys1{};
    std::array<QLabel *, CommandCount> lblHelpKeys2{};
    QLabel *lblHelpKeypad = nullptr;
    QLabel *lblHelpPause = nullptr;
    QLabel *lblHelpMute = nullptr;
    QLabel *lblHelpMenu = nullptr;
    QLabel *lblHelpHelp = nullptr;
    QLabel *lblHelpSettings = nullptr;
    QLabel *lblHelpWindow = nullptr;
    QLabel *lblHelpNewGame = nullptr;
    QLabel *lblHelpGameOver = nullptr;
    QLabel *lblHelpGameTypes = nullptr;
    QLabel *lblHelpClassic = nullptr;
    QLabel *lblHelpModern = nullptr;
    QPushButton *btnCloseHelp = nullptr;
};

} // namespace zorblet
