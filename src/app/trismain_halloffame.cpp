// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hall of fame in the main window: finished games become entries, the players whose results
// made a table are asked for their names, and the panel shows one table at a time.

#include "app/trismain.h"

#include "app/choice_group.h"
#include "app/hall_of_fame_store.h"
#include "app/language_control.h"
#include "app/name_question.h"
#include "app/texts.h"
#include "platform/core/cp1251.h"
#include "platform/core/message.h"
#include "ui/Wall.h"
#include "ui/design.h"
#include "ui/glass.h"
#include "ui/radio_group.h"
#include "ui/svg_picture.h"
#include "ui/zoom.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

namespace zorblet {

namespace {

constexpr int HandSize = 16;

enum THighScoreColumn : int {
    colPlace,
    colName,
    colFigures,
    colLines,
    colTime,
    colScore,
    HighScoreColumnCount
};

bool ValidTable(int gameType, int gameLevel)
{
    return gameType >= 0 && gameType < GameTypeCount && gameLevel >= 0
           && gameLevel < GameLevelCount;
}

// Names are kept as the file keeps them, in Windows-1251.
QString ShownName(const std::string &stored)
{
    return QString::fromStdString(Cp1251ToUtf8(stored));
}

// The hand marking the latest results, and an empty picture of the same size for the others,
// so that every place number starts at the same column.
QIcon HandIcon(const TSvgPicture &hand, qreal devicePixelRatio)
{
    QIcon icon(hand.Pixmap(1.0));
    if (devicePixelRatio != 1.0)
        icon.addPixmap(hand.Pixmap(devicePixelRatio));
    return icon;
}

QIcon BlankIcon()
{
    QPixmap blank(HandSize, HandSize);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace

void TfrmMain::BuildHighScoresPanel()
{
    if (lstHighScores)
        return;
    Label9 = MakeControl<QLabel>(pnlHighScores, "Label9", QRect(8, 6, 449, 38), 56);
    Label9->setText(QStringLiteral("Таблица игроков"));
    Label9->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPixelSize(32);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    Label9->setFont(titleFont);
    SetTextColour(Label9, TitleColour);

    lstHighScores = MakeControl<QTreeWidget>(pnlHighScores,
                                             "lstHighScores",
                                             QRect(8, 46, 449, 222),
                                             50);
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
        if (column >= colFigures)
            lstHighScores->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }

    mnuHighScores = new QMenu(lstHighScores);
    mnuHighScores->setObjectName(QStringLiteral("mnuHighScores"));
    mnuClear = mnuHighScores->addAction(QStringLiteral("Очистить"));
    mnuClear->setObjectName(QStringLiteral("mnuClear"));
    mnuClear->setProperty("Tag", 57);
    mnuHighScores->setDefaultAction(mnuClear);
    QObject::connect(mnuClear, &QAction::triggered, this, [this] { mnuClearClick(); });
    lstHighScores->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(lstHighScores,
                     &QWidget::customContextMenuRequested,
                     this,
                     [this](const QPoint &at) {
                         mnuHighScores->popup(lstHighScores->viewport()->mapToGlobal(at));
                     });

    radTypeHighScores = MakeChoiceGroup(pnlHighScores,
                                        "radTypeHighScores",
                                        QRect(8, 274, 340, 50),
                                        TChoice::GameType,
                                        2);
    radTypeHighScores->OnClick = [this](TRadioGroup *) { radTypeHighScoresClick(); };

    radLevelHighScores = MakeChoiceGroup(pnlHighScores,
                                         "radLevelHighScores",
                                         QRect(8, 328, 340, 50),
                                         TChoice::GameLevel,
                                         3);
    radLevelHighScores->OnClick = [this](TRadioGroup *) { radLevelHighScoresClick(); };

    btnCloseScores = MakeControl<QPushButton>(pnlHighScores,
                                              "btnCloseScores",
                                              QRect(356, 351, 101, 27),
                                              59);
    btnCloseScores->setText(QStringLiteral("Закрыть"));
    btnCloseScores->setDefault(true);
    QObject::connect(btnCloseScores, &QPushButton::clicked, this, &TfrmMain::btnCloseScoresClick);
    // The panel's default and cancel button: Enter and Escape click it while the panel is shown.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), pnlHighScores);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this] {
            if (pnlHighScores->isVisible())
                btnCloseScores->click();
        });
    }

    QWidget::setTabOrder(btnCloseScores, lstHighScores);
    QWidget::setTabOrder(lstHighScores, radTypeHighScores);
    QWidget::setTabOrder(radTypeHighScores, radLevelHighScores);
    // Built after the language was applied to the window: its captions follow now; and after
    // the window was zoomed: its controls take the zoom now.
    TranslateComponent(pnlHighScores);
    if (m_zoom != 1)
        ApplyZoom(*this, m_zoom);
}

void TfrmMain::ConnectHallOfFame()
{
    m_session.OnPlayerGameOver = [this](TPlaySession *, int player) {
        TWallpaper *gameOver = m_players[static_cast<std::size_t>(player)].GameOverPanel;
        gameOver->show();
        gameOver->raise();
    };
    m_session.OnHallOfFameChange = [this](TPlaySession *) { m_hallOfFame->Store(); };
    m_session.OnGameOver = [this](TPlaySession *) { ForgetKeptGame(); };
    m_nameQuestion = std::make_unique<TNameQuestion>(*this, *m_language);
    m_nameQuestion->RunDialog = m_options.RunNameDialog;
    // The name is typed into the dialog, not played.
    m_nameQuestion->OnAsking = [this] { BindKeys(false); };
    m_nameQuestion->KeysDown = [this] { return KeysDown(); };
    m_nameQuestion->OnAnswered = [this] { IgnoreHeldKeys(); };
    m_session.OnNameRequest = [this](TPlaySession *, int player, int place) {
        return m_nameQuestion->Ask(m_players[static_cast<std::size_t>(player)].Name, place);
    };
    // The game-over pictures stay, and Escape leaves them for the menu as during play.
    m_session.OnNoEntry = [this](TPlaySession *) { BindKeys(true); };
    m_session.OnShowTopList = [this](TPlaySession *session, int gameType, int gameLevel) {
        ShowTopList(gameType, gameLevel);
        for (int i = 0; i < session->PlayerCount(); ++i) {
            m_players[static_cast<std::size_t>(i)].Panel->hide();
            m_players[static_cast<std::size_t>(i)].GameOverPanel->hide();
        }
        pnlHighScores->show();
        btnCloseScores->setFocus();
    };
}

void TfrmMain::ShowTopList(int gameType, int gameLevel)
{
    BuildHighScoresPanel();
    // Selecting the items may run the groups' handlers, which list a table of their own; the
    // list below replaces it.
    radTypeHighScores->SetItemIndex(gameType);
    radLevelHighScores->SetItemIndex(gameLevel);
    lstHighScores->clear();
    if (!ValidTable(gameType, gameLevel))
        return;

    const TTopList &table = m_session.TopLists()[gameType][gameLevel];
    const QIcon hand = HandIcon(*imgHighScores, lstHighScores->devicePixelRatioF());
    const QIcon blank = BlankIcon();
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < table.Count(); ++i) {
        const TTopPlayer &entry = table.Items(i);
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

void TfrmMain::btnHallOfFameClick()
{
    m_hallOfFame->Refresh();
    pnlMenu->hide();
    ShowTopList(radType->ItemIndex(), radLevel->ItemIndex());
    pnlHighScores->show();
    btnCloseScores->setFocus();
    m_session.ShowHallOfFame();
}

void TfrmMain::btnCloseScoresClick()
{
    pnlHighScores->hide();
    pnlMenu->show();
    m_session.CloseHallOfFame();
}

void TfrmMain::radTypeHighScoresClick()
{
    ShowTopList(radTypeHighScores->ItemIndex(), radLevelHighScores->ItemIndex());
}

void TfrmMain::radLevelHighScoresClick()
{
    ShowTopList(radTypeHighScores->ItemIndex(), radLevelHighScores->ItemIndex());
}

void TfrmMain::mnuClearClick()
{
    const int gameType = radTypeHighScores->ItemIndex();
    const int gameLevel = radLevelHighScores->ItemIndex();
    if (!ValidTable(gameType, gameLevel))
        return;
    const MessageResult answer = ShowMessageBox(Text(txtClearTable).toStdString(),
                                                Text(txtProductName).toStdString(),
                                                MessageButtons::YesNoCancel,
                                                MessageIcon::Warning);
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
