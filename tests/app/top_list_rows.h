// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Hall-of-fame entries as the tests of the window and of its hall-of-fame rooms make and read
// them.

#include "model/top_list.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zorblet::test {

inline TTopPlayer Entry(const std::string &name, int score, int seconds = 0, bool latest = false)
{
    TTopPlayer entry;
    entry.Name = name;
    entry.Score = score;
    entry.Seconds = seconds;
    entry.Latest = latest ? 1 : 0;
    return entry;
}

// The names in a table, from the first place down.
inline std::vector<std::string> NamesOf(const TTopList &table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.Count(); ++i)
        names.push_back(table.Items(i).Name);
    return names;
}

// Writes a hall of fame whose first table holds Alpha and Bravo, then cuts the file inside
// Bravo, as a crash of another program may leave it; gives the bytes left.
inline std::string WriteCutHallOfFame(const std::filesystem::path &file)
{
    TTopLists stored;
    stored[0][0].Add(Entry("Alpha", 100));
    stored[0][0].Add(Entry("Bravo", 90));
    SaveHallOfFame(file, stored, 0, 0);
    std::filesystem::resize_file(file, 50);
    std::ifstream cut(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(cut), {});
}

} // namespace zorblet::test
