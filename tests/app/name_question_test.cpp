// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The question of a name for the hall of fame on its own: a plain widget for the window behind
// it, the language in memory, the keyboard's part recorded, and the dialog answered by the test.

#include "app/name_question.h"

#include "app/language.h"
#include "app/language_control.h"
#include "model/top_list.h"
#include "platform/core/string_table.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/quit_request.h"
#include "ui/NameEdit.h"
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace zorblet {
namespace {

// "Анна" in Windows-1251, as the file keeps names.
const std::string Anna = "\xC0\xED\xED\xE0";

class NameQuestion : public testing::Test
{
protected:
    NameQuestion()
    {
        LoadStringTableFromResource();
        language.Load();
        question.OnAsking = [this] { log.push_back("asking"); };
        question.KeysDown = [this] {
            log.push_back("keys");
            return TPhysicalKeys{};
        };
        question.OnAnswered = [this] { log.push_back("answered"); };
    }
    ~NameQuestion() override { ResetQuitRequest(); }

    // The dialog answered with this text typed into its box and OK or Cancel clicked; what it
    // showed as it opened is kept.
    void AnswerWith(const QString &typed, bool ok)
    {
        question.RunDialog = [this, typed, ok](TdlgEnterName &dialog) {
            log.push_back("dialog");
            dialogs.push_back(&dialog);
            titles.push_back(dialog.windowTitle());
            congratulations.push_back(dialog.lblCongrat->text());
            proposals.push_back(dialog.edtName->text());
            dialog.edtName->setText(typed);
            (ok ? dialog.OKBtn : dialog.CancelBtn)->click();
            return dialog.result();
        };
    }

    QWidget window;
    TMemorySettingsStore settings;
    TLanguageControl language{settings};
    TNameQuestion question{window, language};
    std::vector<std::string> log;
    std::vector<TdlgEnterName *> dialogs;
    QStringList titles;
    QStringList congratulations;
    QStringList proposals;
};

struct Answer
{
    const char *what;
    QString typed;
    bool ok;
    std::optional<std::string> kept;
};

TEST_F(NameQuestion, KeepsTheNameTypedOnOkOnly)
{
    const std::vector<Answer> answers{
        {"typed", QStringLiteral("  Анна "), true, Anna},
        {"blanks only", QStringLiteral("   "), true, std::nullopt},
        {"cancelled", QStringLiteral("Анна"), false, std::nullopt},
        {"other letters", QStringLiteral("Jürgen Łukasz"), true, "Jurgen Lukasz"},
        {"no nearest letters", QStringLiteral("日本"), true, std::nullopt},
    };
    for (const Answer &answer : answers) {
        SCOPED_TRACE(answer.what);
        log.clear();
        AnswerWith(answer.typed, answer.ok);
        EXPECT_EQ(question.Ask(QStringLiteral("Игрок справа"), 2), answer.kept);
        // The keys stop steering before the dialog, and what is held as it closes stays its.
        EXPECT_EQ(log, (std::vector<std::string>{"asking", "keys", "dialog", "answered"}));
    }
    EXPECT_EQ(proposals.front(), QStringLiteral("Игрок справа"));
    EXPECT_EQ(congratulations.front(),
              QStringLiteral("Игрок справа, Вы заняли в таблице лучших игроков 2-е место!"));
}

// The dialog is made once, under the window, and speaks the language of each question: the
// first one asked after a switch to English too, the dialog being made only then.
TEST_F(NameQuestion, OneDialogUnderTheWindowInTheLanguageOfEachQuestion)
{
    AnswerWith(QStringLiteral("Ann"), true);
    language.Choose(2000);
    EXPECT_EQ(question.Ask(QStringLiteral("Player"), 3), std::optional<std::string>("Ann"));
    EXPECT_EQ(dialogs.back()->RefusalText(),
              "The name may hold only Russian and Latin letters, digits and punctuation");
    EXPECT_EQ(dialogs.back()->EmptyNameText(),
              "Please type a name: an empty one cannot go into the Hall of Fame");
    EXPECT_EQ(dialogs.back()->KeptNameText(), "The hall of fame will keep the name as: %1");
    language.Choose(1000);
    EXPECT_EQ(question.Ask(QStringLiteral("Игрок"), 1), std::optional<std::string>("Ann"));
    EXPECT_EQ(dialogs.back()->RefusalText(),
              "Имя может содержать только русские и латинские буквы, цифры и знаки препинания");
    EXPECT_EQ(dialogs.back()->EmptyNameText(), "Введите имя: пустое имя в таблицу не попадёт");
    EXPECT_EQ(dialogs.back()->KeptNameText(), "В таблице игроков имя будет записано так: %1");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0], dialogs[1]);
    EXPECT_EQ(dialogs[0]->parentWidget(), &window);
    EXPECT_EQ(titles, (QStringList{"Congratulations!!!", "Победа!"}));
    EXPECT_EQ(congratulations[0],
              "Congratulations! Player, you got a 3rd place in the Hall Of Fame!");
}

// The one dialog takes the zoom the window has at each question, opens on the window's centre
// however far from the screen's that is, and carries the window's icon.
TEST_F(NameQuestion, OpensAtTheWindowsZoomCentredOnTheWindow)
{
    window.setGeometry(60, 40, 700, 520);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    window.setWindowIcon(QIcon(icon));
    struct Seen
    {
        QSize size;
        QRect congratulation;
        int fontPixels;
        QPoint centre;
        qint64 icon;
    };
    std::vector<Seen> seen;
    question.RunDialog = [&seen](TdlgEnterName &dialog) {
        // Seen as it is shown, which places it.
        dialog.show();
        QCoreApplication::processEvents();
        seen.push_back({dialog.size(),
                        dialog.lblCongrat->geometry(),
                        dialog.lblCongrat->font().pixelSize(),
                        dialog.frameGeometry().center(),
                        dialog.windowIcon().cacheKey()});
        dialog.hide();
        return int(QDialog::Rejected);
    };
    for (const qreal zoom : {1.5, 1.0}) {
        ApplyZoom(window, zoom);
        question.Ask(QStringLiteral("Анна"), 1);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].size, QSize(602, 321));
    EXPECT_EQ(seen[0].congratulation, QRect(12, 9, 578, 129));
    EXPECT_EQ(seen[0].fontPixels, 36);
    EXPECT_EQ(seen[1].size, QSize(401, 214)) << "as designed again";
    EXPECT_EQ(seen[1].congratulation, QRect(8, 6, 385, 86));
    EXPECT_EQ(seen[1].fontPixels, 24);
    for (const Seen &shown : seen) {
        EXPECT_LE((shown.centre - window.frameGeometry().center()).manhattanLength(), 2);
        EXPECT_EQ(shown.icon, window.windowIcon().cacheKey());
    }
}

TEST_F(NameQuestion, WithoutARunnerTheDialogIsModalAndAnsweredThroughItsButtons)
{
    window.show();
    bool shownModally = false;
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<TdlgEnterName *>(QApplication::activeModalWidget());
        if (!dialog) {
            window.findChild<TdlgEnterName *>("dlgEnterName")->reject();
            return;
        }
        shownModally = dialog->parentWidget() == &window;
        dialog->edtName->setText(QStringLiteral("Bob"));
        dialog->OKBtn->click();
    });
    EXPECT_EQ(question.Ask(QStringLiteral("Игрок"), 1), std::optional<std::string>("Bob"));
    EXPECT_TRUE(shownModally);
}

// A program that is ending asks nobody and keeps the proposed name, in the file's code page.
TEST_F(NameQuestion, EndingProgramKeepsTheProposedNameWithoutAsking)
{
    AnswerWith(QStringLiteral("Bob"), true);
    RequestQuit();
    EXPECT_EQ(question.Ask(QStringLiteral("Анна"), 1), std::optional<std::string>(Anna));
    EXPECT_EQ(question.Ask(QStringLiteral("Hráč"), 1), std::optional<std::string>("Hrac"));
    EXPECT_TRUE(log.empty());
}

// The names the game gives players, in every language it speaks, go into the hall of fame
// whole: in their nearest letters where the file has not got theirs ("Tú" as Tu).
TEST_F(NameQuestion, EveryLanguagesDisplayNamesCanBeKept)
{
    const int displayNames[] = {70, 71, 72, 257, 450, 451, 452};
    const std::vector<TLanguageEntry> languages = TableLanguages();
    ASSERT_GE(languages.size(), 2u);
    for (const TLanguageEntry &entry : languages) {
        for (const int number : displayNames) {
            const std::string name = LoadStr(entry.base + number);
            SCOPED_TRACE(name);
            ASSERT_FALSE(name.empty());
            const Cp1251Result kept = KeptName(name);
            EXPECT_TRUE(kept.Ok());
        }
    }
}

} // namespace
} // namespace zorblet
