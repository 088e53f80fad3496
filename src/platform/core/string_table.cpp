// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/string_table.h"

#include <charconv>
#include <utility>

namespace zorblet {

namespace {

// Parses the text form of a numbered string table and serves lookups from one table shared by the
// whole process. ParseStringTable only builds and returns a map; LoadStr sees its entries once a
// caller hands them to SetStringTable. Until then the shared table is empty and lookups give empty
// texts.
std::map<int, std::string> &InstalledTable()
{
    static std::map<int, std::string> table;
    return table;
}

// One pass from left to right, so a backslash produced by an escape never starts another: two
// backslashes and an n give a backslash and an n, not a line break.
std::string Unescape(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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

} // namespace

std::map<int, std::string> ParseStringTable(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());

    std::map<int, std::string> table;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a line break; npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Must precede the blank test, since IsBlank does not count a carriage return as blank.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with('#') || IsBlank(line))
            continue;

        const std::size_t tab = line.find('\t');
        // Rejecting a tab at 0 also keeps digits non-empty for front() below.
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
        // "12a" stops at the a, short of the end; a number too large for int sets error.
        if (error != std::errc() || rest != digits.data() + digits.size())
            continue;
        table.try_emplace(number, Unescape(line.substr(tab + 1)));
    }
    return table;
}

void SetStringTable(std::map<int, std::string> table)
{
    InstalledTable() = std::move(table);
}

// Returns a copy, which stays valid after SetStringTable replaces the table.
std::string LoadStr(int number)
{
    const std::map<int, std::string> &table = InstalledTable();
    const auto found = table.find(number);
    return found == table.end() ? std::string() : found->second;
}

} // namespace zorblet
