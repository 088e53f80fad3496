// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_place.h"

#include <gtest/gtest.h>

namespace zorblet {
namespace {

// Checks how a window's place is stored, read back and fitted to the screens. Reading drops the
// whole place when its rectangle is unusable, but replaces a bad zoom or flag by a default.
// Fitting is a separate step that knows the screens: it moves or shrinks the client area until it
// and its frame lie on one screen, for a stored place and for a geometry asked on the command line
// alike.
TEST(WindowPlace, RoundTripThroughTheStore)
{
    TMemorySettingsStore store;
    // The negative left edge has to survive, since storing does not clamp.
    const TWindowPlace place{QRect(-20, 35, 910, 640), true, true, 175, true};
    ASSERT_TRUE(StoreWindowPlace(store, place));
    EXPECT_EQ(LoadWindowPlace(store), place);
    EXPECT_EQ(store.ReadInt(WindowKeyPath, "Zoom"), 175);
}

TEST(WindowPlace, RefusedWritesAreReported)
{
    TMemorySettingsStore store;
    store.SetWritesRefused(true);
    EXPECT_FALSE(StoreWindowPlace(store, TWindowPlace{QRect(0, 0, 500, 425)}));
    // The refused write left nothing behind, and missing values give no place.
    EXPECT_FALSE(LoadWindowPlace(store));
}

struct StoredValueCase
{
    // The setting overwritten with value after a valid place has been stored.
    const char *name;
    std::int32_t value;
    bool placeKept;
    TWindowPlace expected; // when kept
};

class StoredValue : public testing::TestWithParam<StoredValueCase>
{
};

TEST_P(StoredValue, IsCheckedWhenRead)
{
    const StoredValueCase &c = GetParam();
    TMemorySettingsStore store;
    // A complete valid place goes in first, so the outcome depends on the one value replaced next.
    StoreWindowPlace(store, {QRect(10, 20, 600, 500), true, false, 150, true});
    store.WriteInt(WindowKeyPath, c.name, c.value);
    const std::optional<TWindowPlace> place = LoadWindowPlace(store);
    ASSERT_EQ(place.has_value(), c.placeKept);
    if (place) {
        EXPECT_EQ(*place, c.expected);
    }
}

// A bad width, height or left edge loses the place. A refused zoom becomes 100 and a flag other
// than 0 or 1 becomes false, while the rest is kept: Maximized 2 still leaves the zoom at 150.
INSTANTIATE_TEST_SUITE_P(
    Values,
    StoredValue,
    testing::Values(
        StoredValueCase{"Width", 0, false, {}},
        StoredValueCase{"Height", 100'001, false, {}},
        StoredValueCase{"Left", 2'000'000, false, {}},
        StoredValueCase{"Zoom", 130, true, {QRect(10, 20, 600, 500), true, false, 100, true}},
        StoredValueCase{"Zoom", 1025, true, {QRect(10, 20, 600, 500), true, false, 100, true}},
        StoredValueCase{"Zoom", 75, true, {QRect(10, 20, 600, 500), true, false, 100, true}},
        StoredValueCase{"Maximized", 2, true, {QRect(10, 20, 600, 500), false, false, 150, true}},
        StoredValueCase{"Fit", -1, true, {QRect(10, 20, 600, 500), true, false, 150, false}}));

TEST(WindowPlace, TextInPlaceOfANumberKeepsNoPlace)
{
    TMemorySettingsStore store;
    StoreWindowPlace(store, {QRect(10, 20, 600, 500)});
    // The other three numbers of the rectangle stay valid, yet no partial place is made from them.
    store.WriteText(WindowKeyPath, "Top", "middle");
    EXPECT_FALSE(LoadWindowPlace(store));
}

struct ClampCase
{
    const char *what;
    QRect client;
    // Left, top, right and bottom, lying outside the client rectangle.
    QMargins frame;
    QRect expected;
};

class Clamp : public testing::TestWithParam<ClampCase>
{
};

TEST_P(Clamp, PutsTheWindowOnAScreen)
{
    // A primary screen with a panel along its bottom, and a smaller one to its right.
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    const ClampCase &c = GetParam();
    EXPECT_EQ(ClampToScreens(c.client, c.frame, screens), c.expected) << c.what;
}

// The screen overlapped most is used, or the primary when none is. On the second screen the right
// edge gives x = 1920 + 1280 - 500 = 2700 and the bottom y = 1024 - 425 = 599. A frame takes its
// share of the screen: 1280 - 4 - 4 = 1272 wide and 1024 - 30 - 4 = 990 high.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    Clamp,
    testing::Values(
        ClampCase{"inside stays", {100, 80, 500, 425}, {}, {100, 80, 500, 425}},
        ClampCase{"off every screen: the primary", {9000, 100, 500, 425}, {}, {1420, 100, 500, 425}},
        ClampCase{"above every screen", {300, -3000, 500, 425}, {}, {300, 0, 500, 425}},
        ClampCase{"mostly on the second", {3000, 900, 500, 425}, {}, {2700, 599, 500, 425}},
        ClampCase{"larger than the screen", {-50, -50, 4000, 3000}, {}, {0, 0, 1920, 1040}},
        ClampCase{"frame kept on screen", {0, 0, 500, 425}, {4, 30, 4, 4}, {4, 30, 500, 425}},
        ClampCase{"large with its frame",
                  {1920, 0, 1280, 1024},
                  {4, 30, 4, 4},
                  {1924, 30, 1272, 990}}));

TEST(WindowPlace, NoScreensLeavesThePlace)
{
    EXPECT_EQ(ClampToScreens(QRect(5, 5, 50, 50), {}, {}), QRect(5, 5, 50, 50));
}

struct AskedCase
{
    const char *geometry;
    QMargins frame;
    QRect expected;

    // GoogleTest finds this through the argument's type and prints the case with it, instead of
    // the struct's raw bytes.
    friend void PrintTo(const AskedCase &c, std::ostream *out)
    {
        *out << c.geometry << (c.frame.isNull() ? "" : " framed");
    }
};

class Asked : public testing::TestWithParam<AskedCase>
{
};

TEST_P(Asked, GeometryFromTheCommandLineStaysOnTheScreens)
{
    // The screens of the clamping cases, the window where it was about to be shown.
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    // A 500 by 425 window centred on the primary screen; a request that leaves out size or
    // position keeps that part of it.
    const QRect shown(710, 307, 500, 425);
    const AskedCase &c = GetParam();
    const std::optional<TGeometryRequest> request = ParseGeometryRequest(c.geometry);
    ASSERT_TRUE(request) << c.geometry;
    EXPECT_EQ(PlaceAsked(*request, shown, c.frame, screens), c.expected) << c.geometry;
}

// A negative offset counts from the far edge: -10 gives x = 3200 - 10 - 640 = 2550. With -0-0 the
// bottom of the desktop would give y = 560, which the shorter second screen pulls up to 544. An
// offset places the frame's corner, so +100+50 puts the client at 104, 80.
INSTANTIATE_TEST_SUITE_P(
    Requests,
    Asked,
    testing::Values(
        AskedCase{"99999x99999+0+0", {}, {0, 0, 1920, 1040}},
        AskedCase{"99999x99999+0+0", {4, 30, 4, 4}, {4, 30, 1912, 1006}},
        AskedCase{"99999999999999999999x99999+0+0", {}, {0, 0, 1920, 1040}},
        // Kept where it is, the window overlaps the second screen most.
        AskedCase{"99999x99999", {}, {1920, 0, 1280, 1024}},
        AskedCase{"800x600+50000+40", {}, {1120, 40, 800, 600}},
        AskedCase{"+30000+20000", {}, {1420, 615, 500, 425}},
        AskedCase{"640x480+100+50", {}, {100, 50, 640, 480}},
        AskedCase{"640x480+100+50", {4, 30, 4, 4}, {104, 80, 640, 480}},
        AskedCase{"x300", {}, {710, 307, 500, 300}},
        // From the desktop's bottom right corner, on the second screen, which is shorter.
        AskedCase{"640x480-0-0", {}, {2560, 544, 640, 480}},
        AskedCase{"=640x480-10+20", {}, {2550, 20, 640, 480}}));

TEST(WindowPlace, GeometryNotInX11SyntaxAsksNothing)
{
    // Covers empty requests, a missing height or offset, a wrong separator, one offset too many
    // and a negative width.
    for (const char *text : {"", "=", "huge", "800x", "800x600+", "800*600", "+5+6+7", "-1x5"})
        EXPECT_FALSE(ParseGeometryRequest(text)) << text;
}

} // namespace
} // namespace zorblet
