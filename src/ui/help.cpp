// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/help.h"

#include "ui/design.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zorblet {

namespace {

// The names of the key table's rows, in its order.
constexpr std::array<const char *, TdlgHelp::CommandCount> CommandNames{"Left",
                                                                        "Right",
                                                                        "TurnCounterClockwise",
                                                                        "TurnClockwise",
                                                                        "Drop"};

// A text of the dialog; it gets its words when the window translates the dialog.
QLabel *MakeText(QWidget *parent, const QString &name, int tag)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("Tag", tag);
    return label;
}

QLabel *MakeText(QWidget *parent, const char *name, int tag)
{
    return MakeText(parent, QString::fromLatin1(name), tag);
}

void SetBold(QLabel *label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

TdlgHelp::TdlgHelp(const THelpTexts &texts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgHelp"));
    setProperty("Tag", texts.Caption);
    // Sizes and fonts are in pixels, whatever font the desktop uses.
    setFont(DesignFont(DesignFace, DialogTextPixels));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);

    lblHelpTitle = MakeText(this, "lblHelpTitle", texts.Title);
    lblHelpTitle->setFont(DesignFont("Times New Roman", 28));
    lblHelpTitle->setAlignment(Qt::AlignCenter);
    SetTextColour(lblHelpTitle, TitleColour);
    layout->addWidget(lblHelpTitle);

    // The key table: a row for each command, a column for each player.
    auto *table = new QGridLayout;
    table->setHorizontalSpacing(18);
    table->setVerticalSpacing(5);
    lblHelpCommand = MakeText(this, "lblHelpCommand", texts.Command);
    lblHelpPlayer1 = MakeText(this, "lblHelpPlayer1", texts.Player1);
    lblHelpPlayer2 = MakeText(this, "lblHelpPlayer2", texts.Player2);
    for (QLabel *heading : {lblHelpCommand, lblHelpPlayer1, lblHelpPlayer2})
        SetBold(heading);
    table->addWidget(lblHelpCommand, 0, 0);
    table->addWidget(lblHelpPlayer1, 0, 1);
    table->addWidget(lblHelpPlayer2, 0, 2);
    for (int i = 0; i < CommandCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const QString name = QStringLiteral("lblHelp") + QString::fromLatin1(CommandNames[index]);
        lblHelpCommands[index] = MakeText(this, name, texts.FirstCommand + i);
        lblHelpKeys1[index] = MakeText(this, name + '1', texts.FirstKeys1 + i);
        lblHelpKeys2[index] = MakeText(this, name + '2', texts.FirstKeys2 + i);
        table->addWidget(lblHelpCommands[index], i + 1, 0);
        table->addWidget(lblHelpKeys1[index], i + 1, 1);
        table->addWidget(lblHelpKeys2[index], i + 1, 2);
    }
    table->setColumnStretch(1, 1);
    layout->addLayout(table);
    lblHelpKeypad = MakeText(this, "lblHelpKeypad", texts.Keypad);
    layout->addWidget(lblHelpKeypad);

    // The keys of both players, then the game types in a sentence each.
    layout->addSpacing(4);
    lblHelpPause = MakeText(this, "lblHelpPause", texts.Pause);
    lblHelpMute = MakeText(this, "lblHelpMute", texts.Mute);
    lblHelpMenu = MakeText(this, "lblHelpMenu", texts.Menu);
    lblHelpHelp = MakeText(this, "lblHelpHelp", texts.Help);
    lblHelpSettings = MakeText(this, "lblHelpSettings", texts.Settings);
    lblHelpWindow = MakeText(this, "lblHelpWindow", texts.Window);
    for (QLabel *key :
         {lblHelpPause, lblHelpMute, lblHelpMenu, lblHelpHelp, lblHelpSettings, lblHelpWindow})
        layout->addWidget(key);
    // A new game, and where the game-over picture leads.
    lblHelpNewGame = MakeText(this, "lblHelpNewGame", texts.NewGame);
    lblHelpGameOver = MakeText(this, "lblHelpGameOver", texts.GameOver);
    lblHelpGameOver->setWordWrap(true);
    layout->addWidget(lblHelpNewGame);
    layout->addWidget(lblHelpGameOver);
    layout->addSpacing(4);
    lblHelpGameTypes = MakeText(this, "lblHelpGameTypes", texts.GameTypes);
    SetBold(lblHelpGameTypes);
    lblHelpClassic = MakeText(this, "lblHelpClassic", texts.Classic);
    lblHelpModern = MakeText(this, "lblHelpModern", texts.Modern);
    for (QLabel *line : {lblHelpGameTypes, lblHelpClassic, lblHelpModern})
        layout->addWidget(line);
    for (QLabel *sentence : {lblHelpKeypad, lblHelpWindow, lblHelpClassic, lblHelpModern})
        sentence->setWordWrap(true);

    btnCloseHelp = new QPushButton(this);
    btnCloseHelp->setObjectName(QStringLiteral("btnCloseHelp"));
    btnCloseHelp->setProperty("Tag", texts.Close);
    btnCloseHelp->setDefault(true);
    btnCloseHelp->setMinimumWidth(90);
    layout->addSpacing(4);
    layout->addWidget(btnCloseHelp, 0, Qt::AlignRight);
    connect(btnCloseHelp, &QPushButton::clicked, this, &QDialog::accept);
    // F1 opened the help and closes it again, like Escape; a key held down does not close it.
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_Escape}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, btnCloseHelp, &QPushButton::click);
    }
    // As large as the texts of the language need; the sentences wrap to the table's width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zorblet
