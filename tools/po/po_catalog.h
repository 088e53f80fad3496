// SPDX-FileCopyrightText: 2027 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The translators' files, read at build time: every language is a gettext catalogue (.po) whose
// entries carry the text's number as their context, the English text as msgid and the language's
// text as msgstr. Entries without a context are the desktop entry's and the AppStream file's
// texts. This reads the catalogues, checks each one against the English catalogue, and writes
// the table the program reads and the template (.pot) a translator starts a language from.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorblet::po {

struct TEntry
{
    bool hasContext = false;
    std::string context;
    std::string id;
    std::string str;
    bool fuzzy = false;
    std::vector<std::string> flags;        // "#," flags other than fuzzy, in order
    std::vector<std::string> comments;     // "#." lines, without the mark
    std::vector<std::string> references;   // "#:" lines, without the mark
    int line = 0;                          // where its msgid stands, for messages
};

struct TCatalog
{
    std::string fileName;
    std::map<std::string, std::string> header;   // the fields of the msgid "" entry
    std::vector<TEntry> entries;                 // obsolete ("#~") entries are left out
};

// Reads one catalogue. Every fault of its form (a string that is not closed, a keyword out of
// place, an escape gettext does not know, a duplicate entry, no header, bytes that are not
// UTF-8) is added to `errors` as "file:line: what" and the entry is left out.
TCatalog ParseCatalog(std::string_view text, const std::string &fileName,
                      std::vector<std::string> &errors);

// The language a catalogue is for: its "Language" code and its number (the text base is 1000
// times it). Faults go to `errors`.
struct TLanguage
{
    std::string code;
    int number = 0;
};
TLanguage LanguageOf(const TCatalog &catalog, std::vector<std::string> &errors);

// What a translation must keep of the English text, in `errors`: every English entry there,
// translated (not empty, not fuzzy) and for the same English text; no entry English lacks; the
// same printf placeholders (%s, %d) in the same order and the same Qt ones (%1 … %9) in any
// order; the same blanks and line breaks at either end; as many accelerator marks ("&"); the
// places of the hall of fame as ten forms. Text numbers 4 (the language's code) and above 999
// belong to the table and are refused.
void CheckTranslation(const TCatalog &english, const TCatalog &translation,
                      std::vector<std::string> &errors);

// The catalogue's texts as lines of the program's table, "number<TAB>text" with line breaks
// and backslashes escaped, numbered from 1000 times the language's number; text 4 is its code.
std::string TableLines(const TCatalog &catalog, const TLanguage &language);

// The template: the English catalogue's entries with their comments and flags and empty
// translations, under a header a translator fills in.
std::string Template(const TCatalog &english);

// The printf and Qt placeholders of a text, in order ("%s", "%1", …); "%%" is no placeholder.
std::vector<std::string> Placeholders(std::string_view text);

} // namespace zorblet::po
