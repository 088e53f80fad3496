// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names come from the hall-of-fame file as raw bytes and from the keyboard as UTF-8: both
// conversions must take anything without failing, and a byte string must survive the way to
// UTF-8 and back. A name typed in any language goes in as its nearest letters: what the code
// page holds stays exactly, only what the exact conversion refuses can be refused, each such
// character is told once, and no name grows longer in bytes than it was typed.

#include "platform/core/cp1251.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    const zorblet::Cp1251Result back = zorblet::Utf8ToCp1251(zorblet::Cp1251ToUtf8(input));
    if (!back.Ok() || back.Text != input)
        std::abort();

    const zorblet::Cp1251Result fromUtf8 = zorblet::Utf8ToCp1251(input);
    if (fromUtf8.Ok() != zorblet::FitsCp1251(input))
        std::abort();

    const zorblet::Cp1251Result nearest = zorblet::Utf8ToNearestCp1251(input);
    if (fromUtf8.Ok() && (!nearest.Ok() || nearest.Text != fromUtf8.Text))
        std::abort();
    if (nearest.Text.size() > input.size())
        std::abort();
    const auto &refused = nearest.Unmappable;
    for (auto character = refused.begin(); character != refused.end(); ++character) {
        const auto &exact = fromUtf8.Unmappable;
        if (std::find(exact.begin(), exact.end(), *character) == exact.end()
            || std::find(character + 1, refused.end(), *character) != refused.end())
            std::abort();
    }
    return 0;
}
