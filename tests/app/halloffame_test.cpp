// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../lock_obstacles.h"
#include "../small_disk.h"
#include "../ui/dialog_runner.h"
#include "stoppable_folder.h"
#include "top_list_rows.h"
#include "window_fixture.h"

#include "app/trismain.h"

#include "model/records.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/quit_request.h"
#include "ui/NameEdit.h"
#include "ui/Wall.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace zorblet {
namespace {

// How the test answers one name dialog: the name typed (nothing: the proposal stays) and
// whether OK or Cancel is clicked.
struct NameAnswer
{
    // An empty QString() here is still a value: it clears the proposed name, so OK is then clicked
    // on an empty box. Just std::nullopt leaves the proposal alone.
    std::optional<QString> typed;
    bool ok = true;
};

// What one name dialog showed when it opened.
struct NameDialogSeen
{
    QString title;
    QString congratulation;
    QString proposal;
    QString refusalText;
    QString emptyNameText;
    // Taken from the window's KeysBound() while the dialog is open, so that a test can see whether
    // the game would still react to what is typed.
    bool keysBound = false;
};

using test::Entry;
using test::NamesOf;

// A main window built in a temporary working directory, the splash closed at once, the language
// in memory, every message recorded and answered from a script, and every name dialog answered
// by the test through the window's RunNameDialog option.
class HallOfFame : public test::WindowTest
{
protected:
    HallOfFame()
    {
        // The answers are used up from the front. With no answer left a box gets Cancel and the
        // test does not fail for that, so a test that cares about unexpected boxes has to check
        // the size of shown.
        answerMessage = [this](const MessageRequest &) {
            if (messageAnswers.empty())
                return MessageResult::Cancel;
            const MessageResult answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        };
    }
    // The window goes first: its last messages and dialogs are answered from the members here.
    ~HallOfFame() override
    {
        window.reset();
        // RequestQuit is called by tests while a dialog is open, and the request belongs to
        // neither the window nor the fixture. Left standing, it could make the next test's window
        // behave as one already asked to end.
        ResetQuitRequest();
    }

    // The tables as the file holds them when the window starts.
    TfrmMain &Open(const TTopLists &stored)
    {
        // The file has to be there before the window is built. The two zeros are the game type and
        // level kept beside the tables.
        SaveHallOfFame(HallOfFameFile(), stored, 0, 0);
        return Open();
    }

    TfrmMain &Open()
    {
        TMainWindowOptions options = Options();
        // The member is looked up when a dialog runs, not when the window opens, so a test may
        // replace runNameDialog after Open(). An empty one falls through to exec(), which blocks
        // until the dialog is closed.
        options.RunNameDialog = [this](TdlgEnterName &dialog) {
            return runNameDialog ? runNameDialog(dialog) : dialog.exec();
        };
        // The assignment destroys a window already held here. A test that wants two windows alive
        // at once has to move the first one out of this pointer before it calls Open() again.
        window = std::make_unique<TfrmMain>(options);
        window->show();
        return *window;
    }

    // Runs no event loop: it notes what the dialog shows before touching it, types, clicks and
    // returns at once. The result is read from the dialog rather than taken from the answer,
    // because an OK can be refused. The dialog is then not accepted, result() stays at Rejected,
    // and the window sees the same as after Cancel.
    int Answer(TdlgEnterName &dialog)
    {
        seen.push_back({dialog.windowTitle(),
                        dialog.lblCongrat->text(),
                        dialog.edtName->text(),
                        dialog.RefusalText(),
                        dialog.EmptyNameText(),
                        window->KeysBound()});
        if (nameAnswers.empty()) {
            // A non-fatal failure and a rejected dialog let the window finish its game over, so
            // the test ends with a message instead of waiting for a name.
            ADD_FAILURE() << "a name dialog nobody expected";
            return QDialog::Rejected;
        }
        const NameAnswer answer = nameAnswers.front();
        nameAnswers.pop_front();
        if (answer.typed)
            dialog.edtName->setText(*answer.typed);
        (answer.ok ? dialog.OKBtn : dialog.CancelBtn)->click();
        return dialog.result();
    }

    // A game of the given players starts from the menu.
    void Begin(int players) { Click(players == 1 ? "btnOnePlayer" : "btnTwoPlayers"); }

    // The player's game ends with these counters.
    void Finish(int player,
                int score,
                std::int8_t gameType = gtClassic,
                std::int8_t gameLevel = glNormal,
                int seconds = 0)
    {
        // The counters are put straight into the player's glass just before the game is ended, so
        // no figure has to be played. The glass's own type and level decide which table the result
        // goes to, whatever the menu had chosen. Lines and figures follow from the score: 500
        // gives 50 lines and 100 figures, two different numbers, so that swapped columns would be
        // noticed.
        TGameGlass &glass = *window->Session().Glass(player);
        glass.GameType = gameType;
        glass.GameLevel = gameLevel;
        glass.Score = score;
        glass.Lines = score / 10;
        glass.Figures = score / 5;
        glass.Seconds = seconds;
        EndGame(player, score);
    }

    const TPlayer &Player(int index) const { return window->Player(index); }
    TTopList &Table(int gameType, int gameLevel)
    {
        // The session's live table, not a copy. A test can add entries to it directly, which puts
        // them in memory without a game and without a name dialog.
        return window->Session().TopLists()[gameType][gameLevel];
    }

    // The table of this type and level on the hall-of-fame screen, opened from the menu.
    void ShowTable(int gameType, int gameLevel)
    {
        // The button belongs to the menu, so it is clicked just when the panel is not open yet.
        // After a game that entered a name the panel is already there and the two groups are
        // enough to change the table.
        if (Find<QWidget>("pnlHighScores")->isHidden())
            Click("btnHallOfFame");
        Choose("radTypeHighScores", gameType);
        Choose("radLevelHighScores", gameLevel);
    }

    std::vector<std::string> Names(int gameType, int gameLevel)
    {
        // What the window has in memory; OnDisk() gives what the file holds. The two differ while
        // a write is failing, or when another copy has written since.
        return NamesOf(Table(gameType, gameLevel));
    }

    // The tables as the file holds them now.
    TTopLists OnDisk()
    {
        TTopLists read;
        std::int32_t type = 0;
        std::int32_t level = 0;
        // EXPECT rather than ASSERT, because a fatal assertion can be used just in functions that
        // return void. After a failed read the tables are returned as they are, and the comparison
        // in the test fails too.
        EXPECT_EQ(LoadHallOfFame(HallOfFameFile(), read, type, level).Status, THallOfFameRead::Read);
        return read;
    }

    // A one-player game of the window ends with this score and the name typed.
    void PlayOne(const QString &name, int score)
    {
        Begin(1);
        // Replaces the whole script, so an answer left over from an earlier game cannot be taken
        // for this one. It has to be set before Finish(), since the dialog is run and answered
        // inside that call.
        nameAnswers = {{name, true}};
        Finish(0, score);
    }

    QTreeWidgetItem *Row(int index)
    {
        // Qt gives a null pointer for an index past the end, so the tests assert RowCount() before
        // they look into a row.
        return Find<QTreeWidget>("lstHighScores")->topLevelItem(index);
    }
    int RowCount() { return Find<QTreeWidget>("lstHighScores")->topLevelItemCount(); }

    // Whether a row carries the hand: a picture with something drawn in it.
    static bool HasHand(const QTreeWidgetItem *row)
    {
        // The pixels are looked at instead of asking whether there is an icon: a picture that is
        // there but wholly transparent counts as no hand. Without an icon the image is empty, the
        // loops do not run and the answer is false as well.
        const QImage picture = row->icon(0).pixmap(16, 16).toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y).alpha() > 0)
                    return true;
            }
        }
        return false;
    }

    // How the name dialog runs; empty: modally, as the player sees it.
    std::function<int(TdlgEnterName &dialog)> runNameDialog = [this](TdlgEnterName &dialog) {
        return Answer(dialog);
    };
    std::deque<MessageResult> messageAnswers;
    std::deque<NameAnswer> nameAnswers;
    // Grows through the whole test and is not emptied between games, so a test that plays several
    // expects the sum of the dialogs so far.
    std::vector<NameDialogSeen> seen;
};

// "Анна" and "Игрок справа" in Windows-1251, as the file keeps names.
const std::string Anna = "\xC0\xED\xED\xE0";
const std::string RightPlayer = "\xC8\xE3\xF0\xEE\xEA \xF1\xEF\xF0\xE0\xE2\xE0";
// The display name of player 1 in a two-player game; player 0 plays under the one above. Results
// are entered under these names first and renamed once the players have been asked.
const std::string LeftPlayer = "\xC8\xE3\xF0\xEE\xEA \xF1\xEB\xE5\xE2\xE0";
const std::string OnePlayer = "\xC8\xE3\xF0\xEE\xEA";

// The texts one name dialog is expected to show in one interface language. They are UTF-8 and go
// through QString::fromUtf8, unlike the Windows-1251 names above.
struct LanguageCase
{
    bool english;
    const char *title;
    const char *congratulation;
    const char *proposal;
    const char *refusal;
    const char *emptyName;
};

// GoogleTest finds this by the argument's type and uses it to name the parameter in failure
// messages, which would otherwise show the raw bytes of the struct.
void PrintTo(const LanguageCase &c, std::ostream *out)
{
    *out << (c.english ? "English" : "Russian");
}

class OnePlayerFirstResult : public HallOfFame, public testing::WithParamInterface<LanguageCase>
{
};

// The result goes in as modern and hard, indexes 1 and 2, and the panel has to open on just that
// table. Its row shows the counters from Finish(): score 500 makes 500 / 5 = 100 figures and 500 /
// 10 = 50 lines, and 75 seconds are shown as 1:15.
TEST_P(OnePlayerFirstResult, IsCongratulatedOnFirstPlaceAndShownWithTheHand)
{
    const LanguageCase &c = GetParam();
    Open();
    if (c.english)
        ChooseLanguage(true);
    Begin(1);
    Press(Qt::Key_Left); // a key still held when the game ends
    nameAnswers = {{QStringLiteral("Анна"), true}};
    Finish(0, 500, gtModern, glHard, 75);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(seen[0].congratulation, QString::fromUtf8(c.congratulation));
    EXPECT_EQ(seen[0].proposal, QString::fromUtf8(c.proposal));
    EXPECT_EQ(seen[0].refusalText, QString::fromUtf8(c.refusal));
    EXPECT_EQ(seen[0].emptyNameText, QString::fromUtf8(c.emptyName));
    EXPECT_FALSE(seen[0].keysBound) << "the name is typed, not played";

    // Asserted, because the next line takes entry 0 and would have nothing to take from an empty
    // table.
    ASSERT_EQ(Table(1, 2).Count(), 1);
    const TTopPlayer &entry = Table(1, 2).Items(0);
    EXPECT_EQ(entry.Name, Anna);
    EXPECT_EQ(entry.Score, 500);

    EXPECT_FALSE(Find<QWidget>("pnlHighScores")->isHidden());
    EXPECT_TRUE(Player(0).Panel->isHidden());
    EXPECT_TRUE(Player(0).GameOverPanel->isHidden());
    EXPECT_EQ(Find<TRadioGroup>("radTypeHighScores")->ItemIndex(), 1);
    EXPECT_EQ(Find<TRadioGroup>("radLevelHighScores")->ItemIndex(), 2);
    ASSERT_EQ(RowCount(), 1);
    // In the order of the columns: place, name, figures, lines, time, score.
    const QStringList cells{"1.", "Анна", "100", "50", "1:15", "500"};
    for (int column = 0; column < cells.size(); ++column)
        EXPECT_EQ(Row(0)->text(column), cells[column]) << "column " << column;
    EXPECT_TRUE(HasHand(Row(0)));
}

INSTANTIATE_TEST_SUITE_P(
    Languages,
    OnePlayerFirstResult,
    testing::Values(
        LanguageCase{false,
                     "Победа!",
                     "Игрок, Вы заняли в таблице лучших игроков 1-е место!",
                     "Игрок",
                     "Имя может содержать только русские и латинские буквы, цифры и знаки препинания",
                     "Введите имя: пустое имя в таблицу не попадёт"},
        LanguageCase{true,
                     "Congratulations!!!",
                     "Congratulations! Player, you got a 1st place in the Hall Of Fame!",
                     "Player",
                     "The name may hold only Russian and Latin letters, digits and punctuation",
                     "Please type a name: an empty one cannot go into the Hall of Fame"}));

TEST_F(HallOfFame, OnePlayerNamesThatEnterNothing)
{
    Open();
    // The refused OK and the Cancel reach the window as the same Rejected result, so both are held
    // to the same outcome: one dialog more, an empty table and no panel.
    const std::vector<NameAnswer> answers{{QString(), true}, // OK on an empty box: refused
                                          {QStringLiteral("Анна"), false}}; // Cancel
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        Begin(1);
        nameAnswers = {answers[i]};
        Finish(0, 300);
        EXPECT_EQ(seen.size(), i + 1);
        EXPECT_EQ(Table(0, 1).Count(), 0);
        EXPECT_TRUE(Find<QWidget>("pnlHighScores")->isHidden());
        EXPECT_FALSE(Player(0).GameOverPanel->isHidden()) << "it waits for a click";
    }
}

TEST_F(HallOfFame, TwoPlayersAreAskedInTurnAndCancellingKeepsTheirDisplayNames)
{
    Open();
    Begin(2);
    // One player is still in the game, so the name has to wait. The result itself does not: it is
    // entered under the display name and renamed later, if a name is given.
    Finish(0, 300);
    // The first result is in the table at once, while the other game goes on.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Player(0).GameOverPanel->isHidden());
    ASSERT_EQ(Table(0, 1).Count(), 1);
    EXPECT_EQ(Table(0, 1).Items(0).Name, RightPlayer) << "the display name, in Windows-1251";

    // Names are typed here and then cancelled, to show that what stood in the box is dropped and
    // not taken over.
    nameAnswers = {{QStringLiteral("Анна"), false}, {QStringLiteral("Борис"), false}};
    Finish(1, 200);
    ASSERT_EQ(seen.size(), 2u);
    // The places come from the scores: 300 is first and 200 second.
    const QString firstAsked = "Игрок справа, Вы заняли в таблице лучших игроков 1-е место!";
    const QString secondAsked = "Игрок слева, Вы заняли в таблице лучших игроков 2-е место!";
    EXPECT_EQ(seen[0].congratulation, firstAsked);
    EXPECT_EQ(seen[0].proposal, "Игрок справа");
    EXPECT_EQ(seen[1].congratulation, secondAsked);
    EXPECT_EQ(seen[1].proposal, "Игрок слева");
    EXPECT_EQ(Names(0, 1), std::vector<std::string>({RightPlayer, LeftPlayer}));
    EXPECT_TRUE(Find<QWidget>("pnlHighScores")->isHidden());
    EXPECT_FALSE(Player(0).GameOverPanel->isHidden());
    EXPECT_FALSE(Player(1).GameOverPanel->isHidden());
}

// A name given at the end replaces the display name throughout the table, not just in the result
// of this game. The hand is what tells the new results from the older one.
TEST_F(HallOfFame, TwoPlayersNameEveryResultUnderTheirDisplayName)
{
    TTopLists stored;
    stored[0][1].Add(Entry(RightPlayer, 50)); // an older result under the same display name
    Open(stored);
    Begin(2);
    // Player 1 finishes first, yet the first answer below goes to player 0: the order of asking
    // does not follow the order of finishing.
    Finish(1, 200);
    nameAnswers = {{QStringLiteral("Анна"), true}, {QString(), true}};
    Finish(0, 300);

    ASSERT_EQ(seen.size(), 2u);
    // By score: 300 is player 0's and becomes Anna; 200 keeps its display name, since OK on the
    // empty box was refused; the stored 50 stood under player 0's display name and is renamed
    // along with the 300.
    EXPECT_EQ(Names(0, 1), std::vector<std::string>({Anna, LeftPlayer, Anna}));
    // Something was entered: the panel opens on the table, the hand on this game's results.
    EXPECT_FALSE(Find<QWidget>("pnlHighScores")->isHidden());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Player(i).Panel->isHidden());
        EXPECT_TRUE(Player(i).GameOverPanel->isHidden());
    }
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Row(0)->text(1), "Анна");
    EXPECT_EQ(Row(1)->text(1), "Игрок слева");
    EXPECT_EQ(Row(2)->text(0), "3.");
    EXPECT_TRUE(HasHand(Row(0)));
    EXPECT_TRUE(HasHand(Row(1)));
    EXPECT_FALSE(HasHand(Row(2)));
}

TEST_F(HallOfFame, ModalNameDialogIsAnsweredThroughItsButtons)
{
    Open();
    runNameDialog = nullptr; // the dialog as the player sees it
    Begin(1);
    bool answered = false;
    // Queued before the game ends. Finish() blocks in the dialog's exec(), and the event loop
    // running there is what calls this function.
    QTimer::singleShot(0, window.get(), [&] {
        auto *dialog = qobject_cast<TdlgEnterName *>(QApplication::activeModalWidget());
        if (!dialog) {
            // If the modal widget is some other one, the name dialog is closed so that Finish()
            // can return. The test then fails on answered instead of hanging.
            Find<TdlgEnterName>("dlgEnterName")->reject();
            return;
        }
        answered = dialog->isVisible();
        dialog->edtName->setText(QStringLiteral("Ann"));
        dialog->OKBtn->click();
    });
    Finish(0, 700);
    EXPECT_TRUE(answered);
    ASSERT_EQ(Table(0, 1).Count(), 1);
    EXPECT_EQ(Table(0, 1).Items(0).Name, "Ann");
}

TEST_F(HallOfFame, NameIsKeptWithoutBlanksAtEitherEnd)
{
    Open();
    Begin(1);
    nameAnswers = {{QStringLiteral("  Анна "), true}};
    Finish(0, 700);
    EXPECT_EQ(Names(0, 1), std::vector<std::string>({Anna}));
}

// One name as typed, with what the dialog says about it and what reaches the file. A name that
// changes on its way has a keptLine, one the file can hold letter for letter has neither text, and
// a refused one has just a refusal.
struct ForeignName
{
    const char *typed;
    // What the line under the box says, nothing when it is hidden; and the note of a refusal.
    const char *keptLine;
    const char *refusal;
    // The bytes the file keeps, nothing when no entry is made.
    std::optional<std::string> stored;
};

// Names typed in any language go into the file in the nearest letters it holds, the player told
// so before confirming; a name of characters with no nearest letters is refused.
TEST_F(HallOfFame, NamesOfOtherLanguagesAreKeptInTheFilesNearestLetters)
{
    // The fixed beginning of the line under the box. The table below lists just the name that
    // follows it.
    const char *const keptAs = "В таблице игроков имя будет записано так: ";
    const ForeignName names[] = {
        {"Jürgen Łukasz", "Jurgen Lukasz", nullptr, "Jurgen Lukasz"},
        {"Éloïse Straße", "Eloise Strasse", nullptr, "Eloise Strasse"},
        {"Hráč Øyvind", "Hrac Oyvind", nullptr, "Hrac Oyvind"},
        {"Їжак Ґонта ўсё №1",
         nullptr,
         nullptr,
         "\xAF\xE6\xE0\xEA \xA5\xEE\xED\xF2\xE0 \xA2\xF1\xB8 \xB9"
         "1"},
        {"日本",
         nullptr,
         "Имя может содержать только русские и латинские буквы, цифры и знаки "
         "препинания: 日 本",
         std::nullopt},
    };
    Open();
    std::vector<std::string> stored;
    // Falls by 100 before each game, from 900 down to 500. Each new entry therefore lands below
    // the earlier ones, and the table keeps the order in which stored is filled.
    int score = 1000;
    for (const ForeignName &name : names) {
        SCOPED_TRACE(name.typed);
        QString keptLine;
        QString refusal;
        int result = QDialog::Rejected;
        // Looks at the labels after the text is set and before OK is clicked, since what matters
        // is what the player can read before confirming. A hidden label leaves its string empty,
        // which is how the list above marks a line not shown.
        runNameDialog = [&](TdlgEnterName &dialog) {
            result = test::ExecWith(dialog, [&] {
                dialog.edtName->setText(QString::fromUtf8(name.typed));
                if (dialog.lblKeptName->isVisible())
                    keptLine = dialog.lblKeptName->text();
                if (dialog.lblRefusal->isVisible())
                    refusal = dialog.lblRefusal->text();
                dialog.OKBtn->click();
            });
            return result;
        };
        Begin(1);
        Finish(0, score -= 100);
        EXPECT_EQ(keptLine,
                  name.keptLine ? QString::fromUtf8(keptAs) + QString::fromUtf8(name.keptLine)
                                : QString());
        EXPECT_EQ(refusal, name.refusal ? QString::fromUtf8(name.refusal) : QString());
        // The dialog may be accepted exactly when an entry is expected. For the refused name the
        // file is then compared with the same list as before, so nothing may have been added.
        EXPECT_EQ(result == QDialog::Accepted, name.stored.has_value());
        if (name.stored)
            stored.push_back(*name.stored);
        EXPECT_EQ(NamesOf(OnDisk()[0][1]), stored);
        // The panel opens just after a name was entered, and then it has to be closed to get back
        // to the menu. After the refused name it is not there, and neither is its button.
        if (!Find<QWidget>("pnlHighScores")->isHidden())
            Click("btnCloseScores");
    }
    ShowTable(0, 1);
    // Five names were typed and one was refused. The first three rows show the nearest letters;
    // the fourth shows the name exactly as typed.
    ASSERT_EQ(RowCount(), 4);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Row(row)->text(1), QString::fromUtf8(names[row].keptLine));
    EXPECT_EQ(Row(3)->text(1), QString::fromUtf8("Їжак Ґонта ўсё №1"));
}

// The tables as the window wrote them at exit.
std::vector<std::string> NamesInFile(const std::filesystem::path &file, int type, int level)
{
    TTopLists read;
    std::int32_t gameType = 0;
    std::int32_t gameLevel = 0;
    EXPECT_EQ(LoadHallOfFame(file, read, gameType, gameLevel).Status, THallOfFameRead::Read);
    return NamesOf(read[type][level]);
}

// Asked to end while it asks for a name, the program behaves as if OK had been clicked on the
// name as it stands, asks nobody else, and writes the names as it closes.
class EndingWhileAskingForNames : public HallOfFame
{
protected:
    // Runs the real dialog through ExecWith and asks the program to end from inside it, with the
    // given text in the box and no button clicked. The text is captured by value because the
    // function is called long after this one has returned.
    void OpenWithRealDialogs(const QString &typed)
    {
        Open();
        runNameDialog = [this, typed](TdlgEnterName &dialog) {
            ++dialogsShown;
            return test::ExecWith(dialog, [&dialog, typed] {
                dialog.edtName->setText(typed);
                RequestQuit();
            });
        };
    }

    int dialogsShown = 0;
};

// The blanks around the name are dropped on this way out too, just as after a click on OK.
TEST_F(EndingWhileAskingForNames, OnePlayerNameAsItStandsIsEnteredAndWritten)
{
    OpenWithRealDialogs(QStringLiteral(" Анна "));
    Begin(1);
    Finish(0, 700);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(Names(0, 1), std::vector<std::string>({Anna}));
    window->close();
    window.reset();
    EXPECT_EQ(NamesInFile(HallOfFameFile(), 0, 1), std::vector<std::string>({Anna}));
}

TEST_F(EndingWhileAskingForNames, TwoPlayersTheSecondIsNotAskedAndKeepsTheDisplayName)
{
    OpenWithRealDialogs(QStringLiteral("Анна"));
    Begin(2);
    Finish(1, 200);
    // The second game over is the one that asks. The request to end comes during player 0's
    // dialog, so the name there is entered for the 300, and the 200 stays under its display name
    // without a dialog of its own.
    Finish(0, 300);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(Names(0, 1), std::vector<std::string>({Anna, LeftPlayer}));
    window->close();
    window.reset();
    EXPECT_EQ(NamesInFile(HallOfFameFile(), 0, 1), std::vector<std::string>({Anna, LeftPlayer}));
}

// A box with nothing but blanks counts as empty. OK would refuse it, but a program that is ending
// cannot ask again, so the proposed name goes in.
TEST_F(EndingWhileAskingForNames, EmptyBoxEntersTheProposedName)
{
    OpenWithRealDialogs(QStringLiteral("  "));
    Begin(1);
    Finish(0, 700);
    EXPECT_EQ(Names(0, 1), std::vector<std::string>({OnePlayer}));
}

TEST_F(EndingWhileAskingForNames, ResultAfterTheRequestIsEnteredUnderTheDisplayName)
{
    OpenWithRealDialogs(QStringLiteral("Анна"));
    Begin(1);
    // The request comes while the game is still running. The dialog must then not open at all, and
    // the result is still entered.
    RequestQuit();
    Finish(0, 700);
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(Names(0, 1), std::vector<std::string>({OnePlayer}));
}

TEST_F(HallOfFame, EscapeAfterACancelledNameGoesToTheMenuOncePressedAgain)
{
    Open();
    // The player cancels with Escape and holds it a little too long.
    runNameDialog = [](TdlgEnterName &dialog) {
        // The Escape goes straight to the edit box of a dialog that is not in exec(). Its result
        // is then Rejected, and the window gets control back with the key still down.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog.edtName, &escape);
        return dialog.result();
    };
    // Sends the window one Escape event. The flag marks it as made by the keyboard's repeat, which
    // is how a held key differs from a new press.
    const auto escape = [this](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(window.get(), &event);
    };
    Begin(1);
    Finish(0, 700);
    ASSERT_EQ(Table(0, 1).Count(), 0);
    // The tail of the Escape that closed the dialog: a repeat, delivered as a release and a press,
    // and then the real release. None of the three may take the player from the game-over panel to
    // the menu; just the new press after them does.
    escape(QEvent::KeyRelease, true);
    escape(QEvent::KeyPress, true);
    escape(QEvent::KeyRelease, false);
    EXPECT_FALSE(Player(0).GameOverPanel->isHidden()) << "the Escape of the dialog stays there";
    EXPECT_TRUE(Find<QWidget>("pnlMenu")->isHidden());

    escape(QEvent::KeyPress, false);
    EXPECT_EQ(window->Session().PlayState(), psMenu);
    EXPECT_FALSE(Find<QWidget>("pnlMenu")->isHidden());
    EXPECT_TRUE(Player(0).GameOverPanel->isHidden());
    EXPECT_TRUE(Player(0).Panel->isHidden());
}

// The window on virtual time, so that the test knows how long the dialog has been open.
class NameAfterPlay : public HallOfFame
{
protected:
    // The engine below belongs to this class and is gone before the base destructor runs. The
    // window has to be closed here, while the virtual time it was opened on still exists.
    ~NameAfterPlay() override { window.reset(); }

    ManualTimerEngine engine;
    // Declared after engine, so it is destroyed first and does not refer to an engine that is
    // gone.
    ScopedTimerEngine installed{engine};
};

// A player who taps on the game's keys as the game ends, long past the dialog's settling time:
// the keys of the window's key table type nothing over the proposed name; the name typed then
// replaces it.
TEST_F(NameAfterPlay, TheGamesKeysTappedAsTheDialogOpensKeepTheProposedName)
{
    Open();
    QString afterTaps;
    QString selected;
    runNameDialog = [&](TdlgEnterName &dialog) {
        return test::ExecWith(dialog, [&] {
            // Puts the settling time behind, so that what keeps the taps out of the box from here
            // on is the rule about the game's keys and not the dialog's newness.
            engine.Advance(TdlgEnterName::SettleTime);
            for (const Qt::Key key :
                 {Qt::Key_Space, Qt::Key_X, Qt::Key_Left, Qt::Key_S, Qt::Key_P}) {
                QTest::keyClick(dialog.edtName, key);
                // Half the quiet time between two taps, so the pause never reaches a full
                // GameKeysQuiet while the player goes on tapping.
                engine.Advance(TdlgEnterName::GameKeysQuiet / 2);
            }
            afterTaps = dialog.edtName->text();
            // The proposal has to be still selected as well as unchanged. Otherwise the name typed
            // next would be added to it instead of replacing it.
            selected = dialog.edtName->selectedText();
            QTest::keyClicks(dialog.edtName, QStringLiteral("Mia"));
            QTest::keyClick(dialog.edtName, Qt::Key_Return);
        });
    };
    Begin(1);
    Finish(0, 700);
    EXPECT_EQ(afterTaps, "Игрок");
    EXPECT_EQ(selected, "Игрок");
    ASSERT_EQ(Table(gtClassic, glNormal).Count(), 1);
    EXPECT_EQ(Table(gtClassic, glNormal).Items(0).Name, "Mia");
}

TEST_F(HallOfFame, TimeColumnShowsMinutesAndSeconds)
{
    Open();
    // Minutes are not turned into hours: 4500 seconds are 75:00. Seconds keep two digits, as in
    // 0:07, and 59 and 61 stand on either side of a full minute.
    const std::vector<std::pair<int, const char *>> times{{7, "0:07"},
                                                          {600, "10:00"},
                                                          {4500, "75:00"},
                                                          {59, "0:59"},
                                                          {61, "1:01"},
                                                          {0, "0:00"}};
    // Scores of 1000, 999 and so on keep the rows in the order of the list, so row i shows time i.
    for (std::size_t i = 0; i < times.size(); ++i)
        Table(0, 0).Add(Entry("P", 1000 - static_cast<int>(i), times[i].first));
    ShowTable(0, 0);
    ASSERT_EQ(RowCount(), static_cast<int>(times.size()));
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(Row(static_cast<int>(i))->text(4), times[i].second) << times[i].first;
}

TEST_F(HallOfFame, NamesAreShownFromTheirWindows1251Bytes)
{
    Open();
    // The literal is broken after \xB9 because a hex escape takes in each hex digit that follows,
    // and the 5 would become part of it. The list of names typed in other languages is split
    // before its 1 for the same reason.
    Table(0, 0).Add(Entry("\xA8\xEB\xEA\xE0 \xB9"
                          "5 \x88",
                          10)); // "Ёлка №5 €"
    ShowTable(0, 0);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0)->text(1), "Ёлка №5 €");
}

TEST_F(HallOfFame, FilterGroupsChooseTheTableShown)
{
    Open();
    // Each of the six tables gets one entry named after its own indexes, so the text in the row
    // tells which table is on show. T1L2 is type 1, level 2.
    for (int t = 0; t < 2; ++t) {
        for (int l = 0; l < 3; ++l)
            Table(t, l).Add(Entry("T" + std::to_string(t) + "L" + std::to_string(l), 10));
    }
    ShowTable(1, 2);
    EXPECT_EQ(Find<TRadioGroup>("radTypeHighScores")->ItemIndex(), 1);
    EXPECT_EQ(Find<TRadioGroup>("radLevelHighScores")->ItemIndex(), 2);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0)->text(1), "T1L2");
    // The entry was put into the table directly and is not the result of a game of this window, so
    // no hand points at it.
    EXPECT_FALSE(HasHand(Row(0)));

    Find<TRadioGroup>("radLevelHighScores")->Button(0)->click();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0)->text(1), "T1L0");
    Find<TRadioGroup>("radTypeHighScores")->Button(0)->click();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0)->text(1), "T0L0");
    ShowTable(0, 1);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0)->text(1), "T0L1");
}

TEST_F(HallOfFame, MenuButtonOpensTheMenusTableAndCloseGoesBack)
{
    Open();
    Table(1, 0).Add(Entry("Modern Easy", 10));
    // These are the menu's own groups, not the panel's. The panel has to take its first choice
    // from them.
    Choose("radType", 1);
    Choose("radLevel", 0);
    Click("btnHallOfFame");
    EXPECT_TRUE(Find<QWidget>("pnlMenu")->isHidden());
    EXPECT_FALSE(Find<QWidget>("pnlHighScores")->isHidden());
    EXPECT_EQ(window->Session().PlayState(), psHallOfFame);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0)->text(1), "Modern Easy");

    Click("btnCloseScores");
    EXPECT_TRUE(Find<QWidget>("pnlHighScores")->isHidden());
    EXPECT_FALSE(Find<QWidget>("pnlMenu")->isHidden());
    EXPECT_EQ(window->Session().PlayState(), psMenu);
}

TEST_F(HallOfFame, EscapeAndEnterCloseTheShownPanel)
{
    Open();
    window->show();
    window->activateWindow();
    // Keyboard focus needs an active window; without this wait the test could go on before the
    // list is able to take it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        Click("btnHallOfFame");
        // Wherever the focus is on the panel.
        Find<QTreeWidget>("lstHighScores")->setFocus();
        // The key goes to the list itself, so the panel has to close even though neither the
        // window nor the Close button was the one to receive it.
        QTest::keyClick(Find<QTreeWidget>("lstHighScores"), key);
        EXPECT_TRUE(Find<QWidget>("pnlHighScores")->isHidden());
        EXPECT_FALSE(Find<QWidget>("pnlMenu")->isHidden());
        EXPECT_EQ(window->Session().PlayState(), psMenu);
    }
}

TEST_F(HallOfFame, ClearingAsksFirstAndEmptiesTheShownTableOnlyOnYes)
{
    TTopLists stored;
    stored[1][0].Add(Entry("A", 20));
    stored[1][0].Add(Entry("B", 10));
    stored[0][0].Add(Entry("Kept", 5));
    Open(stored);
    ShowTable(1, 0);

    // One answer for each of the two triggers. Both have to leave the entries in memory and the
    // rows on the screen alone.
    messageAnswers = {MessageResult::No, MessageResult::Cancel};
    Find<QAction>("mnuClear")->trigger();
    Find<QAction>("mnuClear")->trigger();
    EXPECT_EQ(Table(1, 0).Count(), 2);
    EXPECT_EQ(RowCount(), 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, "Вы уверены, что хотите очистить таблицу игроков?");
    EXPECT_EQ(shown[0].Caption, "ЗОРБЛЕТ");
    EXPECT_EQ(shown[0].Buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(shown[0].Icon, MessageIcon::Warning);

    messageAnswers = {MessageResult::Yes};
    Find<QAction>("mnuClear")->trigger();
    EXPECT_EQ(Table(1, 0).Count(), 0);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(Table(0, 0).Count(), 1);

    // Closed and read back, so that the cleared table is known to be empty in the file too, with
    // the other table's entry still there.
    window->close();
    window.reset();
    TTopLists read;
    std::int32_t type = 0;
    std::int32_t level = 0;
    ASSERT_EQ(LoadHallOfFame(HallOfFameFile(), read, type, level).Status, THallOfFameRead::Read);
    EXPECT_EQ(read[1][0].Count(), 0);
    EXPECT_EQ(read[0][0].Count(), 1);
}

TEST_F(HallOfFame, ContextMenuOfTheListOffersClear)
{
    Open();
    window->show();
    Click("btnHallOfFame");
    QWidget *viewport = Find<QTreeWidget>("lstHighScores")->viewport();
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    // The event is sent to the viewport, where a scroll area receives its mouse and menu events.
    // sendEvent() comes back with the menu still open; a menu that ran a loop of its own would
    // hold the test here.
    QApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(Find<QMenu>("mnuHighScores")->isVisible());
    EXPECT_EQ(Find<QMenu>("mnuHighScores")->defaultAction(), Find<QAction>("mnuClear"));
    EXPECT_TRUE(Find<QMenu>("mnuHighScores")->actions().contains(Find<QAction>("mnuClear")));
    Find<QMenu>("mnuHighScores")->close();
}

// For each control its object name, then the Russian text, then the English one. Two tests use the
// list: one switches the language with the panel open, the other before the panel is first shown.
const std::vector<test::ControlText> PanelTexts{
    {"Label9", "Таблица игроков", "Hall of Fame"},
    {"btnCloseScores", "Закрыть", "Close"},
    {"mnuClear", "Очистить", "Clear"},
    {"radTypeHighScores", " &Тип игры ", " &Game Mode "},
    {"radLevelHighScores", " &Уровень сложности ", " &Difficulty Level "},
};

TEST_F(HallOfFame, PanelTextsFollowTheLanguage)
{
    const std::vector<test::ControlText> &texts = PanelTexts;
    const QStringList russianColumns{"№", "Игрок", "Фигуры", "Линии", "Время", "Очки"};
    const QStringList englishColumns{"№", "Player", "Figs", "Lines", "Time", "Score"};
    Open();
    Table(0, 1).Add(Entry(Anna, 10));
    ShowTable(0, 1);
    // The same check for either language. A failed ASSERT leaves just this function, so the later
    // calls still run.
    const auto check = [&](bool english) {
        test::ExpectTexts(*window, texts, english);
        const QStringList &columns = english ? englishColumns : russianColumns;
        ASSERT_EQ(Find<QTreeWidget>("lstHighScores")->columnCount(), columns.size());
        for (int column = 0; column < columns.size(); ++column)
            EXPECT_EQ(Find<QTreeWidget>("lstHighScores")->headerItem()->text(column),
                      columns[column]);
        EXPECT_EQ(Find<TRadioGroup>("radTypeHighScores")->Item(1),
                  english ? "&Modern" : "Со&временный");
        EXPECT_EQ(Find<TRadioGroup>("radLevelHighScores")->Item(2), english ? "&Hard" : "&Сложный");
        // The rows stay as they are.
        EXPECT_EQ(Row(0)->text(1), "Анна");
        EXPECT_EQ(Find<TRadioGroup>("radLevelHighScores")->ItemIndex(), 1);
    };
    // Three rounds, because going back to Russian has to restore each text as well as going to
    // English changes it.
    check(false);
    ChooseLanguage(true);
    check(true);
    ChooseLanguage(false);
    check(false);
}

// The panel's controls are made the first time a table is shown, in the language of that moment.
TEST_F(HallOfFame, PanelFirstShownAfterASwitchToEnglishIsInEnglish)
{
    Open();
    ChooseLanguage(true);
    window->show();
    Click("btnHallOfFame");
    test::ExpectTexts(*window, PanelTexts, true);
    EXPECT_EQ(Find<QTreeWidget>("lstHighScores")->headerItem()->text(1), "Player");
    EXPECT_EQ(Find<TRadioGroup>("radLevelHighScores")->Item(2), "&Hard");
}

TEST_F(HallOfFame, PanelHoldsTenRowsAndWholeItemTextsInBothLanguages)
{
    Open();
    // The widest content the rows are meant to take: seven-digit scores for nearly all of them,
    // 75:00 as the time, and the hand on the row at index 9, which has the longest place number.
    for (int i = 0; i < TopListSize; ++i)
        Table(0, 1).Add(Entry("Player", 1'000'000 - i, 4500, i == 9));
    window->show();
    Click("btnHallOfFame");
    ShowTable(0, 1);
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        ChooseLanguage(english);
        // Changing the language changes the texts, and the layout is adjusted by events still in
        // the queue. The sizes below are measured after those have run.
        QApplication::processEvents();
        // The column's wanted width is asked for through QAbstractItemView further down because
        // QTreeView makes sizeHintForColumn protected, while the base class has it public.
        QTreeWidget *list = Find<QTreeWidget>("lstHighScores");
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());
        EXPECT_LE(list->visualItemRect(Row(9)).bottom(), list->viewport()->height());
        // The last place with its hand is not cut short.
        EXPECT_GE(list->columnWidth(0),
                  static_cast<QAbstractItemView *>(list)->sizeHintForColumn(0));
        for (TRadioGroup *group :
             {Find<TRadioGroup>("radTypeHighScores"), Find<TRadioGroup>("radLevelHighScores")}) {
            for (int i = 0; i < group->Count(); ++i) {
                QRadioButton *item = group->Button(i);
                EXPECT_GE(item->width(), item->sizeHint().width()) << item->text().toStdString();
                EXPECT_EQ(item->y(), group->Button(0)->y()) << "one row";
            }
        }
    }
    const QList<QWidget *> controls{Find<QWidget>("Label9"),
                                    Find<QTreeWidget>("lstHighScores"),
                                    Find<TRadioGroup>("radTypeHighScores"),
                                    Find<TRadioGroup>("radLevelHighScores"),
                                    Find<QPushButton>("btnCloseScores")};
    // Each control has to lie inside the panel and overlap none of the others. geometry() is
    // relative to the parent, so the comparison is for controls placed directly on the panel.
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(Find<QWidget>("pnlHighScores")->rect().contains(control->geometry()));
        for (QWidget *other : controls) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(HallOfFame, EveryChangeIsOnDiskAtOnce)
{
    Open();
    PlayOne(QStringLiteral("Ann"), 500);
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), std::vector<std::string>{"Ann"}) << "entered";

    Begin(2);
    Finish(0, 300);
    // The file already has player 0's result at this point, under its display name, though nobody
    // has been asked for a name yet.
    EXPECT_EQ(window->Session().GameStage(), gmActive) << "the other game goes on";
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), (std::vector<std::string>{"Ann", RightPlayer}))
        << "a two-player result, at its game over";
    // Player 0's 300 becomes Bob, and the Cancel leaves player 1's 100 under its display name. The
    // rename has to reach the file as well.
    nameAnswers = {{QStringLiteral("Bob"), true}, {std::nullopt, false}};
    Finish(1, 100);
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), (std::vector<std::string>{"Ann", "Bob", LeftPlayer}))
        << "renamed";

    Click("btnCloseScores");
    Click("btnHallOfFame");
    ShowTable(0, 1);
    messageAnswers = {MessageResult::Yes};
    Find<QAction>("mnuClear")->trigger();
    EXPECT_EQ(OnDisk()[0][1].Count(), 0) << "cleared";
    EXPECT_EQ(shown.size(), 1u) << "only the question";
}

// Two copies of the game in one folder: each write takes in what the other wrote, so neither
// loses the other's results.
TEST_F(HallOfFame, TwoCopiesInOneFolderKeepEachOthersResults)
{
    Open();
    std::unique_ptr<TfrmMain> other;
    // The fixture's helpers work on window, so swapping the two pointers chooses which copy plays.
    // The first swap also keeps the second Open() from destroying the first copy.
    std::swap(window, other);
    Open(); // the second copy, started while the first runs
    std::swap(window, other);

    PlayOne(QStringLiteral("Ann"), 300);
    std::swap(window, other);
    // Bob's write finds Ann's result in the file and takes it in, so this copy's table then holds
    // both.
    PlayOne(QStringLiteral("Bob"), 500);
    // The second copy's table shows the first one's result, the hand on its own only.
    EXPECT_EQ(Names(0, 1), (std::vector<std::string>{"Bob", "Ann"}));
    ASSERT_EQ(RowCount(), 2);
    EXPECT_TRUE(HasHand(Row(0)));
    EXPECT_FALSE(HasHand(Row(1)));

    std::swap(window, other);
    // The first copy's memory does not follow the file by itself. It catches up when its table is
    // opened again or when it writes.
    EXPECT_EQ(Names(0, 1), std::vector<std::string>{"Ann"}) << "nothing written since";
    // Opened again, the first copy's table shows what the second one wrote meanwhile.
    Click("btnCloseScores");
    Click("btnHallOfFame");
    ShowTable(0, 1);
    EXPECT_EQ(Names(0, 1), (std::vector<std::string>{"Bob", "Ann"}));
    ASSERT_EQ(RowCount(), 2);
    EXPECT_FALSE(HasHand(Row(0)));
    EXPECT_TRUE(HasHand(Row(1))) << "the hand on its own result";
    Click("btnCloseScores");
    // 400 falls between Bob's 500 and Ann's 300. The write must put it there without losing Bob,
    // who came from the other copy.
    PlayOne(QStringLiteral("Cid"), 400);
    EXPECT_EQ(Names(0, 1), (std::vector<std::string>{"Bob", "Cid", "Ann"}));
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), (std::vector<std::string>{"Bob", "Cid", "Ann"}));

    // A result the first copy has not seen yet (written while it shows its table) outlives its
    // clear of the table.
    Click("btnCloseScores");
    Click("btnHallOfFame");
    ShowTable(0, 1);
    std::swap(window, other);
    PlayOne(QStringLiteral("Dan"), 50);
    std::swap(window, other);
    messageAnswers = {MessageResult::Yes};
    // The clear takes away what this copy had in its table: Bob, Cid and Ann. Dan came into the
    // file after that table was shown, so he is not among them and remains, in memory and on the
    // screen.
    Find<QAction>("mnuClear")->trigger();
    EXPECT_EQ(Names(0, 1), std::vector<std::string>{"Dan"});
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0)->text(1), "Dan");

    // Closing, each in turn, brings nothing cleared back.
    window->close();
    // Each copy writes once more as it closes. The second one still had the cleared names in
    // memory, and must not write them back.
    window.reset();
    std::swap(window, other);
    window->close();
    window.reset();
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), std::vector<std::string>{"Dan"});
    EXPECT_EQ(shown.size(), 1u) << "only the question";
}

// The hall of fame cannot be written for a while. The player hears of it once; the results wait
// in memory and are written as soon as it works again.
TEST_F(HallOfFame, FailedWriteIsToldOnceAndDoneLater)
{
    const test::StoppableFolder folder(directory.path().toStdString());
    if (!folder.Usable())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // The window takes the file's folder from the working directory at the time it is opened.
    // Changing back right afterwards does not move the file: it is still looked for in this folder
    // at the end.
    QDir::setCurrent(QString::fromStdString(folder.Path().string()));
    Open();
    QDir::setCurrent(directory.path());
    folder.StopWrites(true);
    Begin(2);
    Finish(0, 300);
    EXPECT_TRUE(shown.empty()) << "no message box in the way of the game still played";
    // Both names are cancelled, so the two results keep their display names and can be recognised
    // in the list below.
    nameAnswers = {{std::nullopt, false}, {std::nullopt, false}};
    Finish(1, 200);
    PlayOne(QStringLiteral("Ann"), 250);
    PlayOne(QStringLiteral("Bob"), 100);
    ASSERT_EQ(shown.size(), 1u) << "told once, not at every change";
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
    EXPECT_NE(shown[0].Text.find("zorblet.hsc"), std::string::npos);
    EXPECT_NE(shown[0].Text.find("будут записаны при следующем изменении"), std::string::npos);
    // By score: 300, 250, 200 and 100. Not one of them has reached the file so far.
    const std::vector<std::string> all{RightPlayer, "Ann", LeftPlayer, "Bob"};
    EXPECT_EQ(Names(0, 1), all) << "kept in memory";
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "zorblet.hsc"));

    // Nothing changes in the tables from here on, so it is the write at exit that has to bring all
    // four results into the file.
    folder.StopWrites(false);
    window->close();
    window.reset();
    EXPECT_EQ(shown.size(), 1u) << "the write at exit went through";
    TTopLists read;
    std::int32_t type = 0;
    std::int32_t level = 0;
    ASSERT_EQ(LoadHallOfFame(folder.Path() / "zorblet.hsc", read, type, level).Status,
              THallOfFameRead::Read);
    EXPECT_EQ(NamesOf(read[0][1]), all);
}

// Paths at which the hall of fame is never read nor written over: said once at start, the
// results kept in memory and reported unwritten at exit, and the path left as it was.
struct Untouchable
{
    const char *what;
    // Puts the obstacle at the given path. It returns nothing, which is what lets the cases use
    // ASSERT inside it.
    std::function<void(const std::filesystem::path &file)> make;
    const char *russian; // the start of the message at start
    const char *english;
};

void PrintTo(const Untouchable &c, std::ostream *out)
{
    *out << c.what;
}

class UntouchableHallOfFame : public HallOfFame, public testing::WithParamInterface<Untouchable>
{
};

TEST_P(UntouchableHallOfFame, IsToldAtStartAndLeftAsItWas)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        // Clears away what the round before left. A symbolic link is removed itself and not
        // followed, so the device one of the cases points to is not touched.
        std::filesystem::remove(HallOfFameFile());
        GetParam().make(HallOfFameFile());
        // symlink_status looks at the link and not at its target. A link replaced by a regular
        // file would show up as another type, and a link to itself can be examined without an
        // error.
        const auto kind = std::filesystem::symlink_status(HallOfFameFile()).type();
        // Written before the window is built, because the message at start has to be in this
        // language already.
        settings.WriteInt(RegistryKeyPath, "Language", english ? 2 : 1);
        shown.clear();
        Open();
        ASSERT_EQ(shown.size(), 1u);
        const std::string text = shown[0].Text;
        EXPECT_EQ(text.rfind(english ? GetParam().english : GetParam().russian, 0), 0u) << text;
        EXPECT_NE(text.find(english ? "will not be written to it" : "в него записаны не будут"),
                  std::string::npos)
            << text;

        PlayOne(QStringLiteral("Ann"), 300);
        EXPECT_EQ(Names(0, 1), std::vector<std::string>{"Ann"}) << "kept in memory";
        EXPECT_EQ(shown.size(), 1u) << "nothing more until exit";
        window->close();
        window.reset();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[1].Text.find(english ? "were not written" : "не записаны"), std::string::npos)
            << shown[1].Text;
        EXPECT_EQ(std::filesystem::symlink_status(HallOfFameFile()).type(), kind);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths,
    UntouchableHallOfFame,
    testing::Values(
        Untouchable{"fifo",
                    [](const auto &file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                    "Файл таблицы игроков не является обычным файлом",
                    "The Hall of Fame's file is not a regular file"},
        Untouchable{"device",
                    [](const auto &file) { std::filesystem::create_symlink("/dev/null", file); },
                    "Файл таблицы игроков не является обычным файлом",
                    "The Hall of Fame's file is not a regular file"},
        Untouchable{"link_loop",
                    [](const auto &file) { std::filesystem::create_symlink(file, file); },
                    "Файл таблицы игроков есть, но прочитать его не удалось",
                    "The Hall of Fame file is there but could not be read"}),
    [](const testing::TestParamInfo<Untouchable> &info) { return std::string(info.param.what); });

// Something no copy of the game makes stands where the hall of fame's lock goes: every result
// reaches the file at once and at exit, the player is told nothing, and what cannot be removed
// safely stays as it was.
class LockPlaceOfTheHallOfFame : public HallOfFame,
                                 public testing::WithParamInterface<test::LockObstacleCase>
{
};

TEST_P(LockPlaceOfTheHallOfFame, HoldsNoResultBack)
{
    const test::LockObstacleCase &c = GetParam();
    const std::filesystem::path lock = HallOfFameFile().string() + ".lock";
    // In place before the window opens, so the first write of the run already meets it.
    ASSERT_TRUE(test::MakeLockObstacle(lock, c.kind));
    Open();
    PlayOne(QStringLiteral("Ann"), 300);
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), std::vector<std::string>{"Ann"});
    Click("btnCloseScores");
    PlayOne(QStringLiteral("Bob"), 200);
    window->close();
    window.reset();
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(shown.empty()) << shown.front().Text;
    // An obstacle that stays has to be exactly as it was made; one that does not has to be gone,
    // with no lock left in its place either. symlink_status makes a link with no target count as
    // something still there.
    if (c.stays)
        EXPECT_TRUE(test::LockObstacleIntact(lock, c.kind));
    else
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock)));
}

INSTANTIATE_TEST_SUITE_P(Obstacles,
                         LockPlaceOfTheHallOfFame,
                         testing::ValuesIn(test::LockObstaclesNotWaitedFor()),
                         [](const testing::TestParamInfo<test::LockObstacleCase> &info) {
                             return std::string(info.param.name);
                         });

// A damaged hall of fame on a full disk: no whole copy of it can be made, so it stays exactly as
// it was, and the run's results are reported unwritten.
TEST_F(HallOfFame, DamagedFileOnAFullDiskStaysAsItWas)
{
    const test::SmallDisk disk(directory.filePath("disk").toStdString());
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root and a tmpfs";
    const std::filesystem::path file = disk.Path() / "zorblet.hsc";
    // The length is given because the text has zero bytes in it and would otherwise end at the
    // first: 4 bytes and the 7 of the word make 11.
    const std::string damaged("\x07\0\0\0garbage", 11);
    std::ofstream(file, std::ios::binary) << damaged;
    // Filled after the damaged file is written and before the window opens, so that the file
    // itself fits but a copy of it does not.
    disk.FillUp();
    QDir::setCurrent(QString::fromStdString(disk.Path().string()));
    Open();
    QDir::setCurrent(directory.path());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text.rfind("Файл таблицы игроков повреждён", 0), 0u) << shown[0].Text;
    EXPECT_NE(shown[0].Text.find("в него записаны не будут"), std::string::npos);

    PlayOne(QStringLiteral("Ann"), 300);
    // What was said at start holds for the whole run. With room on the disk again a copy could be
    // made, but the file is still not to be touched.
    std::filesystem::remove(disk.Path() / "filler"); // room again: still left alone
    window->close();
    window.reset();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].Text.find("не записаны"), std::string::npos);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    // With the filler removed, the damaged file has to be the one entry in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no copy, whole or partial";
}

// A hall of fame cut inside its first table: the entry before the cut is shown, and written back
// with the new result; the file as it was is copied aside and the player told where.
TEST_F(HallOfFame, FileCutInsideATableKeepsTheEntriesBeforeTheCut)
{
    // Returns the bytes it wrote, to be compared with the copy set aside at the end.
    const std::string cut = test::WriteCutHallOfFame(HallOfFameFile());

    Open();
    const std::filesystem::path copy = HallOfFameFile().string() + ".damaged";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text.rfind("Файл таблицы игроков повреждён. Прочитанное сохранено", 0), 0u)
        << shown[0].Text;
    EXPECT_NE(shown[0].Text.find(copy.string()), std::string::npos) << shown[0].Text;
    EXPECT_EQ(Names(0, 0), std::vector<std::string>{"Alpha"});

    Begin(1);
    nameAnswers = {{QStringLiteral("Ann"), true}};
    // Classic and easy, the table the cut went through, so that the new result has to join the
    // rescued entry there. Its 300 puts Ann above Alpha.
    Finish(0, 300, gtClassic, glEasy);
    EXPECT_EQ(NamesOf(OnDisk()[0][0]), (std::vector<std::string>{"Ann", "Alpha"}));
    window->close();
    window.reset();
    EXPECT_EQ(NamesOf(OnDisk()[0][0]), (std::vector<std::string>{"Ann", "Alpha"}));
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cut);
    // The first write replaced the damaged file with a whole one. The write at exit therefore has
    // nothing to copy, and no second copy may appear.
    EXPECT_FALSE(std::filesystem::exists(HallOfFameFile().string() + ".damaged-2"));
    EXPECT_EQ(shown.size(), 1u);
}

// Another program damages the file while this one runs: the damaged file is kept whole beside
// it before it is replaced, and the player is told once no game is being played.
TEST_F(HallOfFame, FileDamagedWhileRunningIsCopiedBeforeItIsReplaced)
{
    Open();
    const std::string damaged("\x05\0\0\0", 4);
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the game starts.
    std::ofstream(HallOfFameFile(), std::ios::binary) << damaged;
    // Two players, because the write then happens at the first game over while the other game is
    // still running: the copy has to be made at once, but the message has to wait.
    Begin(2);
    Finish(0, 300);
    EXPECT_TRUE(shown.empty()) << "not while the other game goes on";
    const std::filesystem::path copy = HallOfFameFile().string() + ".damaged";
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), std::vector<std::string>{RightPlayer});

    nameAnswers = {{QStringLiteral("Ann"), true}, {std::nullopt, false}};
    Finish(1, 200);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Text.find(copy.string()), std::string::npos) << shown[0].Text;
    // The write after the names finds a file that is whole again. It just renames player 0's
    // result, and makes no second copy.
    EXPECT_EQ(NamesOf(OnDisk()[0][1]), (std::vector<std::string>{"Ann", LeftPlayer}));
    EXPECT_FALSE(std::filesystem::exists(HallOfFameFile().string() + ".damaged-2"));
}

} // namespace
} // namespace zorblet
