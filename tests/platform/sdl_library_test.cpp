// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening SDL's library by hand: every function the pad code calls is found in the real one,
// a library that is missing or lacks a function leaves nothing half set, and the pads stay off
// without it.

#include "platform/sdl/gamepads.h"
#include "platform/sdl/sdl_library.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblet {
namespace {

// Counts the functions of a table that are set.
int SetFunctions(const TSdlFunctions &functions)
{
    int set = 0;
#define ZORBLET_COUNT_SET(name) set += functions.name != nullptr ? 1 : 0;
    ZORBLET_SDL_FUNCTIONS(ZORBLET_COUNT_SET)
#undef ZORBLET_COUNT_SET
    return set;
}

TEST(SdlLibrary, ResolvesEveryFunctionToSdlsOwn)
{
    const TSdlLibrary library(SdlLibraryName);
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    EXPECT_EQ(library.Error(), "");
    // This test links SDL, so the library opened is the one already in the process, and each
    // function must be the very one the linker bound to its name.
#define ZORBLET_EXPECT_SDLS(name) EXPECT_EQ(library.Functions().name, &SDL_##name) << #name;
    ZORBLET_SDL_FUNCTIONS(ZORBLET_EXPECT_SDLS)
#undef ZORBLET_EXPECT_SDLS
}

struct BadLibrary
{
    const char *FileName;
    const char *ErrorHas; // a part of the error that tells what went wrong
};

class SdlLibraryFails : public testing::TestWithParam<BadLibrary>
{
};

TEST_P(SdlLibraryFails, SetsNothing)
{
    const TSdlLibrary library(GetParam().FileName);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_NE(library.Error().find(GetParam().ErrorHas), std::string::npos) << library.Error();
    EXPECT_EQ(SetFunctions(library.Functions()), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         SdlLibraryFails,
                         testing::Values(
                             // No such file.
                             BadLibrary{"libzorblet-no-such-sdl.so.0",
                                        "libzorblet-no-such-sdl.so.0"},
                             // A library, but no SDL at all: the first function is missing.
                             BadLibrary{"libc.so.6", "SDL lacks SDL_GameControllerClose"},
                             // Every function but the last: the error names the one missing.
                             BadLibrary{ZORBLET_PARTIAL_SDL, "SDL lacks SDL_SetHint"}));

TEST(SdlLibrary, PadsStayOffWithoutItAndStartOnceItIsThere)
{
    const TSdlLibrary missing("libzorblet-no-such-sdl.so.0");
    const TSdlLibrary present(SdlLibraryName);
    TGamepads pads;
    EXPECT_FALSE(pads.Open(missing));
    EXPECT_FALSE(pads.IsOpen());
    EXPECT_EQ(pads.Error(), missing.Error());
    pads.Update(); // reads nothing, and calls nothing of the missing library
    EXPECT_EQ(pads.Count(), 0);
    EXPECT_EQ(pads.Name(0), "");

    ASSERT_TRUE(pads.Open(present)) << pads.Error();
    EXPECT_TRUE(pads.IsOpen());
    pads.Update();
    EXPECT_EQ(pads.Count(), 0);
}

} // namespace
} // namespace zorblet
