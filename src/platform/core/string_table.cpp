// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/string_table.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace zorblet {

namespace {

// A text of the table as it stands in its text form, escapes and all.
struct TRawText
{
    int number;
    // Points into the text that was indexed, so it is valid only while that text stays in place
    // unchanged.
    std::string_view text;
};

// The table LoadStr() reads: parsed texts, or an index into the table's text form.
struct TInstalledTable
{
    std::map<int, std::string> parsed;
    // Backs the views in `index` when the text was handed over; empty when the caller keeps the
    // text alive. Changing it without rebuilding `index` would leave those views dangling.
    std::string owned;
    std::vector<TRawText> index;   // sorted by number, the first line of a number only
};

TInstalledTable &InstalledTable()
{
    static TInstalledTable table;
    return table;
}

// Works in one pass from left to right, so an escaped backslash is used up before the character
// after it is looked at: the three characters \\n give a backslash and an n, not a line break.
std::string Unescape(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash that ends the text has no partner and is copied as it is.
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n') {
                result += '\n';
                ++i;
                continue;
            }
            if (next == '\\') {
                result += '\\';
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Calls `take` with each entry's number and raw text, in the order of the lines.
template<typename Take>
void ForEachEntry(std::string_view text, Take take)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final line feed the rest of the text is the last line, and emptying `text`
        // ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Done before the blank check, so that an empty line ending in CR LF counts as blank.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with('#') || IsBlank(line))
            continue;

        const std::size_t tab = line.find('\t');
        // A tab in first place would leave `digits` empty, and front() below needs at least one
        // character.
        if (tab == std::string_view::npos || tab == 0)
            continue;
        const std::string_view digits = line.substr(0, tab);
        // from_chars takes a leading minus; the table's numbers have none.
        if (digits.front() < '0' || digits.front() > '9')
            continue;
        int number = 0;
        const auto [rest, error] = std::from_chars(digits.data(),
                                                   digits.data() + digits.size(),
                                                   number);
        // An overflowing number sets `error`; a number with something after it, such as "12a",
        // stops `rest` short of the tab.
        if (error != std::errc() || rest != digits.data() + digits.size())
            continue;
        take(number, line.substr(tab + 1));
    }
}

// Leaves `owned` alone, because `text` may be a view of it.
void Index(TInstalledTable &table, std::string_view text)
{
    table.parsed.clear();
    table.index.clear();
    ForEachEntry(text, [&](int number, std::string_view raw) {
        table.index.push_back({number, raw});
    });
    // Stable, so that of two lines with one number the first comes first and is kept.
    std::stable_sort(table.index.begin(), table.index.end(),
                     [](const TRawText &a, const TRawText &b) { return a.number < b.number; });
    // unique() drops only neighbours that are equal, hence the sort first: numbers 7, 3, 7 become
    // 3, 7, 7 and then 3, 7.
    table.index.erase(std::unique(table.index.begin(), table.index.end(),
                                  [](const TRawText &a, const TRawText &b) {
                                      return a.number == b.number;
                                  }),
                      table.index.end());
}

} // namespace

std::map<int, std::string> ParseStringTable(std::string_view text)
{
    std::map<int, std::string> table;
    ForEachEntry(text, [&](int number, std::string_view raw) {
        // Does nothing if the number is already there, which is how the first entry wins.
        table.try_emplace(number, Unescape(raw));
    });
    return table;
}

void SetStringTable(std::map<int, std::string> table)
{
    TInstalledTable &installed = InstalledTable();
    // LoadStr() prefers a non-empty index, so one left here would hide the new table.
    installed.index.clear();
    installed.owned.clear();
    installed.parsed = std::move(table);
}

void SetStringTableText(std::string_view text)
{
    TInstalledTable &installed = InstalledTable();
    installed.owned.clear();
    Index(installed, text);
}

void SetStringTableText(std::string owned)
{
    TInstalledTable &installed = InstalledTable();
    installed.owned = std::move(owned);
    // Indexes the stored string, not the parameter, which has been moved from and ends with this
    // call.
    Index(installed, installed.owned);
}

std::string LoadStr(int number)
{
    const TInstalledTable &table = InstalledTable();
    // After an index without entries the lookup falls through to `parsed`, which Index() has
    // emptied, so every number gives the empty text.
    if (!table.index.empty()) {
        const auto found = std::lower_bound(
            table.index.begin(), table.index.end(), number,
            [](const TRawText &entry, int wanted) { return entry.number < wanted; });
        // The search stops at the first number not below the wanted one: with 1001 and 1003
        // present, 1002 lands on 1003, and the comparison turns that into the empty text.
        return found != table.index.end() && found->number == number ? Unescape(found->text)
                                                                     : std::string();
    }
    const auto found = table.parsed.find(number);
    return found == table.parsed.end() ? std::string() : found->second;
}

} // namespace zorblet
