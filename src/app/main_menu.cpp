// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/main_menu.h"

#include "app/choice_group.h"
#include "app/texts.h"
#include "app/window_pictures.h"
#include "model/play_session.h"
#include "ui/Wall.h"
#include "ui/design.h"
#include "ui/image.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zorblet {

// Creates the menu's controls inside one panel and hands them back as a struct of plain pointers,
// which frees nothing itself. The panel comes first because it is the parent of the rest, so their
// coordinates count from its corner. The push buttons come from a table, the other controls are
// made one by one, and the tab order is set last, when the controls it links exist. ShowGameStage
// later works on the filled struct and dereferences its button pointers without a check, so it
// must run after BuildMainMenu.
TMainMenu BuildMainMenu(QWidget &window, const TWindowPictures &pictures)
{
    TMainMenu menu;
    menu.pnlMenu = MakeControl<TWallpaper>(&window, "pnlMenu", QRect(0, 0, 385, 401));
    TWallpaper *panel = menu.pnlMenu;
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(3);

    menu.Label1 = MakeControl<QLabel>(panel, "Label1", QRect(8, 44, 369, 73), 20);
    menu.Label1->setText(QStringLiteral("Меню"));
    menu.Label1->setAlignment(Qt::AlignCenter);
    menu.Label1->setFont(DesignFont("Times New Roman", 64));
    SetTextColour(menu.Label1, TitleColour);

    // The two small buttons at the top, then the column of big ones.
    const QFont small = window.font();
    const QFont big = DesignFont("Times New Roman", 27);
    // One row for each push button. Button is a pointer to a member of TMainMenu, so the loop
    // below can store each new button in its own field. Font points to one of the two local fonts
    // above, so a row must not outlive this function.
    struct TMenuButton
    {
        QPushButton *TMainMenu::*Button;
        const char *Name;
        QRect Geometry;
        int Tag;
        const char *Text;
        const QFont *Font;
    };
    // The big buttons are 37 high and start 41 or 42 apart: the first ends at 136 + 37 = 173 and
    // the next starts at 178.
    const TMenuButton buttons[] = {
        {&TMainMenu::btnHallOfFame,
         "btnHallOfFame",
         {16, 16, 113, 25},
         27,
         "Таблица игроков",
         &small},
        {&TMainMenu::btnSettings, "btnSettings", {148, 16, 113, 25}, 200, "Настройки", &small},
        {&TMainMenu::btnAbout, "btnAbout", {280, 16, 91, 25}, 28, "О программе...", &small},
        {&TMainMenu::btnOnePlayer, "btnOnePlayer", {15, 136, 219, 37}, 21, "Один игрок", &big},
        {&TMainMenu::btnTwoPlayers, "btnTwoPlayers", {15, 178, 219, 37}, 22, "Два игрока", &big},
        {&TMainMenu::btnContinueGame,
         "btnContinueGame",
         {15, 219, 219, 37},
         23,
         "Продолжить игру",
         &big},
        {&TMainMenu::btnSave, "btnSave", {15, 261, 219, 37}, 24, "Сохранить", &big},
        {&TMainMenu::btnLoad, "btnLoad", {15, 302, 219, 37}, 25, "Прочитать", &big},
        {&TMainMenu::btnExit, "btnExit", {15, 344, 219, 37}, 26, "Выход", &big},
    };
    for (const TMenuButton &b : buttons) {
        // The captions are Cyrillic in narrow strings, so they must be decoded as UTF-8.
        QPushButton *button = MakeButton(panel, b.Name, b.Geometry, b.Tag, QString::fromUtf8(b.Text));
        button->setFont(*b.Font);
        menu.*b.Button = button;
    }

    // Between the two choice groups, level with "Two players", whose game it changes, and no
    // wider than they are: a caption too long for it is drawn a little smaller.
    menu.chkComputer = MakeControl<QCheckBox>(panel,
                                              "chkComputer",
                                              QRect(248, 203, 121, 19),
                                              txtAgainstComputer);
    menu.chkComputer->setText(QStringLiteral("Против компьютера"));

    // This group ends at 136 + 65 = 201 and the next starts at 224. The checkbox, from 203 to 222,
    // has two pixels free on either side, so a taller group would run into it.
    menu.radType = MakeChoiceGroup(panel, "radType", QRect(248, 136, 121, 65), TChoice::GameType);
    menu.radLevel = MakeChoiceGroup(panel,
                                    "radLevel",
                                    QRect(248, 224, 121, 89),
                                    TChoice::GameLevel);

    menu.imgRus = MakeControl<TImage>(panel, "imgRus", QRect(336, 336, 32, 20), 1);
    menu.imgEnglish = MakeControl<TImage>(panel, "imgEnglish", QRect(336, 360, 32, 20), 2);
    menu.imgRus->SetPicture(pictures.RussianFlag());
    menu.imgEnglish->SetPicture(pictures.EnglishFlag());
    menu.imgRus->setToolTip(QStringLiteral("Русский язык"));
    menu.imgEnglish->setToolTip(QStringLiteral("Switch to English"));
    // The help beside the flags, in their look; its hint follows the language.
    menu.imgHelp = MakeControl<TImage>(panel, "imgHelp", QRect(296, 348, 32, 20), txtHelpHint);
    // Its middle, 348 + 10 = 358, is also the middle of the two flags, which span 336 to 380.
    menu.imgHelp->SetPicture(pictures.HelpMark());
    for (TImage *image : {menu.imgRus, menu.imgEnglish, menu.imgHelp}) {
        image->setCursor(Qt::PointingHandCursor);
        image->SetStretch(true);
    }

    // Each call puts its second control right after its first, so these calls depend on their
    // order.
    QWidget::setTabOrder(menu.btnOnePlayer, menu.btnTwoPlayers);
    QWidget::setTabOrder(menu.btnTwoPlayers, menu.btnContinueGame);
    QWidget::setTabOrder(menu.btnContinueGame, menu.btnSave);
    QWidget::setTabOrder(menu.btnSave, menu.btnLoad);
    QWidget::setTabOrder(menu.btnLoad, menu.btnExit);
    QWidget::setTabOrder(menu.btnExit, menu.radType);
    QWidget::setTabOrder(menu.radType, menu.radLevel);
    QWidget::setTabOrder(menu.radLevel, menu.btnHallOfFame);
    // Made after the chain above, this call slips the checkbox between "Two players" and
    // "Continue", without breaking the rest of the chain.
    QWidget::setTabOrder(menu.btnTwoPlayers, menu.chkComputer);
    QWidget::setTabOrder(menu.btnHallOfFame, menu.btnSettings);
    QWidget::setTabOrder(menu.btnSettings, menu.btnAbout);
    return menu;
}

void ShowGameStage(const TMainMenu &menu, TGameStage stage)
{
    // Both buttons are set from the stage alone, whatever their state was before.
    menu.btnContinueGame->setEnabled(stage != gmNone);
    menu.btnSave->setEnabled(stage == gmActive);
}

} // namespace zorblet
