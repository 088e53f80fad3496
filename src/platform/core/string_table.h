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

// Text number `number`, or the empty text when the table has none.
std::string LoadStr(int number);

} // namespace zorblet
