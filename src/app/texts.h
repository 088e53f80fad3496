// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Numbers of the texts the main window composes messages from; the text of number n in the
// current language is string LanguageBase + n of the string table.

#include <QString>

#include <cstdint>

namespace zorblet {

enum TTextNumber : int {
    txtProductName = 1,
    txtLanguageName = 3,
    // The ten places of the hall of fame as the language counts them, separated by "|".
    txtPlaces = 19,
    txtClearTable = 58,
    // The players' display names: of a one-player game, then of the two of a two-player game.
    txtPlayer = 70,
    txtRightPlayer = 71,
    txtLeftPlayer = 72,
    // A game whose glass could not be set up.
    txtCannotSetUp = 80,
    txtError = 81,
    // Saved games: the messages after saving and loading, the dialogs' filters and titles and
    // the refusal of a newer version.
    txtGameSaved = 85,
    txtSaveFilter = 86,
    txtSaveTitle = 87,
    txtNewerVersion = 90,
    txtNewerVersionEnd = 91,
    txtLoadError = 92,
    txtGameLoaded = 95,
    txtLoadFilter = 96,
    txtLoadTitle = 97,
    txtHallOfFameNotSaved = 110,
    txtHallOfFameDamaged = 111,
    txtHallOfFameDamagedNoCopy = 112,
    txtGameNotSaved = 113,
    txtGameDamaged = 114,
    txtNameNotInCodePage = 115,
    txtHallOfFameUnreadable = 120,
    txtHallOfFameNotRegular = 121,
    txtHallOfFameResultsNotWritten = 123,
    txtHallOfFameLeftAlone = 124,
    txtHallOfFameWrittenLater = 125,
    // The game kept when the window closed, and the file it is kept in.
    txtKeptGameNote = 130,
    txtKeptGameSetAside = 131,
    txtKeptGameNotSaved = 132,
    // After 132 while the window is still up: the game may be saved in another file instead.
    txtSaveElsewhere = 350,
    // The kept game is another running copy's: this one leaves it alone.
    txtKeptGameElsewhere = 289,
    txtGameNotLoaded = 133,
    // Why a file could not be read or written.
    txtProblemUnknown = 134,
    txtProblemCannotOpen = 135,
    txtProblemCannotCreate = 136,
    txtProblemNotRegularFile = 137,
    txtProblemCannotRead = 138,
    txtProblemCutShort = 139,
    txtProblemImpossibleValue = 140,
    txtProblemTooLarge = 141,
    txtProblemNotAllWritten = 142,
    txtProblemCannotReplace = 143,
    // What the system said about it.
    txtSystemNoSpace = 146,
    txtSystemQuota = 147,
    txtSystemAccess = 148,
    txtSystemNotPermitted = 149,
    txtSystemReadOnly = 150,
    txtSystemNoSuchFile = 151,
    txtSystemIsFolder = 152,
    txtSystemInputOutput = 153,
    txtSystemOther = 154,
    txtProblemInUse = 155,
    txtSystemLinkLoop = 156,
    txtSystemNameTooLong = 157,
    txtSystemNotFolder = 158,
    txtSystemOtherDisk = 159,
    txtNameEmpty = 160,
    txtClose = 59,
    // The help: its caption and title, the key table's headings, then its rows (the command,
    // player 1's keys, player 2's keys), the notes under it, the pause hint and the help's hint.
    txtHelpCaption = 170,
    txtHelpTitle = 171,
    txtHelpCommand = 172,
    txtHelpPlayer1 = 173,
    txtHelpPlayer2 = 174,
    txtHelpLeft = 175,
    txtHelpRight = 176,
    txtHelpTurnCounterClockwise = 177,
    txtHelpTurnClockwise = 178,
    txtHelpDrop = 179,
    txtHelpLeftKeys1 = 180,
    txtHelpRightKeys1 = 181,
    txtHelpTurnCounterClockwiseKeys1 = 182,
    txtHelpTurnClockwiseKeys1 = 183,
    txtHelpDropKeys1 = 184,
    txtHelpLeftKeys2 = 185,
    txtHelpRightKeys2 = 186,
    txtHelpTurnCounterClockwiseKeys2 = 187,
    txtHelpTurnClockwiseKeys2 = 188,
    txtHelpDropKeys2 = 189,
    txtHelpKeypad = 190,
    txtHelpPause = 191,
    txtHelpMenu = 192,
    txtHelpHelp = 193,
    txtHelpClassic = 194,
    txtHelpModern = 195,
    txtHelpHint = 196,
    txtPauseHint = 197,
    txtHelpGameTypes = 198,
    // The settings dialog and its pages (the commands' names are the help's).
    txtSettings = 200,
    txtSettingsOk = 201,
    txtSettingsCancel = 202,
    txtSettingsDefaults = 203,
    txtSettingsNotStored = 204,
    txtSettingsCannotKeep = 205,
    txtKeysTitle = 206,
    txtKeysPlayer1 = 207,
    txtKeysPlayer2 = 208,
    txtKeysFirstDelay = 209,
    txtKeysRepeatPeriod = 210,
    txtKeysHint = 211,
    txtKeysWaiting = 212,
    txtKeySpace = 213,
    txtKeyReserved = 214,
    txtKeyRefused = 215,
    txtKeyInUse = 216,
    txtKeyUnknown = 217,
    txtKeyMissing = 218,
    txtViewTitle = 219,
    txtViewGhost = 220,
    txtViewTiles = 221,
    txtViewStandard = 222,
    txtViewColourBlind = 223,
    // Sound: the note while muted, the settings page and the line of the help.
    txtSoundOff = 240,
    txtSoundPage = 241,
    txtSoundVolume = 242,
    txtSoundMute = 243,
    txtHelpMute = 244,
    txtHelpSettings = 290,
    txtHelpWindow = 291,
    // Said on the standard error before any window: %1 is the value of WAYLAND_DISPLAY.
    txtNoWaylandPlugin = 292,
    // The computer player: the menu's choice of a game against it and its hint, its name on
    // its glass, and its settings page (ui/computer_page.cpp uses these numbers).
    txtAgainstComputer = 255,
    txtAgainstComputerHint = 256,
    txtComputerName = 257,
    txtComputerPageTitle = 258,
    txtComputerSkill = 259,
    txtComputerEasy = 260,
    txtComputerNormal = 261,
    txtComputerHard = 262,
    txtComputerNote = 263,
    // The settings page of the window's zoom.
    txtZoomPageTitle = 285,
    txtZoomCaption = 286,
    txtZoomFit = 287,
    txtZoomFullScreenNote = 288,
    // A zoom chosen in the settings larger than the screen holds (the largest it holds for %1).
    txtZoomLargest = 400,
    // The file of the settings: not a regular file, or unreadable, at start (the path
    // follows), and then the defaults apply; or a write that failed (the path and the reason
    // follow), and then the settings apply for this run.
    txtSettingsFileNotRegular = 300,
    txtSettingsFileUnreadable = 301,
    txtSettingsFileNotWritten = 302,
    txtSettingsFileLeftAlone = 303,
    txtSettingsFileWrittenLater = 304,
    // A player's gamepad was disconnected during a game (the player's name goes in for %1).
    txtPadLost = 270,
    // What escaped a handler: the words before the error's own.
    txtUnexpectedError = 330,
    // Whose glass it is, over each glass of a game for two (the computer's glass says
    // txtComputerName); under the game-over picture, how a match against the computer ended.
    txtFirstPlayerGlass = 450,
    txtSecondPlayerGlass = 451,
    txtYourGlass = 452,
    txtWinner = 453,
    txtDraw = 454,
    // The names of the arrow keys, left, right, up and down, on the keys page and in the help.
    txtKeyLeftArrow = 420,
    txtKeyRightArrow = 421,
    txtKeyUpArrow = 422,
    txtKeyDownArrow = 423,
    // A file to load that is no saved game of this program (its name follows).
    txtNotASavedGame = 480,
    // Ctrl+N: the question before a game in progress ends, and the help's lines on it and on
    // the game-over picture.
    txtNewGameQuestion = 481,
    txtHelpNewGame = 482,
    txtHelpGameOver = 483,
    // Under the name box: how the hall of fame will keep a name it cannot hold as typed (%1).
    txtKeptName = 525,
};

// A playing time as minutes and seconds, the minutes as many as there are: 75 seconds are
// "1:15", 4500 are "75:00". A negative time (only a damaged hall of fame holds one) keeps its
// sign in front.
inline QString PlayingTime(std::int32_t seconds)
{
    const long long magnitude = seconds < 0 ? -static_cast<long long>(seconds) : seconds;
    return QString::asprintf("%s%lld:%02lld",
                             seconds < 0 ? "-" : "",
                             magnitude / 60,
                             magnitude % 60);
}

} // namespace zorblet
