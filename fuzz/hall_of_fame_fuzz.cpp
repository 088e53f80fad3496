// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hall-of-fame file: whatever it holds, the tables read keep to their size, and writing them
// back and reading that again gives the same tables.

#include "model/figlass.h"

#include <cstdlib>

using namespace zorblet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TTopLists lists;
    std::int32_t type = 0;
    std::int32_t level = 0;
    TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    ReadHallOfFame(stream, lists, type, level);
    if (type < 0 || type > 1 || level < 0 || level > 2)
        std::abort();

    TMemoryStream saved;
    WriteHallOfFame(saved, lists, type, level);
    TTopLists again;
    saved.SetPosition(0);
    if (ReadHallOfFame(saved, again, type, level).Status != THallOfFameRead::Read)
        std::abort();
    TMemoryStream savedAgain;
    WriteHallOfFame(savedAgain, again, type, level);
    if (saved.Bytes() != savedAgain.Bytes())
        std::abort();
    for (auto &byType : lists) {
        for (TTopList &list : byType) {
            if (list.Count() > TopListSize)
                std::abort();
            list.PlaceFor(0);
        }
    }
    return 0;
}
