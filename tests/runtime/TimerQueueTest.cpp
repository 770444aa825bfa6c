#include "runtime/KXTimerQueue.h"

#include "platform/Clock.h"

#include <gmock/gmock.h>

#include <functional>
#include <thread>

namespace kx {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Owner {
    std::function<void(const TimerKey&)> onTimer;

    void OnTimerEvent(const TimerKey& key) const { onTimer(key); }
};

class TimerQueue : public testing::Test {
protected:
    TimerQueue()
    {
        owner->onTimer = [this](const TimerKey& key) {
            fired.push_back(key.flag);
            if (alsoOnTimer)
                alsoOnTimer(key);
        };
    }

    TimerKey Set(uint32_t intervalMs, uint32_t flag = 0)
    {
        const auto fire = [](const TimerKey& key, void* context) {
            static_cast<Owner*>(context)->OnTimerEvent(key);
        };
        return queue.SetTimer(intervalMs, flag, fire, owner);
    }

    /// The flags of the timers that one pass fires.
    std::vector<uint32_t> Pass()
    {
        queue.Expire(abandoned);
        return std::exchange(fired, {});
    }

    CKXTimerQueue queue;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::function<void(const TimerKey&)> alsoOnTimer;
    std::atomic<bool> abandoned{false};
    std::vector<uint32_t> fired;
};

TEST_F(TimerQueue, IdsCountUpAndTheLastFreedComesNext)
{
    std::vector<TimerKey> keys;
    for (int id = 1; id <= 200; ++id) {
        keys.push_back(Set(1000));
        ASSERT_EQ(keys.back().id, id);
    }
    EXPECT_EQ(queue.CancelTimer(keys[4]), 1);
    EXPECT_EQ(queue.CancelTimer(keys[99]), 1);
    for (const int id : {100, 5, 201})
        EXPECT_EQ(Set(1000).id, id);
}

TEST_F(TimerQueue, AStaleKeyCancelsNothing)
{
    const TimerKey stale = Set(0);
    EXPECT_EQ(queue.CancelTimer(stale), 1);
    EXPECT_EQ(queue.CancelTimer(stale), 0);
    EXPECT_EQ(queue.CancelTimer({stale.id}), 0);
    ASSERT_EQ(Set(0, 7).id, stale.id);

    EXPECT_EQ(queue.CancelTimer(stale), 0);
    EXPECT_EQ(queue.CancelTimer({0}), -1);
    EXPECT_EQ(queue.CancelTimer({-1, 1}), 0);
    EXPECT_EQ(queue.CancelTimer({9999, 1}), 0);
    EXPECT_THAT(Pass(), ElementsAre(7));
}

TEST_F(TimerQueue, DueTimersFireEarliestFirstOnEveryPass)
{
    // In microseconds these wrap at 32 bits, the first to almost nothing.
    Set(4'294'968, 98);
    Set(UINT32_MAX, 99);
    const uint64_t start = platform::MonotonicMicros();
    Set(20, 2);
    Set(0, 1);
    const uint64_t armed = platform::MonotonicMicros();
    while (platform::MonotonicMicros() < armed + 20'000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const std::vector<uint32_t> order = Pass();
    EXPECT_THAT(order, testing::UnorderedElementsAre(1, 2));
    if (armed - start < 20'000) { // unless this thread was held up between the two
        EXPECT_THAT(order, ElementsAre(1, 2));
    }
    EXPECT_EQ(Pass(), order);
}

TEST_F(TimerQueue, CancelsFromAnywhereKeepTheRestInOrder)
{
    // Timers that are not due, then due ones, which take the holes that cancels leave among the first.
    std::vector<TimerKey> keys;
    std::vector<uint32_t> kept;
    for (uint32_t flag = 0; flag < 300; ++flag)
        keys.push_back(Set(flag < 150 ? 1'000'000 : 0, flag));
    for (uint32_t flag = 0; flag < 300; ++flag) {
        if (flag % 3 == 1)
            EXPECT_EQ(queue.CancelTimer(keys[flag]), 1);
        else if (flag >= 150)
            kept.push_back(flag);
    }
    EXPECT_EQ(Pass(), kept);
    EXPECT_EQ(queue.Count(), 200U);
}

} // namespace

/// Sees the heap from inside.
struct TimerQueueInspector {
    /// Returns the id of the timer removed.
    static int RemoveSlot(CKXTimerQueue& queue, size_t slot) { return queue.RemoveSlot(slot).key.id; }

    /// No timer is due before its parent, and the id table finds each one.
    static void ExpectSound(const CKXTimerQueue& queue)
    {
        for (size_t slot = 0; slot < queue.m_heap.size(); ++slot) {
            const CKXTimerQueue::TimerNode& node = queue.m_heap[slot];
            if (slot > 0) {
                EXPECT_FALSE(node.turn < queue.m_heap[(slot - 1) / 2].turn) << slot;
            }
            EXPECT_EQ(queue.m_ids[static_cast<size_t>(node.key.id)], static_cast<int>(slot));
        }
    }
};

namespace {

TEST_F(TimerQueue, ARemovedSlotIsFilledInOrderAndItsIdComesNext)
{
    // Scattered expiries and slots, so that the timer that fills a hole sifts down as well as up.
    uint32_t scatter = 1;
    const auto next = [&scatter] { return scatter = scatter * 1103515245 + 12345; };
    for (int timer = 0; timer < 100; ++timer)
        Set(next() % 100'000);
    for (size_t left = 100; left > 0; --left) {
        const int id = TimerQueueInspector::RemoveSlot(queue, next() % left);
        TimerQueueInspector::ExpectSound(queue);
        ASSERT_EQ(queue.Count(), left - 1);
        if (left % 10 == 0) {
            const TimerKey again = Set(next() % 100'000);
            EXPECT_EQ(again.id, id);
            EXPECT_EQ(queue.CancelTimer(again), 1);
        }
    }
}

TEST_F(TimerQueue, WhatACallbackArmsWaitsAndWhatItCancelsNeverFires)
{
    Set(0, 1);
    const TimerKey second = Set(0, 2);
    Set(0, 3);
    alsoOnTimer = [&](const TimerKey& key) {
        queue.CancelTimer(key);
        // From another thread, which would hang if the queue's lock were held.
        std::thread([&] { queue.CancelTimer(second); }).join();
        Set(0, key.flag + 10);
    };
    EXPECT_THAT(Pass(), ElementsAre(1, 3));
    EXPECT_THAT(Pass(), ElementsAre(11, 13));

    alsoOnTimer = [&](const TimerKey&) { abandoned = true; };
    EXPECT_THAT(Pass(), ElementsAre(21));
}

TEST_F(TimerQueue, AnOwnerLivesThroughItsCallbackAndHearsNothingAfterwards)
{
    Set(0, 1);
    Set(0, 2);
    const std::weak_ptr<Owner> watched = owner;
    alsoOnTimer = [&](const TimerKey&) {
        owner.reset();
        EXPECT_FALSE(watched.expired());
    };
    EXPECT_THAT(Pass(), ElementsAre(1));
    EXPECT_TRUE(watched.expired());
}

TEST_F(TimerQueue, AHandleOwnsOneArmingAndClaimsOnlyThat)
{
    TimerKey last;
    alsoOnTimer = [&](const TimerKey& key) { last = key; };
    {
        Timer timer;
        ASSERT_TRUE(timer.Arm(queue, 0, std::weak_ptr(owner), 1));
        EXPECT_THAT(Pass(), ElementsAre(1));
        timer.Arm(queue, 0, std::weak_ptr(owner), 2);
        EXPECT_EQ(timer.Id(), last.id);
        EXPECT_FALSE(timer.Claim(last));

        Timer other;
        other.Arm(queue, 0, std::weak_ptr(owner), 3);
        other = Timer(std::move(timer));
        EXPECT_THAT(Pass(), ElementsAre(2));
        EXPECT_TRUE(other.Claim(last));
        EXPECT_THAT(Pass(), IsEmpty());
        other.Arm(queue, 0, std::weak_ptr(owner));
    }
    EXPECT_EQ(queue.Count(), 0U);
}

} // namespace
} // namespace kx
