// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/pad_devices.h"

#include "platform/core/stream.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace zorblet {

namespace {

// The buttons that only joysticks (trigger, thumb, ...) and gamepads (A, B, X, Y, the
// shoulders, Start, Select, Mode, the sticks' buttons) have: BTN_JOYSTICK up to the last
// gamepad button.
constexpr unsigned FirstPadButton = 0x120;
constexpr unsigned LastPadButton = 0x13f;

// The system writes the bitmap in words of its own long.
constexpr unsigned WordBits = sizeof(unsigned long) * CHAR_BIT;

} // namespace

bool HasPadButtons(std::string_view keyCapabilities)
{
    std::vector<unsigned long long> words;
    std::istringstream in{std::string(keyCapabilities)};
    for (std::string word; in >> word;) {
        if (word.size() > WordBits / 4
            || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        words.push_back(std::stoull(word, nullptr, 16));
    }
    // The last word holds bits 0 and up.
    for (unsigned bit = FirstPadButton; bit <= LastPadButton; ++bit) {
        const std::size_t fromEnd = bit / WordBits;
        if (fromEnd < words.size() && (words[words.size() - 1 - fromEnd] >> (bit % WordBits)) & 1)
            return true;
    }
    return false;
}

bool PadDevicePresent(const std::filesystem::path &inputClasses)
{
    bool found = false;
    ForEachFolderEntry(inputClasses, [&](const std::filesystem::directory_entry &entry) {
        const std::string name = entry.path().filename().string();
        if (found || name.starts_with("js")) {
            found = true;
            return;
        }
        if (!name.starts_with("event"))
            return;
        std::ifstream file(entry.path() / "device" / "capabilities" / "key");
        std::string capabilities;
        found = file && std::getline(file, capabilities) && HasPadButtons(capabilities);
    });
    return found;
}

} // namespace zorblet
