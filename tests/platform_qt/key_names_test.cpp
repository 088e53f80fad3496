// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/key_names.h"

#include "platform/core/virtual_keys.h"

#include <gtest/gtest.h>

namespace zorblet {
namespace {

// Without an X server to ask (the tests run offscreen) the signs are those of a US keyboard.
TEST(KeyName, NamesEveryKindOfKeyAsItsLegendOrSign)
{
    const TKeyWords words{"space bar", "left arrow", "right arrow", "up arrow", "down arrow"};
    const struct
    {
        int key;
        const char *name;
    } cases[] = {
        {'A', "A"},
        {'Z', "Z"},
        {'0', "0"},
        {'9', "9"},
        {vk::Oem3, "`"},
        {vk::Oem1, ";"},
        {vk::Oem5, "\\"},
        {vk::Oem7, "'"},
        {vk::OemComma, ","},
        {vk::Space, "space bar"},
        {vk::Left, "left arrow"},
        {vk::Right, "right arrow"},
        {vk::Up, "up arrow"},
        {vk::Down, "down arrow"},
        {vk::Prior, "Page Up"},
        {vk::Home, "Home"},
        {vk::Insert, "Insert"},
        // The keypad's 5 with Num Lock off.
        {vk::Clear, "Num 5"},
        {vk::Numpad0, "Num 0"},
        {vk::Numpad9, "Num 9"},
        {vk::Decimal, "Num ."},
        {vk::Control, "Ctrl"},
        {vk::F1, "F1"},
        {vk::F1 + 11, "F12"},
        {vk::F24, "F24"},
        {250, "#250"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(KeyName(c.key, words), QString::fromUtf8(c.name));
    }
}

} // namespace
} // namespace zorblet
