// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Telling a pad is plugged in from a folder laid out as the system's folder of input classes:
// which entries and which key capabilities make a pad, and which do not.

#include "platform/core/pad_devices.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace zorblet {
namespace {

namespace fs = std::filesystem;

// Key capabilities as the system writes them on a machine with 64-bit words.
constexpr bool Words64 = sizeof(unsigned long) * CHAR_BIT == 64;

struct CapabilitiesCase
{
    const char *name;
    const char *capabilities;
    bool pad;
};

class KeyCapabilities : public testing::TestWithParam<CapabilitiesCase>
{
};

TEST_P(KeyCapabilities, TellAPadFromOtherDevices)
{
    if (!Words64)
        GTEST_SKIP() << "the cases are written in 64-bit words";
    EXPECT_EQ(HasPadButtons(GetParam().capabilities), GetParam().pad);
}

// Bit 0x120 (BTN_JOYSTICK) is bit 32 of the fifth word from the end, 0x130 (BTN_GAMEPAD)
// bit 48 of it.
INSTANTIATE_TEST_SUITE_P(
    Devices,
    KeyCapabilities,
    testing::Values(
        CapabilitiesCase{"Gamepad", "7fff000000000000 0 0 0 0", true},
        CapabilitiesCase{"GamepadSouthOnly", "1000000000000 0 0 0 0", true},
        CapabilitiesCase{"Joystick", "ffff00000000 0 0 0 0", true},
        CapabilitiesCase{"JoystickTriggerOnly", "100000000 0 0 0 0", true},
        CapabilitiesCase{"GamepadAmongOtherKeys", "1 0 ffff000000000000 0 0 0 0", true},
        CapabilitiesCase{"Keyboard",
                         "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe",
                         false},
        CapabilitiesCase{"Mouse", "1f0000 0 0 0 0", false},
        CapabilitiesCase{"TabletButtonsAbove", "ffff 0 0 0 0 0", false},
        CapabilitiesCase{"ButtonsBelow", "ffffffff 0 0 0 0", false},
        CapabilitiesCase{"NoKeys", "0", false},
        CapabilitiesCase{"Empty", "", false},
        CapabilitiesCase{"NotHexadecimal", "7fff00000000zz00 0 0 0 0", false},
        CapabilitiesCase{"WordTooLong", "10000000000000000 0 0 0 0", false}),
    [](const testing::TestParamInfo<CapabilitiesCase> &info) {
        return std::string(info.param.name);
    });

// A folder laid out as the system's: an entry per input device, with the key capabilities of
// event devices under device/capabilities.
class InputClasses : public testing::Test
{
protected:
    InputClasses()
    {
        std::string name = (fs::temp_directory_path() / "pad-devices-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("no temporary folder");
        root = name;
    }
    ~InputClasses() override { fs::remove_all(root); }

    void Event(int number, const std::string &capabilities) const
    {
        const fs::path folder = root / ("input" + std::to_string(number)) / "capabilities";
        fs::create_directories(folder);
        std::ofstream(folder / "key") << capabilities << '\n';
        // The entry in the class folder is a link to its device's folder, as the system has it.
        const fs::path event = root / ("event" + std::to_string(number));
        fs::create_directories(event);
        fs::create_directory_symlink(folder.parent_path(), event / "device");
    }

    fs::path root;
};

TEST_F(InputClasses, PadIsSeenByItsButtonsOrItsJoystickNode)
{
    if (!Words64)
        GTEST_SKIP() << "the capabilities are written in 64-bit words";
    EXPECT_FALSE(PadDevicePresent(root)) << "no device";
    EXPECT_FALSE(PadDevicePresent(root / "missing"));
    Event(0, "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe");
    Event(1, "1f0000 0 0 0 0");
    fs::create_directories(root / "mouse0");
    fs::create_directories(root / "event2"); // no capabilities to read
    EXPECT_FALSE(PadDevicePresent(root)) << "a keyboard and a mouse";

    Event(3, "7fff000000000000 0 0 0 0");
    EXPECT_TRUE(PadDevicePresent(root)) << "a gamepad";
    fs::remove_all(root / "event3");
    EXPECT_FALSE(PadDevicePresent(root)) << "the gamepad unplugged";
    fs::create_directories(root / "js0");
    EXPECT_TRUE(PadDevicePresent(root)) << "a joystick node";
}

} // namespace
} // namespace zorblet
