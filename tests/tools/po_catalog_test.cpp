// SPDX-FileCopyrightText: 2027 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "po_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorblet::po;

namespace {

const std::string Header = "msgid \"\"\n"
                           "msgstr \"\"\n"
                           "\"Language: de\\n\"\n"
                           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                           "\"X-Zorblet-Language-Number: 4\\n\"\n\n";

// An English catalogue with one text of each kind the checks look at.
const std::string English = Header + R"(#. the congratulation
msgctxt "10"
msgid "Congratulations! %s, you got a %s place!"
msgstr "Congratulations! %s, you got a %s place!"

msgctxt "19"
msgid "1st|2nd|3rd|4th|5th|6th|7th|8th|9th|10th"
msgstr "1st|2nd|3rd|4th|5th|6th|7th|8th|9th|10th"

msgctxt "30"
msgid " &Game Mode "
msgstr " &Game Mode "

#, qt-format
msgctxt "216"
msgid "The key \"%1\" is already used: %2, \"%3\"."
msgstr "The key \"%1\" is already used: %2, \"%3\"."

msgctxt "330"
msgid "An error.\n"
msgstr "An error.\n"

#: packaging/zorblet.desktop.in
msgid "Falling-blocks puzzle"
msgstr "Falling-blocks puzzle"
)";

// The defaults form a translation that passes every check, so a test changes just the field it is
// about. The values are plain text, with real quotes and line breaks; German() escapes them.
struct TTranslated
{
    // The place is %d here where the English text has %s; the checks accept both forms for it.
    std::string t10 = "Glückwunsch! %s, Sie haben den %d. Platz!";
    std::string t19 = "1.|2.|3.|4.|5.|6.|7.|8.|9.|10.";
    std::string t30 = " &Spielart ";
    std::string t216 = "Die Taste „%1“ hat schon %2, „%3“.";
    std::string t330 = "Ein Fehler.\n";
    std::string desktop = "Puzzle mit fallenden Steinen";
    // Appended to the catalogue as it stands, without escaping, so it must hold complete entries
    // in PO syntax.
    std::string extra;
};

// Only quotes and line breaks are escaped: a line break becomes a backslash and an n. Other
// characters pass unchanged, so the tab of the "a tab" case reaches the parser as a raw tab.
std::string Escaped(const std::string &text)
{
    std::string out;
    for (const char c : text)
        out += c == '"' ? std::string("\\\"") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// Builds the catalogue with the same entries, in the same order, as the English one. The last text
// has no msgctxt, so it is written apart from the lambda.
std::string German(const TTranslated &t)
{
    // The id goes in as given, so callers pass it already escaped, as in text 216; only the
    // translation goes through Escaped(). The id must match the English one exactly, or the text
    // counts as outdated.
    auto entry = [](const char *context, const char *id, const std::string &str) {
        return std::string("msgctxt \"") + context + "\"\nmsgid \"" + id + "\"\nmsgstr \""
               + Escaped(str) + "\"\n\n";
    };
    return Header + entry("10", "Congratulations! %s, you got a %s place!", t.t10)
           + entry("19", "1st|2nd|3rd|4th|5th|6th|7th|8th|9th|10th", t.t19)
           + entry("30", " &Game Mode ", t.t30)
           + entry("216", "The key \\\"%1\\\" is already used: %2, \\\"%3\\\".", t.t216)
           + entry("330", "An error.\\n", t.t330) + "msgid \"Falling-blocks puzzle\"\nmsgstr \""
           + Escaped(t.desktop) + "\"\n\n" + t.extra;
}

// Returns the faults of parsing and of checking together, in the order they were found. The
// English catalogue must parse without fault first, so whatever is returned concerns the
// translation.
std::vector<std::string> Faults(const std::string &translation)
{
    std::vector<std::string> errors;
    const TCatalog english = ParseCatalog(English, "en.po", errors);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const TCatalog catalog = ParseCatalog(translation, "de.po", errors);
    CheckTranslation(english, catalog, errors);
    return errors;
}

// One entry gathers the forms a PO file may take: a byte order mark, a line ending in CR LF, an id
// spread over several strings, escapes, and obsolete entries marked #~, which must not be counted.
// Its msgid starts empty like that of the header, but the msgctxt and the strings that follow make
// it an ordinary text.
TEST(PoCatalog, ReadsEntriesAsGettextWritesThem)
{
    const std::string text = "\xEF\xBB\xBF" + Header
                             + "# a translator's note\r\n"
                               "#. where it shows\n"
                               "#: src/a.cpp\n"
                               "#, fuzzy, qt-format\n"
                               "msgctxt \"7\"\n"
                               "msgid \"\"\n"
                               "\"two \\\"lines\\\"\\n\"\n"
                               "\"and a \\\\ back\\tslash\"\n"
                               "msgstr \"zwei\"\n"
                               "#~ msgctxt \"8\"\n"
                               "#~ msgid \"gone\"\n"
                               "#~ msgstr \"weg\"\n";
    std::vector<std::string> errors;
    const TCatalog catalog = ParseCatalog(text, "de.po", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(catalog.header.at("Language"), "de");
    EXPECT_EQ(catalog.header.at("X-Zorblet-Language-Number"), "4");
    ASSERT_EQ(catalog.entries.size(), 1u);
    const TEntry &entry = catalog.entries.front();
    EXPECT_EQ(entry.context, "7");
    EXPECT_EQ(entry.id, "two \"lines\"\nand a \\ back\tslash");
    EXPECT_EQ(entry.str, "zwei");
    // The fuzzy mark gets a member of its own and is left out of flags, although both stand on the
    // same "#," line.
    EXPECT_TRUE(entry.fuzzy);
    EXPECT_EQ(entry.flags, std::vector<std::string>{"qt-format"});
    // Only the "#." comment is kept here; the translator's own "# " note is not.
    EXPECT_EQ(entry.comments, std::vector<std::string>{"where it shows"});
    EXPECT_EQ(entry.references, std::vector<std::string>{"src/a.cpp"});

    const TLanguage language = LanguageOf(catalog, errors);
    EXPECT_EQ(language.code, "de");
    EXPECT_EQ(language.number, 4);
    EXPECT_TRUE(errors.empty());
}

TEST(PoCatalog, ReportsEveryBrokenFormWithItsLine)
{
    const struct
    {
        const char *body;
        const char *fault;
    } cases[] = {
        {"msgctxt \"1\"\nmsgid \"open\nmsgstr \"x\"\n", "de.po:8: a string is not closed"},
        {"msgctxt \"1\"\nmsgid \"a\\q\"\nmsgstr \"x\"\n", "unknown escape \\q"},
        {"msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"x\"\n\nmsgctxt \"1\"\nmsgid \"b\"\nmsgstr \"y\"\n",
         "text 1 is there twice"},
        {"msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"\xC3\x28\"\n", "not UTF-8"},
        {"msgctxt \"1\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"x\"\n", "plural forms"},
        {"msgctxt \"1\"\nmsgid \"a\"\n", "has no msgstr"},
        {"msgctxt \"1\"\nmsgstr \"a\"\n", "msgstr without msgid"},
        {"msgctxt \"1\"\nmsgid \"a\" x\nmsgstr \"b\"\n", "text after the closing quote"},
        {"msgtxt \"1\"\n", "unknown keyword"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        std::vector<std::string> errors;
        ParseCatalog(Header + c.body, "de.po", errors);
        ASSERT_FALSE(errors.empty());
        // Only the first fault is compared, and only by a fragment of it, since one broken form
        // may lead to further faults.
        EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
    }
    std::vector<std::string> errors;
    // Without Header the entry itself is well formed, so the missing header must be the one fault.
    ParseCatalog("msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\"\n", "de.po", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("header"), std::string::npos);
}

TEST(PoCatalog, AcceptsAFaithfulTranslation)
{
    EXPECT_EQ(Faults(German({})), std::vector<std::string>{});
    // Only two texts change; the rest stay German. Text 10 uses %s for the place, as in English,
    // where the default uses %d, so both forms are shown to pass.
    TTranslated french;
    french.t10 = "Bravo ! %s, vous êtes à la %s place !";
    french.t216 = "%2 a déjà la touche « %1 » (%3).";   // Qt's placeholders may move
    EXPECT_EQ(Faults(German(french)), std::vector<std::string>{});
}

TEST(PoCatalog, RefusesWhatTheProgramCouldNotShow)
{
    const struct
    {
        const char *name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(TTranslated &);
        const char *fault;
    } cases[] = {
        {"a printf placeholder lost", [](TTranslated &t) { t.t10 = "Glückwunsch! %d. Platz"; },
         "text 10: its %s and %d"},
        {"name and place swapped", [](TTranslated &t) { t.t10 = "%d. Platz für %s"; },
         "text 10: its %s and %d"},
        {"a Qt placeholder lost", [](TTranslated &t) { t.t216 = "Die Taste %1 hat %2."; },
         "text 216: its %1"},
        {"the blank at the end", [](TTranslated &t) { t.t30 = " &Spielart"; },
         "text 30: its blanks"},
        {"the line break at the end", [](TTranslated &t) { t.t330 = "Ein Fehler."; },
         "text 330: its blanks"},
        {"two accelerators", [](TTranslated &t) { t.t30 = " &Spiel&art "; },
         "text 30: it has 2 accelerator"},
        {"nine places", [](TTranslated &t) { t.t19 = "1.|2.|3.|4.|5.|6.|7.|8.|9."; },
         "text 19: the places are ten"},
        {"an empty place", [](TTranslated &t) { t.t19 = "1.|2.|3.|4.||6.|7.|8.|9.|10."; },
         "text 19: the places are ten"},
        {"a tab", [](TTranslated &t) { t.t30 = " &Spiel\tart "; }, "no tab"},
        {"untranslated", [](TTranslated &t) { t.t30.clear(); }, "text 30 is not translated"},
        {"desktop text untranslated", [](TTranslated &t) { t.desktop.clear(); },
         "\"Falling-blocks puzzle\" is not translated"},
        {"a text English lacks",
         [](TTranslated &t) { t.extra = "msgctxt \"77\"\nmsgid \"x\"\nmsgstr \"y\"\n"; },
         "text 77 is not among the English texts"},
        {"the table's own number",
         [](TTranslated &t) { t.extra = "msgctxt \"4\"\nmsgid \"x\"\nmsgstr \"y\"\n"; },
         "no text number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTranslated t;
        c.change(t);
        // Each case starts from fresh defaults and breaks one thing, so exactly one fault is
        // expected. A second one would mean that a check also reacts to a mistake that belongs to
        // another.
        const std::vector<std::string> errors = Faults(German(t));
        // This message is evaluated when the size is wrong, which includes zero faults, so front()
        // needs the test for empty.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
        EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
    }
}

TEST(PoCatalog, RefusesMissingFuzzyAndOutdatedTexts)
{
    std::string text = German({});
    // The offset of the first line of text 30. It holds for each copy made of text below, because
    // text itself is never changed.
    const std::size_t at = text.find("msgctxt \"30\"");
    std::string missing = text;
    // Erases from the start of text 30 up to the start of text 216, the entry that follows it in
    // German(), so the whole entry goes and its neighbours stay intact.
    missing.erase(at, text.find("msgctxt \"216\"") - at);
    std::vector<std::string> errors = Faults(missing);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("text 30 is missing"), std::string::npos);

    std::string fuzzy = text;
    // The flag line goes right before the msgctxt, since it belongs to the entry that follows it.
    fuzzy.insert(at, "#, fuzzy\n");
    errors = Faults(fuzzy);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("text 30 is not translated (it is marked fuzzy)"),
              std::string::npos);

    std::string outdated = text;
    // 10 is the length of "&Game Mode". The first match is in the msgid, as the msgstr of this
    // entry is German; the id then differs from the English one while the number 30 stays the
    // same.
    outdated.replace(outdated.find("&Game Mode"), 10, "&Game Type");
    errors = Faults(outdated);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("text 30: its English text has changed"), std::string::npos);
}

TEST(PoCatalog, TableNumbersTextsFromTheLanguageBase)
{
    std::vector<std::string> errors;
    const TCatalog catalog = ParseCatalog(German({}), "de.po", errors);
    const std::string lines = TableLines(catalog, LanguageOf(catalog, errors));
    ASSERT_TRUE(errors.empty());
    // Each number is the language number times 1000 plus the text number: 4 * 1000 + 216 = 4216.
    // The language code takes text number 4, giving 4004, which is why a catalogue may not use
    // that number itself. The desktop text has no number and gets no line. Blanks at the ends are
    // kept, and a line break inside a text is written as a backslash and an n, so each text stays
    // on one line.
    EXPECT_EQ(lines, "4004\tde\n"
                     "4010\tGlückwunsch! %s, Sie haben den %d. Platz!\n"
                     "4019\t1.|2.|3.|4.|5.|6.|7.|8.|9.|10.\n"
                     "4030\t &Spielart \n"
                     "4216\tDie Taste „%1“ hat schon %2, „%3“.\n"
                     "4330\tEin Fehler.\\n\n");
}

// Writes the template from the English catalogue and parses it again. The entries must come back
// in the same order with their context, id, flags and comments, and with an empty translation.
TEST(PoCatalog, TemplateHoldsEveryEnglishTextUntranslated)
{
    std::vector<std::string> errors;
    const TCatalog english = ParseCatalog(English, "en.po", errors);
    const TCatalog pot = ParseCatalog(Template(english), "zorblet.pot", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(pot.entries.size(), english.entries.size());
    for (std::size_t i = 0; i < pot.entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pot.entries[i].hasContext, english.entries[i].hasContext);
        EXPECT_EQ(pot.entries[i].context, english.entries[i].context);
        EXPECT_EQ(pot.entries[i].id, english.entries[i].id);
        EXPECT_EQ(pot.entries[i].flags, english.entries[i].flags);
        EXPECT_EQ(pot.entries[i].comments, english.entries[i].comments);
        EXPECT_TRUE(pot.entries[i].str.empty());
    }
}

TEST(PoCatalog, PlaceholdersSkipLiteralPercent)
{
    // A percent sign followed by a blank and a doubled one are both literal. Placeholders that
    // touch, as in %s%d%2, are still told apart, and the result keeps the order of the text.
    EXPECT_EQ(Placeholders("%1 % at most, %% and %s%d%2"),
              (std::vector<std::string>{"%1", "%s", "%d", "%2"}));
}

} // namespace
