// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names come from the hall-of-fame file as raw bytes and from the keyboard as UTF-8: both
// conversions must take anything without failing, and a byte string must survive the way to
// UTF-8 and back.

#include "platform/core/cp1251.h"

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
    return 0;
}
