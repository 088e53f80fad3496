// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of every window and dialog fits its control in every language of the table, at
// 100 % and at 200 %, and in a language longer than any yet: English with every word grown by
// about 40 %. The screens of this test program are large enough to hold every window at 200 %.

#include "window_fixture.h"

#include "../label_fits.h"

#include "app/language.h"
#include "app/texts.h"
#include "platform/core/message.h"
#include "platform/core/string_table.h"
#include "platform/qt/qt_message_handler.h"
#include "ui/NameEdit.h"
#include "ui/settings/settings_dialog.h"
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zorblet {
namespace {

// The longer language's number: its texts are 500000 + n.
constexpr int LongerBase = 500000;

// A text grown as a longer language would be: each word followed by the first half of its
// letters again (at least one), which makes whole texts about 40 % longer. Format marks (%1,
// %s), accelerators, digits and blanks stay.
QString Longer(const QString &text)
{
    QString grown;
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isLetter() || (i > 0 && text[i - 1] == u'%')) {
            grown += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isLetter())
            ++end;
        const QString word = text.mid(i, end - i);
        grown += word + word.left((word.size() + 1) / 2).toLower();
        i = end;
    }
    return grown;
}

// The program's table with the longer language added, made from the English texts.
std::map<int, std::string> TableWithLongerLanguage()
{
    QFile file(QStringLiteral(":/strings.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::map<int, std::string> table = ParseStringTable(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    std::map<int, std::string> longer;
    for (const auto &[number, text] : table) {
        if (number >= EnglishBase && number < EnglishBase + 1000)
            longer[LongerBase + number - EnglishBase] = Longer(QString::fromStdString(text))
                                                            .toStdString();
    }
    longer[LongerBase + LanguageNameText] = "Longerish";
    longer[LongerBase + LanguageCodeText] = "en_XL";
    table.merge(longer);
    return table;
}

class TextsFit : public test::WindowTest
{
protected:
    // Every window and dialog of the program, in the language at the zoom; the first walk of
    // each window at a zoom is the one the others' overlaps are compared with.
    void WalkEveryWindow(const TLanguageEntry &language, int percent)
    {
        m_where = language.code.toStdString() + " (" + std::to_string(language.base) + ") at "
                  + std::to_string(percent) + " %";
        m_percent = percent;
        SaveLanguage(settings, language.base);
        // Each walk's two results enter a hall of fame of their own, however many walks came
        // before: ten results of earlier walks would keep them out.
        std::filesystem::remove(HallOfFameFile());
        TMainWindowOptions options = Options();
        // The splash is shown before the window, at its designed size.
        options.RunSplash = [this](QWidget &splash) { ShowAndCheck("the splash", splash); };
        options.RunNameDialog = [this](TdlgEnterName &dialog) {
            ShowAndCheck("the name dialog", dialog);
            dialog.edtName->setText(QStringLiteral("Анна"));
            dialog.OKBtn->click();
            return dialog.result();
        };
        options.RunSettingsDialog = [this](TdlgSettings &dialog) {
            dialog.show();
            auto *tabs = dialog.findChild<QTabWidget *>();
            for (int i = 0; tabs && i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Check("the settings, page " + tabs->tabText(i).toStdString(), dialog);
            }
            dialog.hide();
            return int(QDialog::Rejected);
        };
        window = std::make_unique<TfrmMain>(options);
        ASSERT_EQ(window->LanguageBase(), language.base);
        window->show();
        // The last walk's zoom comes back with the window: Ctrl+Plus and Ctrl+Minus from there.
        for (int tries = 0; tries < 40 && window->Zoom() != percent / 100.0; ++tries) {
            QKeyEvent press(QEvent::KeyPress,
                            window->Zoom() < percent / 100.0 ? Qt::Key_Plus : Qt::Key_Minus,
                            Qt::ControlModifier);
            QCoreApplication::sendEvent(window.get(), &press);
        }
        ASSERT_EQ(window->Zoom(), percent / 100.0);
        Check("the menu", *window);
        Click("btnOnePlayer");
        Check("a game for one", *window);
        Tap(Qt::Key_Escape);
        Check("the menu during a game", *window);
        Click("chkComputer");
        ASSERT_TRUE(Find<QCheckBox>("chkComputer")->isChecked());
        Click("btnTwoPlayers");
        ASSERT_NE(window->Session().Computer(), nullptr);
        Check("a game against the computer", *window);
        Tap(Qt::Key_Escape);
        Click("chkComputer");
        Click("btnTwoPlayers");
        Check("a game for two", *window);
        // Both results go into the hall of fame: the name dialog asks twice, then the hall
        // of fame shows them.
        EndGame(0, 5000);
        Check("a game for two, one of them over", *window);
        EndGame(1, 4000);
        Check("the hall of fame after a game", *window);
        Click("btnCloseScores");
        Click("btnHallOfFame");
        Check("the hall of fame", *window);
        Click("btnCloseScores");
        CheckModal("the help", [this] { Click("imgHelp"); });
        CheckModal("the About dialog", [this] { Click("btnAbout"); });
        Click("btnSettings");
        // The message boxes as the program shows them, over the window.
        const ScopedMessageHandler recorded(nullptr);
        InstallQtMessageHandler([](QDialog &box) { OpenOverWindow(box); });
        const auto text = [&](int number) { return Str(language.base + number).toStdString(); };
        // A path of a player's own: the test's temporary folder has a random name, one long
        // word whose width would change from run to run.
        const std::string file = "/home/player/Games/saved game.zsg";
        for (const auto &[name, message, caption] : std::vector<std::array<std::string, 3>>{
                 {"clear", text(txtClearTable), text(txtProductName)},
                 {"saved", text(txtGameSaved) + file, text(txtProductName)},
                 {"version",
                  text(txtNewerVersion) + "999" + text(txtNewerVersionEnd),
                  text(txtLoadError)},
                 {"damaged",
                  text(txtHallOfFameDamaged) + file + "\n" + text(txtProblemCutShort),
                  text(txtError)},
                 {"not saved",
                  text(txtGameNotSaved) + file + "\n" + text(txtSystemNoSpace),
                  text(txtError)},
                 {"set up", text(txtCannotSetUp), text(txtError)}}) {
            CheckModal("the message box " + name, [&] { ShowMessageBox(message, caption); });
        }
        window->close();
        window.reset();
    }

    // The walk of one window or dialog as shown.
    void Check(const std::string &name, const QWidget &shown)
    {
        QCoreApplication::processEvents();
        ++m_walked;
        SCOPED_TRACE(m_where + ", " + name);
        const test::TFitFindings findings = test::WalkTexts(shown);
        for (const std::string &problem : findings.Problems)
            ADD_FAILURE() << m_where << ", " << name << ": " << problem;
        if (shown.isWindow() && &shown != window.get()) {
            const QScreen *screen = shown.screen();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->availableGeometry().contains(shown.frameGeometry()))
                << m_where << ", " << name << " is not within the screen";
        }
        const auto key = std::pair{name, m_percent};
        const auto first = m_overlaps.find(key);
        if (first == m_overlaps.end()) {
            m_overlaps[key] = findings.Overlaps;
            return;
        }
        for (const std::string &pair : findings.Overlaps) {
            EXPECT_TRUE(first->second.count(pair))
                << m_where << ", " << name << ": " << pair << " overlap, as they do not in the "
                << "first language";
        }
    }

    void ShowAndCheck(const std::string &name, QWidget &dialog)
    {
        dialog.show();
        Check(name, dialog);
        dialog.hide();
    }

    // The dialog that opens checked as its event loop runs, then closed.
    void CheckModal(const std::string &name, const std::function<void()> &open)
    {
        bool seen = false;
        QTimer::singleShot(0, window.get(), [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            seen = true;
            Check(name, *dialog);
            dialog->close();
        });
        open();
        EXPECT_TRUE(seen) << m_where << ": " << name << " did not open";
    }

    std::string m_where;
    int m_percent = 100;
    int m_walked = 0;
    std::map<std::pair<std::string, int>, std::set<std::string>> m_overlaps;
};

TEST_F(TextsFit, EveryTextFitsItsControlInEveryWindowInEveryLanguageOfTheTable)
{
    const std::vector<TLanguageEntry> languages = TableLanguages();
    ASSERT_GE(languages.size(), 2u);
    ASSERT_EQ(languages.front().base, RussianBase) << "the walk compares with Russian";
    for (const int percent : {100, 200}) {
        for (const TLanguageEntry &language : languages) {
            WalkEveryWindow(language, percent);
            if (HasFatalFailure())
                return;
        }
    }
    // Every window and dialog, and each page of the settings, in each language at each zoom.
    EXPECT_GE(m_walked, int(languages.size()) * 2 * 20);
}

TEST_F(TextsFit, EveryTextFitsInALanguageLongerThanAnyYet)
{
    SetStringTable(TableWithLongerLanguage());
    const std::vector<TLanguageEntry> languages = TableLanguages();
    const auto longer = std::find_if(languages.begin(), languages.end(), [](const auto &entry) {
        return entry.base == LongerBase;
    });
    ASSERT_NE(longer, languages.end()) << "the table has the longer language";
    EXPECT_EQ(Str(LongerBase + txtClearTable).toStdString(),
              "Arear youyo suresu youyo wantwa tot clearcle theth Hallha Ofo Famefa?");
    // About 40 % longer than English in all.
    qsizetype english = 0;
    qsizetype grown = 0;
    for (int number = 0; number < 1000; ++number) {
        english += Str(EnglishBase + number).size();
        grown += Str(LongerBase + number).size();
    }
    EXPECT_GT(grown, english * 1.35);
    EXPECT_LT(grown, english * 1.5);
    for (const int percent : {100, 200}) {
        WalkEveryWindow(languages.front(), percent);
        WalkEveryWindow(*longer, percent);
        if (HasFatalFailure())
            return;
    }
    LoadStringTableFromResource();
}

} // namespace
} // namespace zorblet
