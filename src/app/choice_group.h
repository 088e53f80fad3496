// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The groups that choose a game type or a level: two on the menu, two on the hall-of-fame
// screen, alike but for their place and their columns.

#include <QRect>

class QWidget;

namespace zorblet {

class TRadioGroup;

// What a group chooses.
enum class TChoice { GameType, GameLevel };

// A group of this kind under parent, by the name tests and translation find it under, with its
// designed captions in Russian until the language is applied.
TRadioGroup *MakeChoiceGroup(
    QWidget *parent, const char *name, QRect geometry, TChoice choice, int columns = 1);

} // namespace zorblet
