// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reasons of file messages in both languages, and the version as the player reads it.

#include "app/file_problem.h"

#include "platform/qt/qt_strings.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <set>

namespace zorblet {
namespace {

// Checks the texts made from an EStreamError, which carries a log text, a problem kind, a file
// name and a system error number. Two tests build lists of errors, one varying the kind and the
// other the system error, and hand them to a shared check that goes through both languages. A
// third compares whole sentences, kind first and system reason after a colon. The fixture loads
// the string table before each of these; the version test runs without it.
constexpr int Russian = 1000;
constexpr int English = 2000;

// Counts only the unaccented letters a to z in either case, so digits, dashes and punctuation are
// allowed in a Russian text.
bool HasLatin(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

bool HasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.script() == QChar::Script_Cyrillic;
    });
}

class FileProblem : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the table is loaded before the body asks
    // for a text.
    FileProblem() { LoadStringTableFromResource(); }

    // Every kind's text and every system reason's text are the language's own: none is empty,
    // no two are alike, and none carries the other language's letters.
    static void ExpectOwnTexts(const std::vector<EStreamError> &errors)
    {
        for (const int language : {Russian, English}) {
            // Declared inside the language loop, so texts have to differ within one language but
            // are not compared across the two.
            std::set<QString> seen;
            for (const EStreamError &error : errors) {
                const QString text = FileProblemText(error, language);
                // Adds the text to any failure reported in this pass of the loop, since the
                // expectations below do not name the error themselves.
                SCOPED_TRACE(text.toStdString());
                EXPECT_FALSE(text.isEmpty());
                EXPECT_TRUE(seen.insert(text).second) << "told apart from the others";
                // The log texts and file names given by the callers are in Latin letters, so the
                // Russian branch also catches either of them leaking into the player's text.
                if (language == Russian)
                    EXPECT_FALSE(HasLatin(text));
                else
                    EXPECT_FALSE(HasCyrillic(text));
            }
        }
    }
};

TEST_F(FileProblem, EveryKindHasATextInBothLanguages)
{
    std::vector<EStreamError> errors;
    // The list is written out by hand, so a kind added to the enum is covered only once it is
    // added here too.
    for (const TStreamProblem problem : {TStreamProblem::Unknown,
                                         TStreamProblem::CannotOpen,
                                         TStreamProblem::CannotCreate,
                                         TStreamProblem::NotRegularFile,
                                         TStreamProblem::CannotRead,
                                         TStreamProblem::CutShort,
                                         TStreamProblem::ImpossibleValue,
                                         TStreamProblem::TooLarge,
                                         TStreamProblem::NotAllWritten,
                                         TStreamProblem::CannotReplace,
                                         TStreamProblem::InUse}) {
        // Error number 0 stands for no system reason, so the text comes from the kind alone and
        // two kinds sharing a sentence would clash.
        errors.emplace_back("an English text for the log", problem, "/some/file", 0);
    }
    ExpectOwnTexts(errors);
}

TEST_F(FileProblem, EveryCommonSystemErrorHasATextInBothLanguages)
{
    std::vector<EStreamError> errors;
    // The kind stays the same for all of these, so only the system's part can tell the texts
    // apart.
    for (const int error : {ENOSPC,
                            EDQUOT,
                            EACCES,
                            EPERM,
                            EROFS,
                            ENOENT,
                            EISDIR,
                            EIO,
                            ELOOP,
                            ENAMETOOLONG,
                            ENOTDIR,
                            EXDEV,
                            EBADF})
        errors.emplace_back("log", TStreamProblem::NotAllWritten, "file", error);
    ExpectOwnTexts(errors);
}

TEST_F(FileProblem, ReasonIsTheKindThenWhatTheSystemSaid)
{
    struct Case
    {
        TStreamProblem problem;
        // With 0 the sentence ends after the kind, with no colon, as the CutShort case shows.
        // EBADF has no wording of its own in English and appears by number, as system error 9.
        int error;
        int language;
        const char *text;
    };
    const Case cases[] = {
        {TStreamProblem::NotAllWritten,
         ENOSPC,
         Russian,
         "Не все данные удалось записать: на диске нет места"},
        {TStreamProblem::CannotCreate,
         ENOSPC,
         English,
         "The file cannot be created: no space left on the disk"},
        {TStreamProblem::CutShort, 0, Russian, "Файл обрывается раньше времени"},
        {TStreamProblem::CannotReplace,
         EXDEV,
         English,
         "The earlier file cannot be replaced: a file cannot be moved from one disk to another"},
        {TStreamProblem::CannotOpen,
         ELOOP,
         Russian,
         "Не удаётся открыть файл: символические ссылки замкнуты в круг или их слишком много "
         "подряд"},
        {TStreamProblem::CannotCreate,
         ENOTDIR,
         Russian,
         "Не удаётся создать файл: часть пути — не папка"},
        {TStreamProblem::CannotOpen,
         ENAMETOOLONG,
         English,
         "The file cannot be opened: the name of the file or of its path is too long"},
        {TStreamProblem::NotAllWritten,
         EBADF,
         English,
         "Not all of the data could be written: system error 9"},
        {TStreamProblem::CannotOpen, EACCES, Russian, "Не удаётся открыть файл: нет доступа"},
    };
    for (const Case &c : cases) {
        const EStreamError error("Cannot do it: the system's own words", c.problem, "f", c.error);
        EXPECT_EQ(FileProblemText(error, c.language), QString::fromUtf8(c.text));
        // The text given to the constructor must still come back from what() unchanged, and none
        // of it appears in the expected sentences.
        EXPECT_STREQ(error.what(), "Cannot do it: the system's own words") << "kept for logs";
    }
}

TEST(VersionText, IsTheVersionOverAHundredInTheLocalesDecimals)
{
    struct Case
    {
        // Counted in hundredths: 103 becomes 1.03, 120 drops its last zero and becomes 1,2 in
        // Russian, and 100 has no decimals at all.
        int version;
        QLocale locale;
        const char *text;
    };
    // The long numbers show that no thousands separators are put in, even in English, and that no
    // digits are rounded away up to the largest 32-bit value. With -5 the sign and the zero before
    // the decimals are kept.
    const Case cases[] = {
        {103, QLocale::c(), "1.03"},
        {100, QLocale::c(), "1"},
        {103, QLocale(QLocale::Russian), "1,03"},
        {100, QLocale(QLocale::Russian), "1"},
        {120, QLocale(QLocale::Russian), "1,2"},
        {99, QLocale(QLocale::English), "0.99"},
        {633273141, QLocale(QLocale::English), "6332731.41"},
        {633273141, QLocale(QLocale::Russian), "6332731,41"},
        {-5, QLocale::c(), "-0.05"},
        {2147483647, QLocale::c(), "21474836.47"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatVersionText(c.version, c.locale), QString::fromLatin1(c.text))
            << c.version << " " << c.locale.name().toStdString();
}

} // namespace
} // namespace zorblet
