// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lock beside a shared file, with things at its place that no copy of the game makes there,
// and with another copy holding it. Every file here is made inside the test's own folder.

#include "platform/qt/write_lock.h"

#include "../lock_obstacles.h"

#include <gtest/gtest.h>

#include <QLockFile>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace zorblet {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct LockTaken
{
    bool locked = false;
    bool mayWrite = false;
    std::optional<TStreamProblem> problem;
};

// Takes the lock on a thread of its own and lets it go, so that a lock that waits on a FIFO
// fails the test rather than hangs it: a reader and a writer opening the FIFO and going let the
// wait end.
LockTaken TakeLock(const fs::path &target, int waitMs)
{
    std::future<LockTaken> taking = std::async(std::launch::async, [target, waitMs] {
        const TWriteLock lock(target, waitMs, 10000);
        LockTaken taken{lock.Locked(), lock.MayWrite(), std::nullopt};
        if (lock.Problem())
            taken.problem = lock.Problem()->Problem();
        return taken;
    });
    if (taking.wait_for(5s) == std::future_status::timeout) {
        ADD_FAILURE() << "the lock waits on a FIFO";
        const fs::path lock = target.string() + ".lock";
        while (taking.wait_for(10ms) == std::future_status::timeout) {
            for (const fs::path &fifo : {lock, fs::path(lock.string() + ".rmlock")}) {
                for (const int mode : {O_WRONLY, O_RDONLY}) {
                    const int end = ::open(fifo.c_str(), mode | O_NONBLOCK);
                    if (end >= 0)
                        ::close(end);
                }
            }
        }
    }
    return taking.get();
}

class WriteLock : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }

    fs::path Target() const { return fs::path(directory.path().toStdString()) / "shared"; }
    fs::path LockPath() const { return Target().string() + ".lock"; }

    QTemporaryDir directory;
};

class WriteLockPlace : public WriteLock, public testing::WithParamInterface<test::LockObstacleCase>
{
};

// What can be removed safely is, and the lock is taken; anything else stays as it was and the
// write goes on without the lock. Never a wait in vain, never a refusal.
TEST_P(WriteLockPlace, HoldingNothingOfACopysTheWriteGoesOn)
{
    const test::LockObstacleCase &c = GetParam();
    ASSERT_TRUE(test::MakeLockObstacle(LockPath(), c.kind));

    const LockTaken taken = TakeLock(Target(), 300);
    EXPECT_TRUE(taken.mayWrite);
    EXPECT_FALSE(taken.problem);
    EXPECT_EQ(taken.locked, !c.stays);
    if (c.stays)
        EXPECT_TRUE(test::LockObstacleIntact(LockPath(), c.kind));
    else
        EXPECT_FALSE(fs::exists(fs::symlink_status(LockPath()))) << "the lock let go";
}

INSTANTIATE_TEST_SUITE_P(Obstacles,
                         WriteLockPlace,
                         testing::ValuesIn(test::AllLockObstacles),
                         [](const testing::TestParamInfo<test::LockObstacleCase> &info) {
                             return std::string(info.param.name);
                         });

// A copy writing at the moment: the lock is waited for, and then the write is refused, never
// made beside the other's.
TEST_F(WriteLock, HeldByAnotherCopyIsWaitedForAndRefused)
{
    QLockFile other(QString::fromStdString(LockPath().string()));
    ASSERT_TRUE(other.tryLock());
    const LockTaken taken = TakeLock(Target(), 300);
    EXPECT_FALSE(taken.mayWrite);
    EXPECT_FALSE(taken.locked);
    EXPECT_EQ(taken.problem, TStreamProblem::InUse);
    EXPECT_TRUE(fs::is_regular_file(LockPath())) << "the other's lock stays";
    other.unlock();
    EXPECT_TRUE(TakeLock(Target(), 300).locked);
}

// A lock left behind by a copy that is gone, while something that is not a lock stands where
// Qt takes its turn to remove it: the write goes on, nothing waits on the FIFO.
TEST_F(WriteLock, LockLeftBehindBesideAFifoOfItsRemovalDoesNotWait)
{
    std::ofstream(LockPath()) << "2147483646\nzorblet\nsomewhere\n";
    const auto old = fs::file_time_type::clock::now() - 1h;
    fs::last_write_time(LockPath(), old);
    const fs::path removal = LockPath().string() + ".rmlock";
    ASSERT_TRUE(test::MakeLockObstacle(removal, test::LockObstacle::Fifo));

    const LockTaken taken = TakeLock(Target(), 300);
    EXPECT_TRUE(taken.mayWrite);
    EXPECT_FALSE(taken.problem);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(removal)));
}

} // namespace
} // namespace zorblet
