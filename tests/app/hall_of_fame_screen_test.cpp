// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hall-of-fame screen on its own: a plain widget for the window and one for its panel, a
// play session on virtual time with tables filled by the test, the language in memory, the
// window's callbacks recorded and every message box answered from a script.

#include "app/hall_of_fame_screen.h"

#include "find_control.h"
#include "top_list_rows.h"

#include "app/language_control.h"
#include "model/play_session.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_strings.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zorblet {
namespace {

using test::Control;
using test::Entry;

// Puts the hall-of-fame screen through its work with no main window behind it. A test fills the
// session's tables, has the screen show one of them with ShowTopList, and reads the outcome from
// the controls under the panel. What the screen tells the outside is gathered in two places: its
// callbacks write to the log, and its questions land in shown while answers supplies the replies.
// Tests that need focus or keys go through Open, which also puts the session in its hall-of-fame
// state.
class HallOfFameScreen : public testing::Test
{
protected:
    HallOfFameScreen()
        : messages([this](const MessageRequest &request) {
            shown.push_back(request);
            // With the script used up the reply is Cancel, so a question no test expected leaves
            // the tables as they were and still counts in shown.
            const MessageResult answer = answers.empty() ? MessageResult::Cancel : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        })
    {
        // The screen object already exists here, but it makes its controls only at the first
        // ShowTopList, so texts loaded now are in time for them.
        LoadStringTableFromResource();
        language.Load();
        window.resize(500, 425);
        panel.resize(465, 385);
        // Hidden explicitly, or the panel would appear together with the window in Open.
        panel.hide();
        // Both states are read at the moment of the call, so one line of the log proves the order:
        // "panel hidden, still open" means the panel went before this call and the session left
        // its state after it.
        screen.OnClosed = [this] {
            log.push_back(std::string("closed, panel ") + (panel.isHidden() ? "hidden" : "shown")
                          + (session.PlayState() == psHallOfFame ? ", still open" : ", closed"));
        };
        // The title is taken as it stands when the callback runs, which shows whether the controls
        // had their language by then.
        screen.OnBuilt = [this] {
            log.push_back("built: " + Control<QLabel>(panel, "Label9")->text().toStdString());
        };
    }

    template<typename Widget>
    Widget *Find(const char *name) const
    {
        return Control<Widget>(panel, name);
    }
    QTreeWidget *List() const { return Find<QTreeWidget>("lstHighScores"); }
    // The texts of a row of the list, from the place to the score.
    QStringList Row(int index) const
    {
        QStringList texts;
        // An index past the end gives a null item; the loop then does not run and the row comes
        // back empty.
        const QTreeWidgetItem *row = List()->topLevelItem(index);
        for (int column = 0; row && column < List()->columnCount(); ++column)
            texts.append(row->text(column));
        return texts;
    }
    // Whether a row carries the hand: a picture with something drawn in it.
    bool HasHand(int index) const
    {
        // A row without an icon gives an empty image, so the loops find nothing and the answer is
        // false. The row itself must exist.
        const QImage picture = List()->topLevelItem(index)->icon(0).pixmap(16, 16).toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y).alpha() > 0)
                    return true;
            }
        }
        return false;
    }
    // The screen opened from the menu, the window active, as a player sees it.
    void Open(int gameType, int gameLevel)
    {
        // Qt gives the keyboard focus only within an active window, and the closing tests check
        // focus and send keys.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        screen.ShowTopList(gameType, gameLevel);
        screen.Show();
        session.ShowHallOfFame();
    }

    ManualTimerEngine engine;
    // Installed ahead of the session and the screen, so that virtual time is in force for their
    // whole life.
    ScopedTimerEngine installed{engine};
    QWidget window;
    // Declared after the window so that it is destroyed first and leaves its parent's list of
    // children. In the other order the window would delete an object that is not on the heap.
    QWidget panel{&window};
    TMemorySettingsStore settings;
    TLanguageControl language{settings};
    TPlaySession session;
    // Holds on to the panel, the session and the language, so it comes after all three.
    THallOfFameScreen screen{panel, session, language};
    std::deque<MessageResult> answers;
    std::vector<MessageRequest> shown;
    // Its handler uses answers and shown, so it is made after them and gone before them.
    ScopedMessageHandler messages;
    std::vector<std::string> log;
};

TEST_F(HallOfFameScreen, ListsTheTableAskedForWithTheHandOnTheLatestResults)
{
    EXPECT_TRUE(panel.findChildren<QWidget *>().isEmpty()) << "nothing made before it is needed";
    TTopPlayer ann = Entry("\xC0\xED\xED\xE0", 500, 75, true); // "Анна" in Windows-1251
    ann.Figures = 100;
    ann.Lines = 50;
    session.TopLists()[1][2].Add(ann);
    session.TopLists()[1][2].Add(Entry("Bob", 20, 600));
    session.TopLists()[0][0].Add(Entry("Cid", 10));

    screen.ShowTopList(1, 2);
    EXPECT_EQ(Find<TRadioGroup>("radTypeHighScores")->ItemIndex(), 1);
    EXPECT_EQ(Find<TRadioGroup>("radLevelHighScores")->ItemIndex(), 2);
    ASSERT_EQ(List()->topLevelItemCount(), 2);
    // Time is shown as minutes and seconds: 75 seconds are 1:15, and Bob's 600 are 10:00.
    EXPECT_EQ(Row(0), (QStringList{"1.", "Анна", "100", "50", "1:15", "500"}));
    EXPECT_EQ(Row(1), (QStringList{"2.", "Bob", "0", "0", "10:00", "20"}));
    EXPECT_TRUE(HasHand(0));
    EXPECT_FALSE(HasHand(1));

    screen.ShowTopList(0, 0);
    EXPECT_EQ(Row(0), (QStringList{"1.", "Cid", "0", "0", "0:00", "10"}));
    EXPECT_EQ(List()->topLevelItemCount(), 1);
    // The count is one past the last type. The list must end up empty, not keep Cid's row from the
    // call before.
    screen.ShowTopList(GameTypeCount, 0);
    EXPECT_EQ(List()->topLevelItemCount(), 0) << "no such table";
    EXPECT_EQ(log, std::vector<std::string>{"built: Таблица игроков"}) << "made once";
    EXPECT_TRUE(panel.isHidden()) << "the window shows it";
}

TEST_F(HallOfFameScreen, MadeAfterASwitchToEnglishItIsInEnglishBeforeTheWindowZoomsIt)
{
    language.Choose(2000);
    screen.ShowTopList(0, 1);
    EXPECT_EQ(log, std::vector<std::string>{"built: Hall of Fame"});
    EXPECT_EQ(Find<QPushButton>("btnCloseScores")->text(), "Close");
    EXPECT_EQ(List()->headerItem()->text(1), "Player");
    EXPECT_EQ(Find<TRadioGroup>("radLevelHighScores")->Item(2), "&Hard");
    EXPECT_EQ(Find<QAction>("mnuClear")->text(), "Clear");
}

TEST_F(HallOfFameScreen, GroupsChooseTheTableShown)
{
    for (int t = 0; t < GameTypeCount; ++t) {
        // Each table gets one entry named after its own indexes, so the name in the first row
        // tells which table is on show.
        for (int l = 0; l < GameLevelCount; ++l)
            session.TopLists()[t][l].Add(
                Entry("T" + std::to_string(t) + "L" + std::to_string(l), 1));
    }
    screen.ShowTopList(1, 2);
    Find<TRadioGroup>("radLevelHighScores")->Button(0)->click();
    EXPECT_EQ(Row(0).value(1), "T1L0");
    // Only the type changes; the level stays at the 0 chosen just before, hence T0L0.
    Find<TRadioGroup>("radTypeHighScores")->Button(0)->click();
    EXPECT_EQ(Row(0).value(1), "T0L0");
    Find<TRadioGroup>("radLevelHighScores")->Button(1)->click();
    EXPECT_EQ(Row(0).value(1), "T0L1");
    EXPECT_EQ(List()->topLevelItemCount(), 1);
}

// Every way of closing the screen: the panel goes first, then the window shows the menu, and
// then the session hears of it.
struct CloseCase
{
    // Also the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char *what;
    std::function<void(THallOfFameScreen &screen, QWidget &panel)> close;
};

// Lets GoogleTest print the label in place of the raw bytes of the structure.
void PrintTo(const CloseCase &c, std::ostream *out)
{
    *out << c.what;
}

class ClosingTheScreen : public HallOfFameScreen, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(ClosingTheScreen, HidesThePanelThenTellsTheWindowThenTheSession)
{
    Open(0, 0);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(Find<QPushButton>("btnCloseScores")->hasFocus());
    // Drops the "built" line, so that the log holds just what closing adds.
    log.clear();
    GetParam().close(screen, panel);
    EXPECT_EQ(log, std::vector<std::string>{"closed, panel hidden, still open"});
    EXPECT_EQ(session.PlayState(), psMenu);

    // Hidden, the panel's keys close nothing.
    log.clear();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&window, key);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways,
    ClosingTheScreen,
    testing::Values(CloseCase{"button",
                              [](THallOfFameScreen &, QWidget &panel) {
                                  QTest::mouseClick(Control<QPushButton>(panel, "btnCloseScores"),
                                                    Qt::LeftButton);
                              }},
                    CloseCase{"escape_on_the_list",
                              [](THallOfFameScreen &, QWidget &panel) {
                                  // The key goes to the list itself, so this also checks that the
                                  // list does not keep Escape from the screen.
                                  QTest::keyClick(Control<QTreeWidget>(panel, "lstHighScores"),
                                                  Qt::Key_Escape);
                              }},
                    CloseCase{"return",
                              [](THallOfFameScreen &, QWidget &panel) {
                                  // Sent to the panel and not to the focused button, so the
                                  // button's own key handling plays no part.
                                  QTest::keyClick(&panel, Qt::Key_Return);
                              }},
                    CloseCase{"enter",
                              [](THallOfFameScreen &, QWidget &panel) {
                                  QTest::keyClick(&panel, Qt::Key_Enter);
                              }},
                    CloseCase{"asked",
                              [](THallOfFameScreen &screen, QWidget &) { screen.Close(); }}),
    [](const testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.what); });

TEST_F(HallOfFameScreen, ClearFromTheListsMenuAsksAndEmptiesTheShownTableOnlyOnYes)
{
    session.TopLists()[1][0].Add(Entry("A", 20));
    session.TopLists()[1][0].Add(Entry("B", 10));
    session.TopLists()[0][0].Add(Entry("Kept", 5));
    Open(1, 0);
    QWidget *viewport = List()->viewport();
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    // Delivered before the call returns, so the menu can be checked on the next line; it must open
    // without waiting for a choice.
    QApplication::sendEvent(viewport, &event);
    ASSERT_TRUE(Find<QMenu>("mnuHighScores")->isVisible());
    EXPECT_EQ(Find<QMenu>("mnuHighScores")->defaultAction(), Find<QAction>("mnuClear"));
    Find<QMenu>("mnuHighScores")->close();

    // Asked in the interface's language each time; only Yes clears, and only the table shown.
    language.Choose(2000);
    // Yes comes last because it empties the table: the two rows have to outlast No and Cancel
    // first.
    const std::vector<std::pair<MessageResult, int>> answersAndRowsLeft{{MessageResult::No, 2},
                                                                        {MessageResult::Cancel, 2},
                                                                        {MessageResult::Yes, 0}};
    for (const auto &[answer, rowsLeft] : answersAndRowsLeft) {
        // One reply for one question; a second question in the same round would get Cancel and
        // push shown past three.
        answers = {answer};
        Find<QAction>("mnuClear")->trigger();
        EXPECT_EQ(session.TopLists()[1][0].Count(), rowsLeft);
        EXPECT_EQ(List()->topLevelItemCount(), rowsLeft);
    }
    EXPECT_EQ(session.TopLists()[0][0].Count(), 1);
    ASSERT_EQ(shown.size(), 3u);
    for (const MessageRequest &question : shown) {
        EXPECT_EQ(question.Text, "Are you sure you want to clear the Hall Of Fame?");
        EXPECT_EQ(question.Caption, "ZORBLET");
        EXPECT_EQ(question.Buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(question.Icon, MessageIcon::Warning);
    }
}

// The write of the cleared table brings in a result another copy of the game added meanwhile:
// it is shown, the cleared ones are not.
TEST_F(HallOfFameScreen, ResultWrittenByAnotherCopyOutlivesTheClear)
{
    session.TopLists()[0][1].Add(Entry("A", 20));
    // Runs during the clear, so Dan is added after A has gone. A list filled before this call
    // would miss him.
    session.OnHallOfFameChange = [this](TPlaySession *) {
        session.TopLists()[0][1].Add(Entry("Dan", 5));
    };
    Open(0, 1);
    answers = {MessageResult::Yes};
    Find<QAction>("mnuClear")->trigger();
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(Row(0).value(1), "Dan");
}

} // namespace
} // namespace zorblet
