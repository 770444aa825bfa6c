#pragma once

#include "runtime/KXLock.h"

#include <atomic>
#include <cstdint>
#include <map>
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
    /// Expiry in microseconds, then serial: the order of firing.
    using Turn = std::pair<uint64_t, uint64_t>;

    struct TimerNode {
        TimerKey key;
        Callback callback = nullptr;
        std::weak_ptr<void> context;
    };

    struct IdEntry {
        Turn turn;        ///< of the timer that has the id; serial 0 while it is free
        int nextFree = 0; ///< while it is free
    };

    mutable Mutex m_lock;
    std::map<Turn, TimerNode> m_timers;
    std::vector<IdEntry> m_ids; ///< by id; entry 0 is never used
    int m_freeId = 1;           ///< the id freed last; the chain ends one past the table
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
