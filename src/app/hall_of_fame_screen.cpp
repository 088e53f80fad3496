// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/hall_of_fame_screen.h"

#include "app/choice_group.h"
#include "app/language_control.h"
#include "app/texts.h"
#include "model/play_session.h"
#include "platform/core/cp1251.h"
#include "platform/core/message.h"
#include "ui/design.h"
#include "ui/radio_group.h"
#include "ui/svg_picture.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

#include <array>

namespace zorblet {

namespace {

// Lists one table of results at a time in a panel, with two radio groups choosing the game type
// and level and a context menu clearing the table shown. Build makes the controls on first use, so
// ShowTopList and Show call it before touching them. ShowTopList fills the list from the session's
// top lists, and a click in either group comes back to it through ShowChosenTable. The button, the
// keys and Close all end in the close button's handler, which hides the panel and then informs the
// owner and the session.
constexpr int HandSize = 16;

// The order is shared with the header labels and the widths in Build, so a new column has to go
// into all three. Columns from colFigures on are centred; the count stays last.
enum THighScoreColumn : int {
    colPlace,
    colName,
    colFigures,
    colLines,
    colTime,
    colScore,
    HighScoreColumnCount
};

// Guards the indexing of the session's top lists: a negative index, or one equal to its count, is
// refused.
bool ValidTable(int gameType, int gameLevel)
{
    return gameType >= 0 && gameType < GameTypeCount && gameLevel >= 0
           && gameLevel < GameLevelCount;
}

// Names are kept as the file keeps them, in Windows-1251.
QString ShownName(const std::string &stored)
{
    // The conversion goes through UTF-8 because that is what fromStdString expects.
    return QString::fromStdString(Cp1251ToUtf8(stored));
}

// The hand marking the latest results, and an empty picture of the same size for the others,
// so that every place number starts at the same column.
QIcon HandIcon(const TSvgPicture &hand, qreal devicePixelRatio)
{
    // The icon holds the plain size, and on a scaled screen a second pixmap as well, from which Qt
    // picks the one that suits the screen.
    QIcon icon(hand.Pixmap(1.0));
    if (devicePixelRatio != 1.0)
        icon.addPixmap(hand.Pixmap(devicePixelRatio));
    return icon;
}

QIcon BlankIcon()
{
    QPixmap blank(HandSize, HandSize);
    // A new QPixmap has undefined contents, so it must be filled before it can pass for an empty
    // picture.
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace

// Makes no controls: until Build runs, the control pointers are what the null checks in Build and
// Close test.
THallOfFameScreen::THallOfFameScreen(QWidget &panel,
                                     TPlaySession &session,
                                     const TLanguageControl &language)
    : m_panel(panel)
    , m_session(session)
    , m_language(language)
    , imgHighScores(std::make_unique<TSvgPicture>(QStringLiteral(":/hand.svg")))
{}

// Defined here, where TSvgPicture is a complete type, as unique_ptr needs in order to delete it.
THallOfFameScreen::~THallOfFameScreen() = default;

void THallOfFameScreen::Build()
{
    // The list doubles as the mark that the panel is built; a second pass would put duplicate
    // controls and shortcuts on it.
    if (lstHighScores)
        return;
    Label9 = MakeControl<QLabel>(&m_panel, "Label9", QRect(8, 6, 449, 38), 56);
    Label9->setText(QStringLiteral("Таблица игроков"));
    Label9->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPixelSize(32);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    Label9->setFont(titleFont);
    SetTextColour(Label9, TitleColour);

    lstHighScores = MakeControl<QTreeWidget>(&m_panel, "lstHighScores", QRect(8, 46, 449, 222), 50);
    lstHighScores->setRootIsDecorated(false);
    lstHighScores->setItemsExpandable(false);
    lstHighScores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstHighScores->setSelectionMode(QAbstractItemView::SingleSelection);
    // No highlighting of the row under the mouse.
    lstHighScores->setMouseTracking(false);
    lstHighScores->viewport()->setAttribute(Qt::WA_Hover, false);
    QFont listFont = lstHighScores->font();
    listFont.setPixelSize(15);
    listFont.setBold(true);
    lstHighScores->setFont(listFont);
    lstHighScores->setIconSize(QSize(HandSize, HandSize));
    lstHighScores->setColumnCount(HighScoreColumnCount);
    lstHighScores->setHeaderLabels({QStringLiteral("№"),
                                    QStringLiteral("Игрок"),
                                    QStringLiteral("Фигуры"),
                                    QStringLiteral("Линии"),
                                    QStringLiteral("Время"),
                                    QStringLiteral("Очки")});
    QHeaderView *header = lstHighScores->header();
    header->setSectionsMovable(false);
    // The place column is a little wider than the 45 pixels it was drawn with, so that "10."
    // fits beside the hand with Qt's item margins; the score column takes what is left over.
    const std::array<int, HighScoreColumnCount> widths{50, 115, 70, 65, 60, 70};
    for (int column = 0; column < HighScoreColumnCount; ++column) {
        lstHighScores->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
        // The rows are centred from the same column on, so headings stand over their values.
        if (column >= colFigures)
            lstHighScores->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }

    mnuHighScores = new QMenu(lstHighScores);
    mnuHighScores->setObjectName(QStringLiteral("mnuHighScores"));
    mnuClear = mnuHighScores->addAction(QStringLiteral("Очистить"));
    mnuClear->setObjectName(QStringLiteral("mnuClear"));
    mnuClear->setProperty("Tag", 57);
    mnuHighScores->setDefaultAction(mnuClear);
    QObject::connect(mnuClear, &QAction::triggered, mnuClear, [this] { mnuClearClick(); });
    // With this policy the list emits the signal connected below instead of handling the menu
    // request itself.
    lstHighScores->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(lstHighScores,
                     &QWidget::customContextMenuRequested,
                     lstHighScores,
                     [this](const QPoint &at) {
                         // The position arrives in the viewport's coordinates, below the header,
                         // while popup needs a position on the screen.
                         mnuHighScores->popup(lstHighScores->viewport()->mapToGlobal(at));
                     });

    radTypeHighScores = MakeChoiceGroup(&m_panel,
                                        "radTypeHighScores",
                                        QRect(8, 274, 340, 50),
                                        TChoice::GameType,
                                        2);
    radTypeHighScores->OnClick = [this](TRadioGroup *) { ShowChosenTable(); };

    radLevelHighScores = MakeChoiceGroup(&m_panel,
                                         "radLevelHighScores",
                                         QRect(8, 328, 340, 50),
                                         TChoice::GameLevel,
                                         3);
    radLevelHighScores->OnClick = [this](TRadioGroup *) { ShowChosenTable(); };

    btnCloseScores = MakeControl<QPushButton>(&m_panel,
                                              "btnCloseScores",
                                              QRect(356, 351, 101, 27),
                                              59);
    btnCloseScores->setText(QStringLiteral("Закрыть"));
    btnCloseScores->setDefault(true);
    QObject::connect(btnCloseScores, &QPushButton::clicked, btnCloseScores, [this] {
        // The panel is hidden first, so OnClosed and the session both run with it already out of
        // the way.
        m_panel.hide();
        if (OnClosed)
            OnClosed();
        m_session.CloseHallOfFame();
    });
    // The panel's default and cancel button: Enter and Escape click it while the panel is shown.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        // Return and Enter are separate keys in Qt, the main one and the keypad's, so each needs
        // its own shortcut.
        auto *shortcut = new QShortcut(QKeySequence(key), &m_panel);
        // Window context lets the keys work wherever the focus is in the window, the list and the
        // radio groups included.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this] {
            if (m_panel.isVisible())
                btnCloseScores->click();
        });
    }

    // Each call places its second control after its first, so the chain is built from the front:
    // close button, list, type, level. Show puts the focus at its start.
    QWidget::setTabOrder(btnCloseScores, lstHighScores);
    QWidget::setTabOrder(lstHighScores, radTypeHighScores);
    QWidget::setTabOrder(radTypeHighScores, radLevelHighScores);
    // Built after the language was applied to the window: its captions follow now; and after
    // the window was zoomed: its controls take the zoom now.
    m_language.Translate(&m_panel);
    if (OnBuilt)
        OnBuilt();
}

void THallOfFameScreen::ShowTopList(int gameType, int gameLevel)
{
    Build();
    // Selecting the items may run the groups' handlers, which list a table of their own; the
    // list below replaces it.
    radTypeHighScores->SetItemIndex(gameType);
    // Between the two selections the groups can hold a mixed pair: going from 0, 0 to 1, 2, a
    // handler run by the first would list table 1, 0.
    radLevelHighScores->SetItemIndex(gameLevel);
    // Cleared before the indices are checked, so an invalid choice leaves an empty list rather
    // than the rows of the previous table.
    lstHighScores->clear();
    if (!ValidTable(gameType, gameLevel))
        return;

    const TTopList &table = m_session.TopLists()[gameType][gameLevel];
    // Made anew at each filling, as the pixel ratio changes when the window moves to another
    // screen; the rows then share the two icons.
    const QIcon hand = HandIcon(*imgHighScores, lstHighScores->devicePixelRatioF());
    const QIcon blank = BlankIcon();
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < table.Count(); ++i) {
        const TTopPlayer &entry = table.Items(i);
        // The row has no parent yet; the tree takes ownership in addTopLevelItems and deletes it
        // when the list is cleared.
        auto *row = new QTreeWidgetItem;
        row->setText(colPlace, QString::number(i + 1) + u'.');
        row->setIcon(colPlace, entry.Latest ? hand : blank);
        row->setText(colName, ShownName(entry.Name));
        row->setText(colFigures, QString::number(entry.Figures));
        row->setText(colLines, QString::number(entry.Lines));
        row->setText(colTime, PlayingTime(entry.Seconds));
        row->setText(colScore, QString::number(entry.Score));
        for (int column = colFigures; column < HighScoreColumnCount; ++column)
            row->setTextAlignment(column, Qt::AlignCenter);
        rows.append(row);
    }
    lstHighScores->addTopLevelItems(rows);
}

// Fills no rows itself: the table to be seen has to be listed through ShowTopList.
void THallOfFameScreen::Show()
{
    Build();
    m_panel.show();
    btnCloseScores->setFocus();
}

void THallOfFameScreen::Close()
{
    // A panel that was never built has nothing to close, so neither OnClosed nor the session is
    // called.
    if (btnCloseScores)
        btnCloseScores->click();
}

void THallOfFameScreen::ShowChosenTable()
{
    ShowTopList(radTypeHighScores->ItemIndex(), radLevelHighScores->ItemIndex());
}

void THallOfFameScreen::mnuClearClick()
{
    // Both indices are read once, before the question, so the table cleared is the one that was
    // asked about.
    const int gameType = radTypeHighScores->ItemIndex();
    const int gameLevel = radLevelHighScores->ItemIndex();
    if (!ValidTable(gameType, gameLevel))
        return;
    const MessageResult answer = ShowMessageBox(m_language.Text(txtClearTable).toStdString(),
                                                m_language.Text(txtProductName).toStdString(),
                                                MessageButtons::YesNoCancel,
                                                MessageIcon::Warning);
    // No, Cancel and any other answer leave the table as it is.
    if (answer != MessageResult::Yes)
        return;
    // The cleared table is written at once.
    m_session.ClearTable(gameType, gameLevel);
    lstHighScores->clear();
    // Results another copy of the game added meanwhile, which this one had not shown, stay.
    if (m_session.TopLists()[gameType][gameLevel].Count() > 0)
        ShowTopList(gameType, gameLevel);
}

} // namespace zorblet
