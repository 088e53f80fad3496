// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zorblet {

// The numbered interface texts, UTF-8: Russian texts are 1000 + n, English ones 2000 + n.
//
// The table's text form has one entry a line, NUMBER<TAB>TEXT. Everything after the first tab
// is the text, blanks at either end included; "\n" in it stands for a line break and "\\" for a
// backslash (any other backslash is kept as it is). Lines starting with '#' and blank lines are
// skipped, a line break may be LF or CR LF, and a UTF-8 byte order mark at the start is ignored.
// A line whose number is not a plain decimal int, or that has no tab, is skipped, and so is a
// number that came before: the first entry of a number wins.
std::map<int, std::string> ParseStringTable(std::string_view text);

// Replaces the table that LoadStr() looks texts up in. GUI thread only.
void SetStringTable(std::map<int, std::string> table);
// The same from the table's text form, read as ParseStringTable reads it, but without copying
// a text until it is asked for: the lines are only indexed. `text` must outlive the table (the
// program's own table is built in and lives as long as the program), or be handed over as
// `owned`, which the table then keeps.
void SetStringTableText(std::string_view text);
void SetStringTableText(std::string owned);

// Text number `number`, or the empty text when the table has none.
std::string LoadStr(int number);

} // namespace zorblet
