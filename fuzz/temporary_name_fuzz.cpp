// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every start sweeps the folders it writes in for the files a killed writer left, and the names
// there are whatever the player's folder holds. The matcher must take any name and any target
// without failing, and claim only names of the writer's own shape for that target.

#include "platform/core/stream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // "<target>/<name>": a file name never holds a slash, so it parts the two; without one the
    // whole input is a name, matched for every target.
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t slash = input.find('/');
    const std::string_view target = slash == std::string_view::npos ? std::string_view()
                                                                    : input.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? input
                                                                  : input.substr(slash + 1);

    const pid_t owner = zorblet::TemporaryFileOwner(name, target);
    if (owner < 0)
        std::abort();
    if (owner == 0)
        return 0;
    // A match is ".<target>.tmp-" and three numbers joined by dashes, the first the owner.
    const std::string_view marker = ".tmp-";
    std::size_t at = name.rfind(marker);
    if (!target.empty()) {
        if (name.size() < target.size() + 1 + marker.size() || name[0] != '.'
            || name.substr(1, target.size()) != target
            || name.substr(1 + target.size(), marker.size()) != marker)
            std::abort();
        at = 1 + target.size();
    }
    if (at == std::string_view::npos || name[0] != '.')
        std::abort();
    const std::string_view numbers = name.substr(at + marker.size());
    if (std::count(numbers.begin(), numbers.end(), '-') != 2
        || !std::all_of(numbers.begin(), numbers.end(), [](char c) { return IsDigit(c) || c == '-'; })
        || !IsDigit(numbers.front()) || !IsDigit(numbers.back()))
        std::abort();
    long long first = 0;
    for (std::size_t i = 0; numbers[i] != '-'; ++i)
        first = first * 10 + (numbers[i] - '0');
    if (first != owner)
        std::abort();
    return 0;
}
