#include "runtime/KXThread.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kx {
namespace {

constexpr uint32_t kDeadlineMs = 10'000;

TEST(ThreadEvent, StaysSetUntilReset)
{
    Event event;
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.Wait(1));
}

TEST(Worker, ASuccessorWaitsForAThreadThatOutlivedItsJoin)
{
    WorkerThread role;
    EXPECT_TRUE(role.Join(role.Current(), 0));

    Event release;
    Event successorRuns;
    ASSERT_TRUE(role.Start([&] { release.Wait(kDeadlineMs); }));
    const WorkerThread::Ticket first = role.Current();
    EXPECT_FALSE(role.Join(first, 1));
    ASSERT_TRUE(role.Start([&] { successorRuns.Set(); }));
    EXPECT_FALSE(successorRuns.Wait(50));

    release.Set();
    EXPECT_TRUE(role.Join(first, kDeadlineMs));
    EXPECT_TRUE(role.Join(role.Current(), kDeadlineMs));
    EXPECT_TRUE(successorRuns.IsSet());
}

TEST(Worker, AThreadMayStopAndRestartItsOwnRole)
{
    WorkerThread role;
    std::string order;
    Event done;
    ASSERT_TRUE(role.Start([&] {
        EXPECT_TRUE(role.Join(role.Current(), kDeadlineMs));
        EXPECT_TRUE(role.Start([&] {
            order += "second";
            done.Set();
        }));
        EXPECT_TRUE(role.Join(role.Current(), kDeadlineMs));
        order += "first,";
    }));
    ASSERT_TRUE(done.Wait(kDeadlineMs));
    EXPECT_TRUE(role.Join(role.Current(), kDeadlineMs));
    EXPECT_EQ(order, "first,second");
}

TEST(Worker, SurvivesAnExceptionAndAFailedStart)
{
    WorkerThread role;
    WorkerThread::FailNthStart(2);
    EXPECT_TRUE(role.Start([] { throw std::runtime_error("from the body"); }));
    const WorkerThread::Ticket thrower = role.Current();
    EXPECT_FALSE(role.Start([] { ADD_FAILURE(); }));
    EXPECT_EQ(role.Current(), thrower);
    EXPECT_TRUE(role.Start([] {}));
    EXPECT_TRUE(role.Join(role.Current(), kDeadlineMs));
}

} // namespace
} // namespace kx
