// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/choice_group.h"

#include "ui/design.h"
#include "ui/radio_group.h"

namespace zorblet {

// Builds a titled radio group for either the game type or the level; one flag taken from choice
// settles its tag, title and items together, so they always match.
TRadioGroup *MakeChoiceGroup(
    QWidget *parent, const char *name, QRect geometry, TChoice choice, int columns)
{
    // Any value but GameType gets the level captions, so a third TChoice would need a branch here.
    const bool type = choice == TChoice::GameType;
    auto *group = MakeControl<TRadioGroup>(parent, name, geometry, type ? 30 : 40);
    group->setTitle(type ? QStringLiteral(" &Тип игры ") : QStringLiteral(" &Уровень сложности "));
    group->SetColumns(columns);
    if (type) {
        group->SetItems({QStringLiteral("&Классический"), QStringLiteral("&Современный")});
    } else {
        group->SetItems(
            {QStringLiteral("&Легкий"), QStringLiteral("&Нормальный"), QStringLiteral("&Сложный")});
    }
    return group;
}

} // namespace zorblet
