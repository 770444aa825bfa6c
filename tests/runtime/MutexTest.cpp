#include "runtime/KXLock.h"

#include <gtest/gtest.h>

#include <future>

namespace kx {
namespace {

int TryFromAnotherThread(CKXMutexThreadBase& mutex)
{
    const auto attempt = [&] {
        const int result = mutex.TryLock();
        if (result == 0)
            mutex.UnLock();
        return result;
    };
    return std::async(std::launch::async, attempt).get();
}

TEST(MutexClasses, ALockIsFreeOnceLeftAsOftenAsEntered)
{
    CKXMutexThread mutex;
    EXPECT_EQ(mutex.Lock(), 0);
    EXPECT_EQ(mutex.TryLock(), 0);
    EXPECT_EQ(mutex.UnLock(), 0);
    EXPECT_EQ(TryFromAnotherThread(mutex), 10001);
    mutex.UnLock();
    EXPECT_EQ(TryFromAnotherThread(mutex), 0);
}

TEST(MutexClasses, AGuardReleasesOnlyWhatItHolds)
{
    Mutex mutex;
    {
        Guard outer(mutex);
        {
            Guard inner(mutex);
            EXPECT_EQ(inner.UnLock(), 0);
            EXPECT_EQ(inner.UnLock(), 0);
        }
        EXPECT_EQ(TryFromAnotherThread(mutex), 10001);
        {
            const Unguard unlocked(outer);
            EXPECT_EQ(TryFromAnotherThread(mutex), 0);
        }
        EXPECT_EQ(TryFromAnotherThread(mutex), 10001);
    }
    EXPECT_EQ(TryFromAnotherThread(mutex), 0);
}

TEST(MutexClasses, AssignmentLeavesBothUsableAndIndependent)
{
    Mutex held;
    Mutex assigned;
    const Guard guard(held);
    assigned = held;
    EXPECT_EQ(TryFromAnotherThread(assigned), 0);
    EXPECT_EQ(TryFromAnotherThread(held), 10001);
}

} // namespace
} // namespace kx
