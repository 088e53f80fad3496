// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_game_claim.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace zorblet {
namespace {

// Checks, with real files in a temporary folder, that a claim on a kept game has one holder at a
// time and that spare names are reserved and listed by number.
class KeptGameClaim : public testing::Test
{
protected:
    std::filesystem::path File(const char *name) const
    {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }

    QTemporaryDir folder;
    // Must stay below `folder`, whose path File() reads while this member is initialised.
    std::filesystem::path kept = File("kept.zsg");
};

TEST_F(KeptGameClaim, OneHolderAtATimeUntilItEnds)
{
    // Held by pointer so that the claim can be ended in mid-test.
    auto first = std::make_unique<TKeptGameClaim>(kept);
    TKeptGameClaim second(kept);
    ASSERT_TRUE(first->Take());
    EXPECT_TRUE(first->Take()) << "taking again keeps it";
    EXPECT_FALSE(second.Take());
    EXPECT_FALSE(second.Held());
    first.reset();
    EXPECT_TRUE(second.Take()) << "free once the holder is gone";

    TKeptGameClaim nowhere(File("missing") / "kept.zsg");
    EXPECT_FALSE(nowhere.Take()) << "no folder, no claim";
}

TEST_F(KeptGameClaim, SparesAreReservedOnceAndListedInNumberOrder)
{
    // None of these counts as a spare, not even kept-1.zsg: the first name handed out is
    // kept-2.zsg.
    for (const char *other : {"kept.zsg", "kept-1.zsg", "kept-02.zsg", "kept-x.zsg",
                              "kept-3.zsg.tmp", "other-4.zsg"})
        std::ofstream(File(other)) << "x";
    std::ofstream(File("kept-10.zsg")) << "x";
    EXPECT_EQ(ReserveSpareKeptGame(kept), File("kept-2.zsg"));
    EXPECT_EQ(ReserveSpareKeptGame(kept), File("kept-3.zsg")) << "a reserved name is taken";
    // Reserving creates an empty file, and that file makes the next call move on to 3.
    EXPECT_EQ(std::filesystem::file_size(File("kept-2.zsg")), 0u);
    // Ordered by number; as text, kept-10 would come before kept-2.
    const std::vector<std::filesystem::path> expected{File("kept-2.zsg"), File("kept-3.zsg"),
                                                      File("kept-10.zsg")};
    EXPECT_EQ(SpareKeptGames(kept), expected);
    EXPECT_TRUE(ReserveSpareKeptGame(File("missing") / "kept.zsg").empty());
}

} // namespace
} // namespace zorblet
