// SPDX-FileCopyrightText: 2027 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "po_catalog.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace zorblet::po {

namespace {

// The congratulation's second placeholder is the place: a plain number (%d) or its word of
// counting from the places' text (%s), as the language writes it.
constexpr std::string_view CongratulationText = "10";
// Counted from 0 among the %s and %d placeholders alone, so 1 is the second of them. Qt's %1 to %9
// are kept in another list and do not shift it.
constexpr std::size_t PlacePlaceholder = 1;
// The ten places of the hall of fame as the language counts them, separated by "|".
constexpr std::string_view PlacesText = "19";
constexpr std::size_t PlaceCount = 10;
// Made by the table from the header, never translated.
constexpr std::string_view CodeText = "4";
constexpr int LanguageUnit = 1000;
constexpr int LargestLanguageNumber = 999;

std::string Where(const std::string &fileName, int line)
{
    return fileName + ":" + std::to_string(line) + ": ";
}

// Decodes the text one sequence at a time. The lead byte gives the length and the least code point
// that needs so many bytes, and the decoded value is then held against that least. Empty text is
// valid.
bool ValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            least = 0x10000;
        } else {
            // A continuation byte (10xxxxxx) where a lead byte is due ends up here, and so does
            // 0xF8 or above.
            return false;
        }
        // A sequence cut off by the end of the text is refused before the loop below would read
        // past it.
        if (i + length > text.size())
            return false;
        // Keeps the payload bits of the lead byte: the shift gives the mask 0x1F for two bytes,
        // 0x0F for three and 0x07 for four.
        char32_t code = c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, values past Unicode's end and UTF-16 surrogates. C0 80 decodes
        // to 0, which is below 0x80; ED A0 80 decodes to 0xD800.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// One quoted string of a catalogue line, from its opening quote; its text is appended to `out`.
// The position after the closing quote, or nothing when the string is broken.
std::optional<std::size_t> ReadQuoted(std::string_view line, std::size_t at, std::string &out,
                                      std::string &fault)
{
    // `at` may equal the line's length: that is what Line passes for a keyword with nothing after
    // it, so the bound is tested before the character is read.
    if (at >= line.size() || line[at] != '"') {
        fault = "a quoted string was expected";
        return std::nullopt;
    }
    // Characters go to `out` as they are read, so after a fault it holds the part before the
    // fault. The parser can live with that because Fault marks the entry and Finish drops it.
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            return i + 1;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character escapes nothing. This leaves the loop, not just the
        // test, and ends in the "not closed" fault.
        if (++i == line.size())
            break;
        switch (line[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        // Numeric escapes such as \x41 or \101 are refused here as well.
        default:
            fault = std::string("an unknown escape \\") + line[i];
            return std::nullopt;
        }
    }
    fault = "a string is not closed";
    return std::nullopt;
}

// The result is a view into `text` and must not outlive it. Only spaces and tabs are cut, and a
// text of nothing else gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Works on the header's msgstr after its escapes are decoded, so the fields are separated by real
// line breaks. Lines without a colon are skipped, and a name given twice keeps its last value.
std::map<std::string, std::string> HeaderFields(const std::string &text)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        // Splits at the first colon, so a value may hold more of them: "PO-Revision-Date:
        // 2001-02-03 04:05" keeps its time whole.
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos)
            fields[std::string(Trimmed(line.substr(0, colon)))] =
                std::string(Trimmed(line.substr(colon + 1)));
        start = end + 1;
    }
    return fields;
}

// Builds one entry at a time in m_entry. Line feeds it, Finish closes it and Keep files it in the
// catalogue. The parser serves for one text, as Parse moves the catalogue out, and it must not
// outlive the error list it refers to.
class TParser
{
public:
    TParser(const std::string &fileName, std::vector<std::string> &errors)
        : m_errors(errors)
    {
        m_catalog.fileName = fileName;
    }

    TCatalog Parse(std::string_view text)
    {
        // A byte order mark would otherwise stick to the first line and make its keyword or
        // comment sign unrecognisable.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        int number = 0;
        std::size_t start = 0;
        // With <= an empty text still counts as one empty line, and so does what follows a final
        // line break. The break below ends the loop once a line reaches the end of the text.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Files with CRLF line ends: Trimmed does not cut the carriage return, which would
            // then count as text after the closing quote.
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            ++number;
            Line(line, number);
            if (end == text.size())
                break;
            start = end + 1;
        }
        // The last entry need not be followed by a blank line, so it is closed here.
        Finish();
        // A header that was dropped for a fault of its own is not marked as seen, so this message
        // then comes on top of the first one.
        if (!m_headerSeen)
            Fault(1, "the header (msgid \"\") is missing");
        // A member is not moved by a plain return, so without std::move the whole catalogue would
        // be copied.
        return std::move(m_catalog);
    }

private:
    // The string that a line starting with a quote continues. None means that no keyword has come
    // since the last Finish.
    enum class TPart { None, Context, Id, Str };

    // Besides reporting, this marks the entry in progress as broken. The mark lasts until the next
    // Finish, which then drops the entry without further messages about it.
    void Fault(int line, const std::string &what)
    {
        m_errors.push_back(Where(m_catalog.fileName, line) + what);
        m_broken = true;
    }

    // Sorts a line by its first characters. An entry ends at a blank line, or, once its msgstr has
    // been seen, at a comment, msgctxt or msgid, so entries need no blank line between them.
    void Line(std::string_view line, int number)
    {
        const std::string_view bare = Trimmed(line);
        if (bare.empty()) {
            Finish();
            return;
        }
        // Obsolete entries are passed over without closing the entry in progress.
        if (bare.starts_with("#~"))
            return;
        if (bare.starts_with('#')) {
            // Comments stand before the entry they belong to. After a msgstr they are the next
            // entry's, and without this they would be added to the one just read.
            if (m_seenStr)
                Finish();
            Comment(bare);
            return;
        }
        if (bare.starts_with('"')) {
            if (m_part == TPart::None) {
                Fault(number, "a string stands outside any entry");
                return;
            }
            Append(bare, 0, number);
            return;
        }
        const std::size_t blank = bare.find_first_of(" \t");
        // The keyword ends at a blank, so msgid"x" without one is taken whole and reported as
        // unknown.
        const std::string_view keyword = bare.substr(0, blank);
        // As `bare` is trimmed, something other than a blank must follow the one found, so the
        // second search succeeds. A keyword standing alone gives the line's length, which
        // ReadQuoted reports as a missing string.
        const std::size_t value = blank == std::string_view::npos
                                      ? bare.size()
                                      : bare.find_first_not_of(" \t", blank);
        TPart part = TPart::None;
        if (keyword == "msgctxt")
            part = TPart::Context;
        else if (keyword == "msgid")
            part = TPart::Id;
        else if (keyword == "msgstr")
            part = TPart::Str;
        else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
            Fault(number, "plural forms are not used by this program's texts");
            return;
        } else {
            Fault(number, "unknown keyword \"" + std::string(keyword) + "\"");
            return;
        }
        // This must come before the checks below, which would otherwise take the next entry's
        // msgctxt or msgid for a second one in the same entry.
        if ((part == TPart::Context || part == TPart::Id) && m_seenStr)
            Finish();
        // These three checks report and read on. The strings are still collected, but the entry is
        // already marked as broken and will not be kept.
        if (part == TPart::Context && (m_seenId || m_entry.hasContext))
            Fault(number, "msgctxt stands after msgid or twice");
        if (part == TPart::Id && m_seenId)
            Fault(number, "msgid twice in one entry");
        if (part == TPart::Str && !m_seenId)
            Fault(number, "msgstr without msgid");
        m_part = part;
        if (part == TPart::Context)
            m_entry.hasContext = true;
        if (part == TPart::Id) {
            m_seenId = true;
            // Replaces the line noted at msgctxt, so messages point to the msgid.
            m_entry.line = number;
        }
        if (part == TPart::Str)
            m_seenStr = true;
        // Stands in until a msgid comes: an entry with only a msgctxt can still be reported at a
        // real line.
        if (m_entry.line == 0)
            m_entry.line = number;
        Append(bare, value, number);
    }

    // Gathers what the marked comments say for the entry to come. A translator's own "# " comments
    // match no branch and are dropped.
    void Comment(std::string_view line)
    {
        auto rest = [&](std::size_t from) { return std::string(Trimmed(line.substr(from))); };
        if (line.starts_with("#.")) {
            m_entry.comments.push_back(rest(2));
        } else if (line.starts_with("#:")) {
            m_entry.references.push_back(rest(2));
        } else if (line.starts_with("#,")) {
            std::string_view flags = line.substr(2);
            // Takes the flags one by one: "#, fuzzy, c-format" sets `fuzzy` and puts "c-format" in
            // the list. Empty places between commas are skipped.
            while (!flags.empty()) {
                const std::size_t comma = flags.find(',');
                const std::string flag(Trimmed(flags.substr(0, comma)));
                if (flag == "fuzzy")
                    m_entry.fuzzy = true;
                else if (!flag.empty())
                    m_entry.flags.push_back(flag);
                if (comma == std::string_view::npos)
                    break;
                flags.remove_prefix(comma + 1);
            }
        }
    }

    // Adds a string to the current part with nothing in between, which is how a text spread over
    // several lines is joined: "One\n" and then "two" make two lines of one text. Line has ruled
    // out TPart::None before calling this.
    void Append(std::string_view line, std::size_t at, int number)
    {
        std::string *target = m_part == TPart::Context ? &m_entry.context
                              : m_part == TPart::Id    ? &m_entry.id
                                                       : &m_entry.str;
        std::string fault;
        const std::optional<std::size_t> end = ReadQuoted(line, at, *target, fault);
        if (!end) {
            Fault(number, fault);
            return;
        }
        if (!Trimmed(line.substr(*end)).empty())
            Fault(number, "text after the closing quote");
    }

    // Checks and files the entry in progress, then clears the state for the next. Calling it again
    // with nothing read in between does nothing, so Line and Parse need not ask whether an entry
    // is open.
    void Finish()
    {
        // Comments alone make no entry. A block of them followed by a blank line is dropped here
        // without a message.
        const bool any = m_seenId || m_entry.hasContext || m_seenStr;
        if (any && !m_broken) {
            if (!m_seenStr)
                Fault(m_entry.line, "the entry has no msgstr");
            else if (!ValidUtf8(m_entry.context) || !ValidUtf8(m_entry.id)
                     || !ValidUtf8(m_entry.str))
                Fault(m_entry.line, "the entry is not UTF-8");
            else
                Keep();
        }
        // Needed in each case: Keep may have moved the entry away, and the next one must not
        // inherit its comments, fuzzy mark or line.
        m_entry = TEntry();
        m_part = TPart::None;
        m_seenId = m_seenStr = m_broken = false;
    }

    void Keep()
    {
        // Only an empty msgid without a context is the header. With a context it is an entry like
        // the others.
        if (!m_entry.hasContext && m_entry.id.empty()) {
            if (m_headerSeen) {
                Fault(m_entry.line, "a second header");
                return;
            }
            m_headerSeen = true;
            m_catalog.header = HeaderFields(m_entry.str);
            return;
        }
        // A numbered text is known by its number alone, so two entries for text 12 clash even if
        // their English differs. An entry without a context is known by its English text.
        const auto key = std::make_tuple(m_entry.hasContext, m_entry.context,
                                         m_entry.hasContext ? std::string() : m_entry.id);
        // The first of two equal entries stays in the catalogue, and the later one is reported and
        // left out.
        if (!m_keys.insert(key).second) {
            Fault(m_entry.line, m_entry.hasContext
                                    ? "text " + m_entry.context + " is there twice"
                                    : "the entry \"" + m_entry.id + "\" is there twice");
            return;
        }
        m_catalog.entries.push_back(std::move(m_entry));
    }

    std::vector<std::string> &m_errors;
    TCatalog m_catalog;
    TEntry m_entry;
    TPart m_part = TPart::None;
    bool m_seenId = false;
    bool m_seenStr = false;
    bool m_broken = false;
    bool m_headerSeen = false;
    std::set<std::tuple<bool, std::string, std::string>> m_keys;
};

// Reads digits that fill the whole text; "12a", "+5" and " 5" give nothing. Leading zeros pass
// ("007" is 7), so a caller that needs one spelling must compare the text as well.
std::optional<int> PlainNumber(std::string_view text)
{
    int value = 0;
    // Nine digits at most, so the value stays at or below 999999999 and fits an int.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// The blanks and line breaks a text starts with. When it holds nothing else the search gives npos,
// and the minimum turns that into the whole text.
std::string_view Leading(std::string_view text)
{
    return text.substr(0, std::min(text.size(), text.find_first_not_of(" \n")));
}

std::string_view Trailing(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(" \n");
    return last == std::string_view::npos ? text : text.substr(last + 1);
}

// Counts the marks that precede a letter to be underlined: "&Save && Load" has one, as "&&" is a
// literal ampersand, and "R & D" has none. An ampersand at the very end is not counted.
int Accelerators(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        if (text[i + 1] != ' ')
            ++count;
    }
    return count;
}

std::string Name(const TEntry &entry)
{
    return entry.hasContext ? "text " + entry.context : "\"" + entry.id + "\"";
}

// Compares the translation's msgstr with the English msgid; the English msgstr plays no part. The
// checks do not stop at the first fault, so one text can give several messages.
void CheckText(const TEntry &english, const TEntry &translation, const std::string &where,
               std::vector<std::string> &errors)
{
    const std::string name = Name(english);
    const std::string &text = translation.str;
    auto fault = [&](const std::string &what) { errors.push_back(where + name + ": " + what); };

    // The table puts a tab between number and text, and TableEscaped leaves both of these
    // characters as they are, so they are kept out here.
    if (text.find_first_of("\t\r") != std::string::npos)
        fault("a text holds no tab or carriage return");

    // printf's placeholders in their order, Qt's numbered ones in any.
    std::vector<std::string> wantPrintf, havePrintf;
    // A multiset forgets the order but keeps the count: "%2: %1" matches "%1 of %2", while a text
    // that uses %1 twice needs it twice in the translation.
    std::multiset<std::string> wantQt, haveQt;
    const auto split = [](std::string_view from, std::vector<std::string> &printf,
                          std::multiset<std::string> &qt) {
        for (std::string &p : Placeholders(from)) {
            if (p == "%s" || p == "%d")
                printf.push_back(std::move(p));
            else
                qt.insert(std::move(p));
        }
    };
    split(english.id, wantPrintf, wantQt);
    split(text, havePrintf, haveQt);
    // The sizes are compared first, and the loop runs only if they agree, so the index is valid in
    // both lists.
    bool printfSame = wantPrintf.size() == havePrintf.size();
    for (std::size_t i = 0; printfSame && i < wantPrintf.size(); ++i) {
        // The one exception goes one way: where English has %s at this position, %d is accepted
        // too, but an English %d may not become %s.
        const bool place = english.context == CongratulationText && i == PlacePlaceholder
                           && english.hasContext;
        printfSame = wantPrintf[i] == havePrintf[i] || (place && havePrintf[i] == "%d");
    }
    if (!printfSame)
        fault("its %s and %d placeholders differ from the English ones, or their order");
    if (wantQt != haveQt)
        fault("its %1 … %9 placeholders differ from the English ones");
    if (Leading(text) != Leading(english.id) || Trailing(text) != Trailing(english.id))
        fault("its blanks or line breaks at the start or the end differ from the English ones");
    if (Accelerators(text) != Accelerators(english.id))
        fault("it has " + std::to_string(Accelerators(text))
              + " accelerator marks (&), the English text " + std::to_string(Accelerators(english.id)));
    if (english.hasContext && english.context == PlacesText) {
        std::size_t forms = 1;
        // Counting bars is not enough: "a||c" has as many as "a|b|c", so empty forms are looked
        // for separately.
        bool emptyForm = text.empty() || text.front() == '|' || text.back() == '|'
                         || text.find("||") != std::string::npos;
        forms += static_cast<std::size_t>(std::count(text.begin(), text.end(), '|'));
        if (forms != PlaceCount || emptyForm)
            fault("the places are ten forms separated by \"|\"");
    }
}

// Undoes what ReadQuoted does for these four characters, so a text written here reads back the
// same.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// A string as gettext writes it: one line, or after "" a line for each line of the text.
std::string PoString(std::string_view text)
{
    // A line break at the very end does not split the text: "Done\n" stays on one line, while
    // "a\nb" becomes "", "a\n" and "b".
    const std::size_t inner = text.find('\n');
    if (inner == std::string_view::npos || inner + 1 == text.size())
        return Quoted(text);
    std::string out = "\"\"";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The line break belongs to the line it ends, so the pieces joined again give the text
        // unchanged.
        end = end == std::string_view::npos ? text.size() : end + 1;
        out += "\n" + Quoted(text.substr(start, end - start));
        start = end;
    }
    return out;
}

// Keeps a text on one line of the table. The backslash is doubled so that a backslash followed by
// an n in the text differs from an escaped line break.
std::string TableEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

} // namespace

// A catalogue comes back even after faults, without the entries at fault. Messages are added to
// what `errors` already holds, so a caller learns of faults by its growth.
TCatalog ParseCatalog(std::string_view text, const std::string &fileName,
                      std::vector<std::string> &errors)
{
    return TParser(fileName, errors).Parse(text);
}

TLanguage LanguageOf(const TCatalog &catalog, std::vector<std::string> &errors)
{
    TLanguage language;
    const std::string where = catalog.fileName + ": ";
    // A missing field reads as empty text, which fails the checks below just as a field left blank
    // does.
    const auto field = [&](const std::string &name) {
        const auto found = catalog.header.find(name);
        return found == catalog.header.end() ? std::string() : found->second;
    };
    // The code is kept even when it is refused below, whereas a refused number leaves 0. The
    // result is fit for use only if no error was added.
    language.code = field("Language");
    // std::all_of is true for an empty text, hence the separate test. A hyphen is refused: pt_BR
    // passes, pt-BR does not.
    const bool codeValid = !language.code.empty()
                           && std::all_of(language.code.begin(), language.code.end(), [](char c) {
                                  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                                         || c == '_' || c == '@';
                              });
    if (!codeValid)
        errors.push_back(where + "the header's Language is not a language code such as de or pt_BR");
    const std::optional<int> number = PlainNumber(field("X-Zorblet-Language-Number"));
    if (!number || *number < 1 || *number > LargestLanguageNumber)
        errors.push_back(where + "the header's X-Zorblet-Language-Number is not a number from 1 to "
                         + std::to_string(LargestLanguageNumber));
    else
        language.number = *number;
    const std::string type = field("Content-Type");
    // The spelling must match exactly, so "charset=utf-8" is reported.
    if (type.find("charset=UTF-8") == std::string::npos)
        errors.push_back(where + "the header's Content-Type is not charset=UTF-8");
    return language;
}

// Works in three passes: index the translation's entries, look up each English entry, then report
// the entries left over. The indexes hold pointers into `translation.entries`, which stays
// unchanged meanwhile.
void CheckTranslation(const TCatalog &english, const TCatalog &translation,
                      std::vector<std::string> &errors)
{
    std::map<std::string, const TEntry *> numbered;
    std::map<std::string, const TEntry *> plain;
    for (const TEntry &entry : translation.entries) {
        const std::string where = Where(translation.fileName, entry.line);
        if (!entry.hasContext) {
            plain.emplace(entry.id, &entry);
            continue;
        }
        const std::optional<int> number = PlainNumber(entry.context);
        // Comparing the number written out again with the context refuses a second spelling such
        // as "007" for 7. A refused context is not indexed, so it cannot answer for an English
        // text.
        if (!number || *number >= LanguageUnit || entry.context == CodeText
            || std::to_string(*number) != entry.context)
            errors.push_back(where + "the context \"" + entry.context
                             + "\" is no text number from 0 to 999 (4 is the table's own)");
        else
            numbered.emplace(entry.context, &entry);
    }

    std::set<const TEntry *> matched;
    for (const TEntry &want : english.entries) {
        // An entry without a context is found by its English text alone. If that text changes, the
        // new one is reported as missing and the old one as not among the English texts.
        const auto &index = want.hasContext ? numbered : plain;
        const auto found = index.find(want.hasContext ? want.context : want.id);
        const std::string fileWhere = translation.fileName + ": ";
        if (found == index.end()) {
            errors.push_back(fileWhere + Name(want) + " is missing");
            continue;
        }
        const TEntry &have = *found->second;
        // Noted before the checks below, so an entry that is outdated or untranslated is not also
        // reported as unknown in the last pass.
        matched.insert(&have);
        const std::string where = Where(translation.fileName, have.line);
        if (have.id != want.id) {
            errors.push_back(where + Name(want)
                             + ": its English text has changed; bring the file up to date "
                               "(msgmerge) and translate the text again");
            continue;
        }
        if (have.str.empty() || have.fuzzy) {
            errors.push_back(where + Name(want) + " is not translated"
                             + (have.fuzzy ? " (it is marked fuzzy)" : ""));
            continue;
        }
        CheckText(want, have, where, errors);
    }
    for (const TEntry &entry : translation.entries) {
        // An entry whose context was refused in the first pass is skipped, as it has its message
        // already.
        if (!matched.count(&entry) && (!entry.hasContext || numbered.count(entry.context)))
            errors.push_back(Where(translation.fileName, entry.line) + Name(entry)
                             + " is not among the English texts");
    }
}

// Makes no range check of its own: text 1000 of language 1 would come out as 2000, a number of
// language 2. CheckTranslation is what refuses such contexts. Entries without a context do not go
// into the table.
std::string TableLines(const TCatalog &catalog, const TLanguage &language)
{
    const long long base = static_cast<long long>(language.number) * LanguageUnit;
    // The map puts the lines in order of their numbers, whatever the order in the catalogue.
    std::map<int, std::string> texts;
    for (const TEntry &entry : catalog.entries)
        if (entry.hasContext)
            if (const std::optional<int> n = PlainNumber(entry.context))
                texts[*n] = entry.str;
    // Set after the loop, so the header's code wins over an entry with this number.
    texts[4] = language.code;
    std::string out;
    for (const auto &[n, text] : texts)
        out += std::to_string(base + n) + "\t" + TableEscaped(text) + "\n";
    return out;
}

// The fields for the language's code and number are left blank, and LanguageOf reports them until
// they are filled in.
std::string Template(const TCatalog &english)
{
    const auto found = english.header.find("Project-Id-Version");
    const std::string project = found == english.header.end() ? "zorblet" : found->second;
    std::string out =
        "# Template of Zorblet's texts, made by the build from po/en.po: copy it to\n"
        "# po/CODE.po, fill in the header and translate every msgstr (see the README).\n"
        "#\n"
        "#, fuzzy\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: "
        + project
        + "\\n\"\n"
          "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
          "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
          "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
          "\"Language: \\n\"\n"
          "\"MIME-Version: 1.0\\n\"\n"
          "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
          "\"Content-Transfer-Encoding: 8bit\\n\"\n"
          "\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"\n"
          "\"X-Zorblet-Language-Number: \\n\"\n";
    for (const TEntry &entry : english.entries) {
        out += "\n";
        for (const std::string &comment : entry.comments)
            out += "#. " + comment + "\n";
        for (const std::string &reference : entry.references)
            out += "#: " + reference + "\n";
        // The parser keeps "fuzzy" out of this list, so that mark is not handed on to the
        // template.
        if (!entry.flags.empty()) {
            out += "#,";
            for (std::size_t i = 0; i < entry.flags.size(); ++i)
                out += (i ? ", " : " ") + entry.flags[i];
            out += "\n";
        }
        if (entry.hasContext)
            out += "msgctxt " + Quoted(entry.context) + "\n";
        // CheckTranslation reports the empty msgstr as not translated until it is filled in.
        out += "msgid " + PoString(entry.id) + "\nmsgstr \"\"\n";
    }
    return out;
}

// Reads two characters at a time, and a percent sign followed by something else is passed over.
// CheckText uses it on both the English and the translated text, so the same rules hold for the
// two.
std::vector<std::string> Placeholders(std::string_view text)
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        const char next = text[i + 1];
        if (next == '%') {
            // Skips the second percent sign too; otherwise "%%1" would yield a false "%1".
            ++i;
        } else if (next == 's' || next == 'd' || (next >= '1' && next <= '9')) {
            found.push_back(std::string(text.substr(i, 2)));
            ++i;
        }
    }
    return found;
}

} // namespace zorblet::po
