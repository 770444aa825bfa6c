#include "runtime/KXTimerQueue.h"

#include "platform/Clock.h"

namespace kx {

CKXTimerQueue::CKXTimerQueue(uint32_t capacity) : m_ids(1)
{
    m_ids.reserve(capacity);
}

TimerKey CKXTimerQueue::SetTimer(uint32_t intervalMs, uint32_t flag, Callback callback,
                                 std::weak_ptr<void> context)
{
    const Guard guard(m_lock);
    const TimerKey key{m_freeId, ++m_lastSerial, flag};
    const Turn turn{platform::MonotonicMicros() + uint64_t{intervalMs} * 1000, key.serial};
    const auto index = static_cast<size_t>(key.id);
    try {
        if (index == m_ids.size())
            m_ids.push_back({{}, key.id + 1});
        m_timers.emplace(turn, TimerNode{key, callback, std::move(context)});
    } catch (const std::bad_alloc&) {
        return {-1, 0, flag};
    }
    m_ids[index].turn = turn;
    m_freeId = m_ids[index].nextFree;
    return key;
}

int CKXTimerQueue::CancelTimer(const TimerKey& key)
{
    if (key.id == 0)
        return -1;
    const Guard guard(m_lock);
    const auto index = static_cast<size_t>(key.id);
    if (index >= m_ids.size() || key.serial == 0 || m_ids[index].turn.second != key.serial)
        return 0;
    m_timers.erase(m_ids[index].turn);
    m_ids[index] = {{}, std::exchange(m_freeId, key.id)};
    return 1;
}

void CKXTimerQueue::Expire(const std::atomic<bool>& abandoned)
{
    Guard guard(m_lock);
    // Whatever is armed from here on has a later turn, and so waits for the next pass.
    const Turn lastDue{platform::MonotonicMicros(), m_lastSerial};
    Turn fired;
    while (!abandoned) {
        const auto next = m_timers.upper_bound(fired);
        if (next == m_timers.end() || next->first > lastDue)
            break;
        fired = next->first;
        const TimerNode timer = next->second;

        // The owner may end with this reference, and its destructor must not run under the lock either.
        const Unguard unlocked(guard);
        if (const std::shared_ptr<void> context = timer.context.lock())
            timer.callback(timer.key, context.get());
    }
}

size_t CKXTimerQueue::Count() const
{
    const Guard guard(m_lock);
    return m_timers.size();
}

Timer::Timer(Timer&& other) noexcept : m_queue(std::exchange(other.m_queue, nullptr)), m_key(other.m_key) {}

Timer& Timer::operator=(Timer&& other) noexcept
{
    if (this != &other) {
        Cancel();
        m_queue = std::exchange(other.m_queue, nullptr);
        m_key = other.m_key;
    }
    return *this;
}

bool Timer::Cancel()
{
    return IsArmed() && std::exchange(m_queue, nullptr)->CancelTimer(m_key) == 1;
}

} // namespace kx
