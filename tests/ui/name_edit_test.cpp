#include "ui/NameEdit.h"

#include "dialog_runner.h"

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

namespace zorblet {
namespace {

// Types text into a widget one key at a time, each key carrying its character, as a keyboard
// with that layout would.
void Type(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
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
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

// What exec() returns when the dialog was still open after the action and the test closed it.
using test::StillOpen;

class NameDialog : public testing::Test
{
protected:
    int ExecWith(const std::function<void()> &action) { return test::ExecWith(dialog, action); }

    TdlgEnterName dialog;
};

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
        QObject *control = dialog.findChild<QObject *>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property("Tag").toInt(), c.tag);
        EXPECT_EQ(control->property("text").toString(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(dialog.edtName->objectName(), "edtName");
    EXPECT_EQ(dialog.edtName->property("Tag").toInt(), 12);
    EXPECT_EQ(dialog.lblCongrat->objectName(), "lblCongrat");
    // The OK button's text is Cyrillic, not the Latin "OK".
    EXPECT_EQ(dialog.OKBtn->text(), QString::fromUtf8("\u041e\u041a"));
    EXPECT_TRUE(dialog.lblBlank->isHidden());
    EXPECT_TRUE(dialog.OKBtn->isDefault());
}

TEST_F(NameDialog, EveryControlLiesInsideTheDialogWithoutOverlapping)
{
    const QList<QWidget *> controls{dialog.lblCongrat,
                                    dialog.Label2,
                                    dialog.edtName,
                                    dialog.lblRefusal,
                                    dialog.OKBtn,
                                    dialog.CancelBtn};
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(dialog.rect().contains(control->geometry()));
        for (QWidget *other : controls) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(NameDialog, LongestCongratulationFitsItsLabel)
{
    for (const char *text :
         {"Игрок справа, Вы заняли в таблице лучших игроков 10-е место!",
          "Congratulations! Right Player, you got a 10th place in the Hall Of Fame!"}) {
        SCOPED_TRACE(text);
        dialog.lblCongrat->setText(QString::fromUtf8(text));
        EXPECT_LE(dialog.lblCongrat->heightForWidth(dialog.lblCongrat->width()),
                  dialog.lblCongrat->height());
    }
}

struct Entry
{
    const char *typed;
    const char *kept;
    bool refused;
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
    dialog.edtName->insert(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(dialog.edtName->text(), QString::fromUtf8(GetParam().kept));
    EXPECT_EQ(!dialog.lblRefusal->isHidden(), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Names,
    NameEntry,
    testing::Values(Entry{"Анна", "Анна", false},
                    Entry{"John O'Brien-Smith 2nd, Jr.!", "John O'Brien-Smith 2nd, Jr.!", false},
                    Entry{"Ёлка № 5 «ура» — €", "Ёлка № 5 «ура» — €", false},
                    // A letter pasted as a base letter and a combining breve is one letter.
                    Entry{"\u0438\u0306", "\u0439", false},
                    Entry{"日本", "", true},
                    Entry{"Ann😀", "Ann", true},
                    // Windows-1251 has no Latin letters with accents.
                    Entry{"Zoë", "Zo", true},
                    Entry{"Ива日本нов", "Иванов", true},
                    Entry{"a\tb", "ab", true}));

TEST_F(NameDialog, RefusedCharactersLeaveTheCursorAfterWhatWasTyped)
{
    dialog.edtName->setText(QStringLiteral("Ann"));
    dialog.edtName->setCursorPosition(1);
    dialog.edtName->insert(QString::fromUtf8("日x😀y"));
    EXPECT_EQ(dialog.edtName->text(), "Axynn");
    EXPECT_EQ(dialog.edtName->cursorPosition(), 3);
}

TEST_F(NameDialog, TypedAndComposedCharactersAreRefusedToo)
{
    Type(dialog.edtName, QString::fromUtf8("Zoe😀"));
    EXPECT_EQ(dialog.edtName->text(), QString::fromUtf8("Zoe"));
    EXPECT_FALSE(dialog.lblRefusal->isHidden());

    dialog.edtName->clear();
    Compose(dialog.edtName, QString::fromUtf8("日本"));
    Compose(dialog.edtName, QString::fromUtf8("Петя"));
    EXPECT_EQ(dialog.edtName->text(), QString::fromUtf8("Петя"));
}

TEST_F(NameDialog, RefusalTextIsTheOneGivenAndGoesAwayWhenTheDialogOpensAgain)
{
    dialog.SetRefusalText(QStringLiteral("Only Russian and Latin letters"));
    EXPECT_EQ(dialog.RefusalText(), "Only Russian and Latin letters");
    EXPECT_EQ(dialog.lblRefusal->text(), "Only Russian and Latin letters");
    dialog.edtName->insert(QString::fromUtf8("日"));
    ASSERT_FALSE(dialog.lblRefusal->isHidden());
    bool hiddenAtOpening = false;
    ExecWith([&] { hiddenAtOpening = dialog.lblRefusal->isHidden(); });
    EXPECT_TRUE(hiddenAtOpening);
}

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
    dialog.edtName->setText(QStringLiteral("Player"));
    QString typed;
    const int result = ExecWith([&] {
        Type(dialog.edtName, QStringLiteral("Анна"));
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
        focused = QApplication::focusWidget();
        centre = dialog.frameGeometry().center();
    });
    EXPECT_EQ(focused, dialog.edtName);
    const QPoint screenCentre = dialog.screen()->geometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 1);
}

} // namespace
} // namespace zorblet
