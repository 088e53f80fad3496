// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/NameEdit.h"

#include "dialog_runner.h"

#include "platform/core/timer.h"
#include "platform/qt/quit_request.h"
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <set>

namespace zorblet {
namespace {

// Types text into a widget one key at a time, each key carrying its character, as a keyboard
// with that layout would.
void Type(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the basic plane takes two QChars and must travel in one key event, or
        // the widget would get half a character. In "Zoe😀" the size is 5: at index 3 the length is
        // 2, the last statement moves the index to 4 and the loop's own step to 5.
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        // The key code is unknown on purpose: the character is carried by the event's text alone.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &release);
        i += length - 1;
    }
}

// Text an input method composed and hands over at once.
void Compose(QWidget *widget, const QString &text)
{
    // A commit arrives as an input method event with no key presses, so it takes a different way
    // into the box than Type().
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

// What exec() returns when the dialog was still open after the action and the test closed it.
using test::StillOpen;

// The dialog on virtual time. ExecWith acts once the dialog takes keys, its settling time
// after opening over; ExecAtOnce acts the moment it is active.
class NameDialog : public testing::Test
{
protected:
    int ExecWith(const std::function<void()> &action)
    {
        return test::ExecWith(dialog, [&] {
            // Passes the settling time on the manual engine inside the dialog's event loop, so no
            // real waiting is needed before the keys count.
            engine.Advance(TdlgEnterName::SettleTime);
            action();
        });
    }
    int ExecAtOnce(const std::function<void()> &action) { return test::ExecWith(dialog, action); }

    // The engine comes before its installer, and both before the dialog, so destruction in reverse
    // order removes the dialog while its engine still exists.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    TdlgEnterName dialog; // made after the engine is installed, so its timer runs on it
};

// One row of the table below: a control's object name, its Tag and its text in UTF-8.
struct Control
{
    const char *name;
    int tag;
    const char *text;
};

TEST_F(NameDialog, ControlsCarryTheirNamesTagsAndDesignTexts)
{
    EXPECT_EQ(dialog.objectName(), "dlgEnterName");
    EXPECT_EQ(dialog.property("Tag").toInt(), 13);
    EXPECT_EQ(dialog.windowTitle(), "Победа!");
    EXPECT_EQ(dialog.size(), QSize(401, 214));
    const Control controls[] = {
        {"lblBlank", 10, "%s, Вы заняли в таблице лучших игроков %d-е место!"},
        {"Label2", 11, "Введите ваше имя"},
        {"OKBtn", 17, "ОК"},
        {"CancelBtn", 18, "Отмена"},
    };
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        // Looked up as a plain QObject and read through the "text" property, so labels and buttons
        // go through the same loop.
        QObject *control = dialog.findChild<QObject *>(QString::fromLatin1(c.name));
        // Ends the whole test at a missing control, since the lines after it dereference the
        // pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property("Tag").toInt(), c.tag);
        EXPECT_EQ(control->property("text").toString(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(dialog.edtName->objectName(), "edtName");
    EXPECT_EQ(dialog.edtName->property("Tag").toInt(), 12);
    EXPECT_EQ(dialog.lblCongrat->objectName(), "lblCongrat");
    // The OK button's text is Cyrillic, not the Latin "OK".
    EXPECT_EQ(dialog.OKBtn->text(), QString::fromUtf8("\u041e\u041a"));
    // This label carries the pattern with its %s and %d placeholders and must not be seen;
    // lblCongrat is a separate label.
    EXPECT_TRUE(dialog.lblBlank->isHidden());
    EXPECT_TRUE(dialog.OKBtn->isDefault());
}

TEST_F(NameDialog, EveryControlLiesInsideTheDialogWithoutOverlapping)
{
    const QList<QWidget *> controls{dialog.lblCongrat,
                                    dialog.Label2,
                                    dialog.edtName,
                                    dialog.lblRefusal,
                                    dialog.lblKeptName,
                                    dialog.OKBtn,
                                    dialog.CancelBtn};
    // The two notes under the box share their place: one is shown at a time.
    const auto notes = [&](QWidget *a, QWidget *b) {
        return (a == dialog.lblRefusal && b == dialog.lblKeptName)
               || (a == dialog.lblKeptName && b == dialog.lblRefusal);
    };
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(dialog.rect().contains(control->geometry()));
        for (QWidget *other : controls) {
            if (other != control && !notes(control, other)) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(NameDialog, LongestCongratulationFitsItsLabel)
{
    // The longest case in each language: a long player name together with a two-digit place.
    for (const char *text :
         {"Игрок справа, Вы заняли в таблице лучших игроков 10-е место!",
          "Congratulations! Right Player, you got a 10th place in the Hall Of Fame!"}) {
        SCOPED_TRACE(text);
        dialog.lblCongrat->setText(QString::fromUtf8(text));
        // heightForWidth() gives the height the text needs once wrapped to the label's width, so a
        // line too many shows up as a greater height.
        EXPECT_LE(dialog.lblCongrat->heightForWidth(dialog.lblCongrat->width()),
                  dialog.lblCongrat->height());
    }
}

struct Entry
{
    const char *typed;
    const char *kept;
    bool refused;
    // The name the line under the box says the hall of fame keeps; none when it is hidden.
    const char *keptLine = nullptr;
};

void PrintTo(const Entry &entry, std::ostream *out)
{
    *out << '"' << entry.typed << '"';
}

class NameEntry : public NameDialog, public testing::WithParamInterface<Entry>
{
};

TEST_P(NameEntry, KeepsOnlyWhatTheHallOfFameFileCanHold)
{
    dialog.SetKeptNameText(QStringLiteral("Kept as: %1"));
    dialog.edtName->insert(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(dialog.edtName->text(), QString::fromUtf8(GetParam().kept));
    EXPECT_EQ(!dialog.lblRefusal->isHidden(), GetParam().refused);
    if (GetParam().keptLine) {
        EXPECT_FALSE(dialog.lblKeptName->isHidden());
        EXPECT_EQ(dialog.lblKeptName->text(),
                  QStringLiteral("Kept as: ") + QString::fromUtf8(GetParam().keptLine));
        EXPECT_EQ(dialog.KeptName(), QString::fromUtf8(GetParam().keptLine));
    } else {
        EXPECT_TRUE(dialog.lblKeptName->isHidden());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names,
    NameEntry,
    testing::Values(Entry{"Анна", "Анна", false},
                    Entry{"John O'Brien-Smith 2nd, Jr.!", "John O'Brien-Smith 2nd, Jr.!", false},
                    Entry{"Ёлка № 5 «ура» — €", "Ёлка № 5 «ура» — €", false},
                    // A letter pasted as a base letter and a combining breve is one letter.
                    Entry{"\u0438\u0306", "\u0439", false},
                    Entry{"Іван Ґонта, Їжак Єва, Ўладзь", "Іван Ґонта, Їжак Єва, Ўладзь", false},
                    Entry{"日本", "", true},
                    Entry{"Ann😀", "Ann", true},
                    // Windows-1251 has no Latin letters with accents: the name stays as typed,
                    // and the line tells how it is kept.
                    Entry{"Zoë", "Zoë", false, "Zoe"},
                    Entry{"Jürgen Łukasz", "Jürgen Łukasz", false, "Jurgen Lukasz"},
                    Entry{"Ива日本нов", "Иванов", true},
                    // The letters stay; the refusal tells of the others instead of the line.
                    Entry{"Søren 日本", "Søren ", true},
                    Entry{"a\tb", "ab", true}));

TEST_F(NameDialog, RefusalNamesTheCharactersAndGoesWithTheNextChange)
{
    dialog.SetRefusalText(QStringLiteral("Not kept"));
    dialog.SetKeptNameText(QStringLiteral("Kept as: %1"));
    dialog.edtName->insert(QString::fromUtf8("Éloïse 日本😀日"));
    EXPECT_EQ(dialog.lblRefusal->text(), QString::fromUtf8("Not kept: 日 本 😀"));
    EXPECT_TRUE(dialog.lblKeptName->isHidden());
    // A refusal that leaves the box as it was stands too.
    dialog.edtName->insert(QString::fromUtf8("日"));
    EXPECT_FALSE(dialog.lblRefusal->isHidden());
    EXPECT_EQ(dialog.lblRefusal->text(), QString::fromUtf8("Not kept: 日"));
    Type(dialog.edtName, QStringLiteral("x"));
    EXPECT_TRUE(dialog.lblRefusal->isHidden());
    EXPECT_EQ(dialog.lblKeptName->text(), QString::fromUtf8("Kept as: Eloise x"));
}

TEST_F(NameDialog, KeptNameLineFollowsTheTypingAndShowsTheProposalAtOnce)
{
    dialog.SetKeptNameText(QStringLiteral("Kept as: %1"));
    dialog.Propose(QString::fromUtf8("Hráč"));
    bool shownAtOpening = false;
    QString shown;
    ExecWith([&] {
        shownAtOpening = dialog.lblKeptName->isVisible();
        shown = dialog.lblKeptName->text();
    });
    EXPECT_TRUE(shownAtOpening);
    EXPECT_EQ(shown, "Kept as: Hrac");
    dialog.edtName->setText(QStringLiteral("Hra"));
    EXPECT_TRUE(dialog.lblKeptName->isHidden());
    // Typed as a base letter and a combining mark, it still reads as typed.
    dialog.edtName->setText(QString::fromUtf8("\u0419\u0438\u0306"));
    EXPECT_TRUE(dialog.lblKeptName->isHidden());
    Type(dialog.edtName, QString::fromUtf8("ß"));
    EXPECT_EQ(dialog.lblKeptName->text(), QString::fromUtf8("Kept as: Ййss"));
}

// However the dialog is drawn, the line stays on one line inside its label, in the dialog's
// font, between the box and the buttons: a name too long for it ends in an ellipsis.
TEST_F(NameDialog, KeptNameLineFitsItsLabelAtEveryZoom)
{
    dialog.SetKeptNameText(QStringLiteral("The hall of fame will keep the name as: %1"));
    dialog.edtName->setText(QString::fromUtf8("Łukasz Grzegorz Brzęczyszczykiewicz-Wójcik"));
    const QLabel &line = *dialog.lblKeptName;
    for (const qreal zoom : {1.0, 1.5, 2.0, 3.0, 1.0}) {
        SCOPED_TRACE(zoom);
        // Drawn at the scale before it opens, as over a zoomed window.
        ZoomDialog(dialog, zoom);
        QString text;
        int width = 0;
        int height = 0;
        ExecWith([&] {
            text = line.text();
            width = line.fontMetrics().horizontalAdvance(text);
            height = line.heightForWidth(line.width());
        });
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("The hall of fame will keep the name as: Lukasz")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QChar(0x2026)));
        EXPECT_LE(width, line.contentsRect().width());
        EXPECT_LT(height, 2 * line.fontMetrics().height()); // one line
        EXPECT_EQ(line.font().pixelSize(), dialog.Label2->font().pixelSize());
        EXPECT_TRUE(dialog.rect().contains(line.geometry()));
        EXPECT_GT(line.geometry().top(), dialog.edtName->geometry().bottom());
        EXPECT_LT(line.geometry().bottom(), dialog.OKBtn->geometry().top());
    }
}

TEST_F(NameDialog, RefusedCharactersLeaveTheCursorAfterWhatWasTyped)
{
    dialog.edtName->setText(QStringLiteral("Ann"));
    dialog.edtName->setCursorPosition(1);
    // With the cursor after "A", the box keeps "x" and "y" from the four characters: "A" + "xy" +
    // "nn" gives "Axynn", and the cursor moves from 1 to 1 + 2 = 3.
    dialog.edtName->insert(QString::fromUtf8("日x😀y"));
    EXPECT_EQ(dialog.edtName->text(), "Axynn");
    EXPECT_EQ(dialog.edtName->cursorPosition(), 3);
}

TEST_F(NameDialog, TypedAndComposedCharactersAreRefusedToo)
{
    // Refusal has to work for each way into the box: key by key here, by input method below, and
    // by insert() in the tests above.
    Type(dialog.edtName, QString::fromUtf8("Zoe😀"));
    EXPECT_EQ(dialog.edtName->text(), QString::fromUtf8("Zoe"));
    EXPECT_FALSE(dialog.lblRefusal->isHidden());

    dialog.edtName->clear();
    Compose(dialog.edtName, QString::fromUtf8("日本"));
    // Follows a wholly refused commit, showing that a refusal leaves nothing behind and does not
    // block the next commit.
    Compose(dialog.edtName, QString::fromUtf8("Петя"));
    EXPECT_EQ(dialog.edtName->text(), QString::fromUtf8("Петя"));
}

TEST_F(NameDialog, RefusalTextIsTheOneGivenAndGoesAwayWhenTheDialogOpensAgain)
{
    dialog.SetRefusalText(QStringLiteral("Only Russian and Latin letters"));
    EXPECT_EQ(dialog.RefusalText(), "Only Russian and Latin letters");
    EXPECT_EQ(dialog.lblRefusal->text(), "Only Russian and Latin letters");
    dialog.edtName->insert(QString::fromUtf8("日"));
    // Without the label showing at this point, finding it hidden after opening would prove
    // nothing.
    ASSERT_FALSE(dialog.lblRefusal->isHidden());
    bool hiddenAtOpening = false;
    // Read inside the event loop, while the dialog is open.
    ExecWith([&] { hiddenAtOpening = dialog.lblRefusal->isHidden(); });
    EXPECT_TRUE(hiddenAtOpening);
}

// A way to end the dialog, with the exec() result it must give.
struct Ending
{
    const char *how;
    std::function<void(TdlgEnterName &)> act;
    int result;
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.how;
}

class NameDialogEnding : public NameDialog, public testing::WithParamInterface<Ending>
{
};

TEST_P(NameDialogEnding, EndsWithItsResult)
{
    // Set before exec(), so that the dialog finds a text to select when it opens.
    dialog.edtName->setText(QStringLiteral("Player"));
    QString typed;
    const int result = ExecWith([&] {
        Type(dialog.edtName, QStringLiteral("Анна"));
        // Taken before the act, because that closes the dialog.
        typed = dialog.edtName->text();
        GetParam().act(dialog);
    });
    EXPECT_EQ(result, GetParam().result);
    // The proposal is selected at opening, so typing replaces it.
    EXPECT_EQ(typed, "Анна");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons,
    NameDialogEnding,
    testing::Values(
        Ending{"OK", [](TdlgEnterName &d) { d.OKBtn->click(); }, QDialog::Accepted},
        Ending{"Enter in the box",
               [](TdlgEnterName &d) { QTest::keyClick(d.edtName, Qt::Key_Return); },
               QDialog::Accepted},
        Ending{"Cancel", [](TdlgEnterName &d) { d.CancelBtn->click(); }, QDialog::Rejected},
        Ending{"Escape",
               [](TdlgEnterName &d) { QTest::keyClick(d.edtName, Qt::Key_Escape); },
               QDialog::Rejected}));

TEST_F(NameDialog, OpensCentredOnTheScreenWithTheFocusInTheBox)
{
    QWidget *focused = nullptr;
    QPoint centre;
    ExecWith([&] {
        // Focus and position are read while the dialog is open; once exec() returns it is closed
        // and no longer has the focus.
        focused = QApplication::focusWidget();
        centre = dialog.frameGeometry().center();
    });
    EXPECT_EQ(focused, dialog.edtName);
    const QPoint screenCentre = dialog.screen()->geometry().center();
    // Allows one pixel for the rounding in QRect::center().
    EXPECT_LE((centre - screenCentre).manhattanLength(), 1);
}

// Key events as the X server sends them for a held key: the press, then its repeat as pairs
// of release and press marked as auto-repeat, then the real release.
void Press(QWidget *to, Qt::Key key, const QString &text, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &press);
}

void Release(QWidget *to, Qt::Key key, const QString &text, bool autoRepeat = false)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &release);
}

void Repeat(QWidget *to, Qt::Key key, const QString &text)
{
    // The release comes first and is marked as auto-repeat like the press. Code that took it for a
    // real release would think the key had been let go.
    Release(to, key, text, true);
    Press(to, key, text, true);
}

// Builds the set from events made with the same QKeyEvent constructor as those of Press() and
// Release(), so that a key held at opening and its later events are identified from like data.
TPhysicalKeys HeldKeys(std::initializer_list<Qt::Key> keys)
{
    TPhysicalKeys held;
    for (const Qt::Key key : keys)
        held.insert(PhysicalKeyOf(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier)));
    return held;
}

TEST_F(NameDialog, KeysHeldAtOpeningTypeNothingUntilReleased)
{
    dialog.Propose(QStringLiteral("Игрок"));
    dialog.SetKeysHeld(HeldKeys({Qt::Key_Space, Qt::Key_Return}));
    QString whileHeld;
    bool openWhileHeld = false;
    QString typed;
    const int result = ExecAtOnce([&] {
        // Twice the settling time passes first, so what blocks the keys from here on is that they
        // are still held, not that the dialog has just opened.
        engine.Advance(2 * TdlgEnterName::SettleTime);
        for (int i = 0; i < 3; ++i) {
            // A space getting through would replace the selected proposal, and a Return getting
            // through would close the dialog; the two checks on whileHeld and openWhileHeld catch
            // these.
            Repeat(dialog.edtName, Qt::Key_Space, QStringLiteral(" "));
            Repeat(dialog.edtName, Qt::Key_Return, QStringLiteral("\r"));
        }
        whileHeld = dialog.edtName->text();
        openWhileHeld = dialog.isVisible();
        // Real releases, without the auto-repeat mark: from here the same keys may count again.
        Release(dialog.edtName, Qt::Key_Space, QStringLiteral(" "));
        Release(dialog.edtName, Qt::Key_Return, QStringLiteral("\r"));
        // The result is "Anna" and not "ИгрокAnna", so the proposal is still selected after all
        // the ignored keys.
        QTest::keyClicks(dialog.edtName, QStringLiteral("Anna"));
        typed = dialog.edtName->text();
    });
    EXPECT_EQ(whileHeld, "Игрок");
    EXPECT_TRUE(openWhileHeld);
    EXPECT_EQ(typed, "Anna");
    EXPECT_EQ(result, test::StillOpen);
}

TEST_F(NameDialog, KeysPressedJustAfterOpeningAreIgnoredUntilReleased)
{
    dialog.Propose(QStringLiteral("Игрок"));
    QString beforeRelease;
    QString afterRelease;
    bool openAfterEnter = false;
    ExecAtOnce([&] {
        // Comes at time 0 of the settling time; if it counted, it would accept the proposal and
        // close the dialog.
        QTest::keyClick(dialog.edtName, Qt::Key_Return);
        engine.Advance(TdlgEnterName::SettleTime - 1);
        openAfterEnter = dialog.isVisible();
        // Pressed 1 ms before the settling time ends, the latest moment at which a press is still
        // ignored. The next line reaches the end with the key down.
        Press(dialog.edtName, Qt::Key_X, QStringLiteral("x"));
        engine.Advance(1);
        // Held on past the settling time, it still types nothing; other keys do.
        Repeat(dialog.edtName, Qt::Key_X, QStringLiteral("x"));
        QTest::keyClicks(dialog.edtName, QStringLiteral("Yo"));
        beforeRelease = dialog.edtName->text();
        Release(dialog.edtName, Qt::Key_X, QStringLiteral("x"));
        // A fresh press after the real release types again, so "Yo" becomes "Yox".
        QTest::keyClick(dialog.edtName, Qt::Key_X);
        afterRelease = dialog.edtName->text();
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(beforeRelease, "Yo");
    EXPECT_EQ(afterRelease, "Yox");
}

// The game's keys of a player who plays on as the dialog opens: Space, the arrows, letters.
const std::set<int> GameKeys{32, 37, 39, 40, 'A', 'S', 'X', 'Z'};

struct TappedGameKeysCase
{
    const char *name;
    int pauseMs;          // after the taps, before typing
    const char *typed;    // then typed, key by key; empty for none
    const char *expected; // the name confirmed with Enter
};

void PrintTo(const TappedGameKeysCase &c, std::ostream *out)
{
    *out << c.name;
}

class TappedGameKeys : public NameDialog, public testing::WithParamInterface<TappedGameKeysCase>
{
};

// The player taps Space and the letters of the game on and on as the dialog comes up, well
// past its settling time: they never type over the proposal, which stays whole and selected,
// while a key that is no key of the game, or the game's keys after a quiet moment, type.
TEST_P(TappedGameKeys, KeepTheProposalUntilTypingBegins)
{
    const TappedGameKeysCase &c = GetParam();
    dialog.Propose(QStringLiteral("Игрок"));
    dialog.SetGameKeys(GameKeys);
    QString afterTaps;
    QString selected;
    QString typed;
    const int result = ExecAtOnce([&] {
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(dialog.edtName, i % 2 ? Qt::Key_X : Qt::Key_Space);
            QTest::keyClick(dialog.edtName, Qt::Key_Down);
            engine.Advance(TdlgEnterName::GameKeysQuiet / 3);
        }
        // A key pressed in the quiet time and released after it stays held back.
        Press(dialog.edtName, Qt::Key_Space, QStringLiteral(" "));
        engine.Advance(c.pauseMs);
        Release(dialog.edtName, Qt::Key_Space, QStringLiteral(" "));
        afterTaps = dialog.edtName->text();
        selected = dialog.edtName->selectedText();
        QTest::keyClicks(dialog.edtName, QString::fromUtf8(c.typed));
        typed = dialog.edtName->text();
        QTest::keyClick(dialog.edtName, Qt::Key_Return);
    });
    EXPECT_EQ(afterTaps, "Игрок");
    EXPECT_EQ(selected, "Игрок") << "still selected, so that typing replaces it";
    EXPECT_EQ(typed, QString::fromUtf8(c.expected));
    EXPECT_EQ(result, QDialog::Accepted) << "Enter confirms";
    EXPECT_EQ(dialog.Name(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    TappedGameKeys,
    testing::Values(
        TappedGameKeysCase{"EnterAtOnce", 0, "", "Игрок"},
        // A letter of no key of the game begins typing at once; then the game's letters type.
        TappedGameKeysCase{"OtherLetter", 100, "Masza", "Masza"},
        // In the quiet time the game's letters are still the game's.
        TappedGameKeysCase{"GameLetterTooSoon", TdlgEnterName::GameKeysQuiet - 100, "Sam", "m"},
        TappedGameKeysCase{"GameLetterAfterQuiet", TdlgEnterName::GameKeysQuiet, "Sam", "Sam"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NameDialog, EveryOpeningHoldsTheGameKeysBackAgain)
{
    dialog.SetGameKeys(GameKeys);
    for (int opening = 0; opening < 2; ++opening) {
        dialog.Propose(QStringLiteral("Игрок"));
        QString text;
        ExecAtOnce([&] {
            engine.Advance(TdlgEnterName::GameKeysQuiet - 1);
            QTest::keyClick(dialog.edtName, Qt::Key_Space);
            text = dialog.edtName->text();
            QTest::keyClicks(dialog.edtName, QStringLiteral("Ola"));
            QTest::keyClick(dialog.edtName, Qt::Key_Return);
        });
        EXPECT_EQ(text, "Игрок");
        EXPECT_EQ(dialog.Name(), "Ola");
    }
}

struct Confirmed
{
    const char *typed;
    // StillOpen here stands for a refused name; the name field is then not compared.
    int result;
    const char *name; // as kept, when confirmed
};

void PrintTo(const Confirmed &c, std::ostream *out)
{
    *out << '"' << c.typed << '"';
}

class NameConfirmed : public NameDialog, public testing::WithParamInterface<Confirmed>
{
};

TEST_P(NameConfirmed, KeepsTheNameWithoutBlanksAndRefusesAnEmptyOne)
{
    // A proposal is made so that the blank cases show it is not used in place of an empty name
    // when the player confirms.
    dialog.Propose(QStringLiteral("Игрок"));
    dialog.SetEmptyNameText(QStringLiteral("Please type a name"));
    const bool refused = GetParam().result == test::StillOpen;
    bool told = false;
    const int result = ExecWith([&] {
        dialog.edtName->setText(QString::fromUtf8(GetParam().typed));
        // Return confirms by the keyboard; in the refused cases the OK button is tried as well,
        // and the dialog must survive both to end as StillOpen.
        QTest::keyClick(dialog.edtName, Qt::Key_Return);
        if (refused) {
            // isVisible() works here because the dialog is on the screen, so it also covers the
            // label's parents.
            told = dialog.lblRefusal->isVisible()
                   && dialog.lblRefusal->text() == "Please type a name";
            dialog.OKBtn->click();
        }
    });
    EXPECT_EQ(result, GetParam().result);
    // The message must appear for a refused name and, as told stays false otherwise, the flag
    // matches in both kinds of case.
    EXPECT_EQ(told, refused);
    if (!refused) {
        EXPECT_EQ(dialog.Name(), QString::fromUtf8(GetParam().name));
    }
}

INSTANTIATE_TEST_SUITE_P(Names,
                         NameConfirmed,
                         testing::Values(Confirmed{" Anna ", QDialog::Accepted, "Anna"},
                                         Confirmed{"Anna Li", QDialog::Accepted, "Anna Li"},
                                         Confirmed{"   ", test::StillOpen, ""},
                                         Confirmed{"", test::StillOpen, ""}));

TEST_F(NameDialog, EmptyNameCanStillBeCancelled)
{
    const int result = ExecWith([&] {
        dialog.edtName->clear();
        // Provokes the refusal first, so that Cancel is tried in the state a refusal leaves
        // behind.
        dialog.OKBtn->click();
        dialog.CancelBtn->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

struct QuitCase
{
    const char *typed;
    const char *name; // as confirmed
};

void PrintTo(const QuitCase &c, std::ostream *out)
{
    *out << '"' << c.typed << '"';
}

class NameDialogQuit : public NameDialog, public testing::WithParamInterface<QuitCase>
{
protected:
    // The request is made through a free function and outlives the fixture, so it must be
    // withdrawn after each case or the next dialog would open with the program already ending.
    ~NameDialogQuit() override { ResetQuitRequest(); }
};

TEST_P(NameDialogQuit, EndingProgramConfirmsTheNameAsItStands)
{
    dialog.Propose(QStringLiteral("Игрок"));
    // Acts at once, with the engine never advanced: a request to quit must be honoured within the
    // settling time, when keys are still ignored.
    const int result = ExecAtOnce([&] {
        dialog.edtName->setText(QString::fromUtf8(GetParam().typed));
        RequestQuit();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), QString::fromUtf8(GetParam().name));
}

// Blanks around a name are cut off as on a normal confirmation. An empty or blank box cannot be
// refused when the program ends, so the proposal "Игрок" is taken instead.
INSTANTIATE_TEST_SUITE_P(Names,
                         NameDialogQuit,
                         testing::Values(QuitCase{" Anna ", "Anna"},
                                         QuitCase{"Игрок", "Игрок"},
                                         QuitCase{"  ", "Игрок"},
                                         QuitCase{"", "Игрок"}));

} // namespace
} // namespace zorblet
