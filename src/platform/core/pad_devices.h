// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a joystick or gamepad is plugged in, told from what the system says of its input
// devices, without opening any of them. Starting SDL's pad support costs memory and time, so
// the program starts it only once this says a pad may be there.

#include <filesystem>
#include <string_view>

namespace zorblet {

// The system's folder that describes every input device, one entry each.
inline constexpr char SystemInputClasses[] = "/sys/class/input";

// Whether a bitmap of key capabilities, as the system writes it (words of hexadecimal digits,
// the highest first), holds a button of a joystick or of a gamepad.
bool HasPadButtons(std::string_view keyCapabilities);

// Whether the folder of input classes shows a joystick node (js0, ...), or an event device
// whose key capabilities hold a joystick's or a gamepad's buttons. A missing folder or an
// unreadable entry shows none.
bool PadDevicePresent(const std::filesystem::path &inputClasses = SystemInputClasses);

} // namespace zorblet
