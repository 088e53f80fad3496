// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Asking a player whose result made a table for the name to keep there: the congratulation in
// the interface's language, the player's display name proposed, and the name typed given back
// as the hall-of-fame file keeps it.

#include "platform/qt/key_barrier.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QWidget;

namespace zorblet {

class TdlgEnterName;
class TLanguageControl;

class TNameQuestion
{
public:
    // The dialog is made under parent the first time a name is asked for: many runs never ask.
    TNameQuestion(QWidget &parent, const TLanguageControl &language);
    ~TNameQuestion();

    // The name for a result at this place (1 is the first): the name typed without blanks at
    // either end, in Windows-1251, or nothing when the player cancelled. A program that is
    // ending asks nobody and keeps the proposed name.
    std::optional<std::string> Ask(const QString &proposedName, int place);

    // Runs the dialog and gives how it ended (QDialog::Accepted or not); when empty, the
    // dialog runs modally.
    std::function<int(TdlgEnterName &dialog)> RunDialog;
    // Before the dialog opens: the keys stop steering the game, as the name is typed.
    std::function<void()> OnAsking;
    // The physical keys down as the dialog opens: they type nothing until released.
    std::function<TPhysicalKeys()> KeysDown;
    // The game's keys, by virtual-key code: tapped on as the dialog opens, they type nothing.
    std::function<std::set<int>()> GameKeys;
    // After the dialog closed: the keys still down belong to it, not to the window behind.
    std::function<void()> OnAnswered;

private:
    QWidget &m_parent;
    const TLanguageControl &m_language;
    std::unique_ptr<TdlgEnterName> m_dialog;
};

} // namespace zorblet
