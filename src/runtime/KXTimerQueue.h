#pragma once

#include "runtime/KXLock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kx {

/// One arming of a timer. The id is handed out again after a cancel; the serial never is.
struct TimerKey {
    int id = 0;
    uint64_t serial = 0;
    uint32_t flag = 0; ///< the caller's own; means nothing to the queue
};

/// The process's timers. A due timer fires on every pass until it is cancelled.
class CKXTimerQueue {
public:
    using Callback = void (*)(const TimerKey& key, void* context);

    explicit CKXTimerQueue(uint32_t capacity = 64);

    /// The key's id is -1 when there is no memory. The context is kept alive while the callback runs;
    /// once it has gone, the callback is not called.
    TimerKey SetTimer(uint32_t intervalMs, uint32_t flag, Callback callback, std::weak_ptr<void> context);
    /// 1 when that arming was removed, 0 when it is not armed, -1 for id 0.
    int CancelTimer(const TimerKey& key);
    /// Fires what is due, earliest first and with no lock held. Breaks off once `abandoned` is set.
    void Expire(const std::atomic<bool>& abandoned);

    size_t Count() const;

private:
    friend struct TimerQueueInspector; ///< the tests' view of the heap

    /// Expiry in microseconds, then serial: the order of firing.
    using Turn = std::pair<uint64_t, uint64_t>;

    struct TimerNode {
        Turn turn;
        TimerKey key;
        Callback callback = nullptr;
        std::weak_ptr<void> context;
    };

    // A binary min-heap by turn, whose slot 0 is due first. The id table finds a timer's slot, so that a
    // cancel costs O(log n) as well.
    void SiftUp(TimerNode node, size_t slot);
    void SiftDown(TimerNode node, size_t slot);
    /// Takes the timer out of `slot`, frees its id and fills the hole; returns that timer.
    TimerNode RemoveSlot(size_t slot);
    /// Puts `node` into `slot` and notes there its id.
    void Place(TimerNode&& node, size_t slot);
    void CollectDue(size_t slot, const Turn& lastDue, std::vector<std::pair<Turn, int>>& due) const;

    mutable Mutex m_lock;
    std::vector<TimerNode> m_heap;
    std::vector<int> m_ids; ///< by id: the slot of an armed id, minus the next free id of a free one
    int m_freeId = 1;       ///< the id freed last; the chain ends one past the table
    uint64_t m_lastSerial = 0;
};

/// Owns one timer and cancels it when it goes. Guarded by whatever lock guards its owner.
class Timer {
public:
    Timer() = default;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    ~Timer() { Cancel(); }

    /// Has `owner->OnTimerEvent(key)` called after the interval, in place of any earlier arming.
    template <class Owner>
    bool Arm(CKXTimerQueue& queue, uint32_t intervalMs, std::weak_ptr<Owner> owner, uint32_t flag = 0)
    {
        Cancel();
        const auto fire = [](const TimerKey& key, void* context) {
            static_cast<Owner*>(context)->OnTimerEvent(key);
        };
        m_key = queue.SetTimer(intervalMs, flag, fire, std::move(owner));
        m_queue = m_key.id > 0 ? &queue : nullptr;
        return IsArmed();
    }

    /// True when it was armed.
    bool Cancel();
    /// If `fired` is this timer, cancels it and says so. A callback asks each of its owner's timers; when
    /// none claims the key, it was cancelled while the callback was on its way.
    bool Claim(const TimerKey& fired) { return IsArmed() && fired.serial == m_key.serial && Cancel(); }

    bool IsArmed() const { return m_queue != nullptr; }
    int Id() const { return IsArmed() ? m_key.id : 0; }

private:
    CKXTimerQueue* m_queue = nullptr;
    TimerKey m_key;
};

} // namespace kx
