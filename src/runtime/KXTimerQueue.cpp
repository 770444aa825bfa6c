#include "runtime/KXTimerQueue.h"

#include "platform/Clock.h"

#include <algorithm>

namespace kx {

CKXTimerQueue::CKXTimerQueue(uint32_t capacity) : m_ids(1)
{
    m_heap.reserve(capacity);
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
            m_ids.push_back(-(key.id + 1));
        m_heap.emplace_back(); // the room into which the new timer sifts up
    } catch (const std::bad_alloc&) {
        return {-1, 0, flag};
    }
    m_freeId = -m_ids[index];
    SiftUp({turn, key, callback, std::move(context)}, m_heap.size() - 1);
    return key;
}

int CKXTimerQueue::CancelTimer(const TimerKey& key)
{
    if (key.id == 0)
        return -1;
    const Guard guard(m_lock);
    const auto index = static_cast<size_t>(key.id);
    if (index >= m_ids.size() || m_ids[index] < 0 || key.serial == 0)
        return 0;
    const auto slot = static_cast<size_t>(m_ids[index]);
    if (m_heap[slot].key.serial != key.serial)
        return 0;
    RemoveSlot(slot);
    return 1;
}

void CKXTimerQueue::Expire(const std::atomic<bool>& abandoned)
{
    Guard guard(m_lock);
    // Whatever is armed from here on has a later turn, and so waits for the next pass.
    const Turn lastDue{platform::MonotonicMicros(), m_lastSerial};
    std::vector<std::pair<Turn, int>> due;
    try {
        CollectDue(0, lastDue, due);
    } catch (const std::bad_alloc&) {
        return; // all stays armed for the next pass
    }
    std::sort(due.begin(), due.end());

    for (const auto& [turn, id] : due) {
        if (abandoned)
            break;
        const int slot = m_ids[static_cast<size_t>(id)];
        if (slot < 0 || m_heap[static_cast<size_t>(slot)].turn != turn)
            continue; // cancelled by an earlier callback
        const TimerNode timer = m_heap[static_cast<size_t>(slot)];

        // The owner may end with this reference, and its destructor must not run under the lock either.
        const Unguard unlocked(guard);
        if (const std::shared_ptr<void> context = timer.context.lock())
            timer.callback(timer.key, context.get());
    }
}

size_t CKXTimerQueue::Count() const
{
    const Guard guard(m_lock);
    return m_heap.size();
}

void CKXTimerQueue::SiftUp(TimerNode node, size_t slot)
{
    while (slot > 0) {
        const size_t parent = (slot - 1) / 2;
        if (!(node.turn < m_heap[parent].turn))
            break;
        Place(std::move(m_heap[parent]), slot);
        slot = parent;
    }
    Place(std::move(node), slot);
}

void CKXTimerQueue::SiftDown(TimerNode node, size_t slot)
{
    const size_t count = m_heap.size();
    for (size_t child = 2 * slot + 1; child < count; child = 2 * slot + 1) {
        if (child + 1 < count && m_heap[child + 1].turn < m_heap[child].turn)
            ++child;
        if (!(m_heap[child].turn < node.turn))
            break;
        Place(std::move(m_heap[child]), slot);
        slot = child;
    }
    Place(std::move(node), slot);
}

CKXTimerQueue::TimerNode CKXTimerQueue::RemoveSlot(size_t slot)
{
    TimerNode removed = std::move(m_heap[slot]);
    m_ids[static_cast<size_t>(removed.key.id)] = -std::exchange(m_freeId, removed.key.id);
    TimerNode last = std::move(m_heap.back());
    m_heap.pop_back();
    if (slot < m_heap.size()) {
        if (slot > 0 && last.turn < m_heap[(slot - 1) / 2].turn)
            SiftUp(std::move(last), slot);
        else
            SiftDown(std::move(last), slot);
    }
    return removed;
}

void CKXTimerQueue::Place(TimerNode&& node, size_t slot)
{
    m_ids[static_cast<size_t>(node.key.id)] = static_cast<int>(slot);
    m_heap[slot] = std::move(node);
}

void CKXTimerQueue::CollectDue(size_t slot, const Turn& lastDue, std::vector<std::pair<Turn, int>>& due) const
{
    // Below a timer that is not due, none is.
    if (slot >= m_heap.size() || lastDue < m_heap[slot].turn)
        return;
    due.emplace_back(m_heap[slot].turn, m_heap[slot].key.id);
    CollectDue(2 * slot + 1, lastDue, due);
    CollectDue(2 * slot + 2, lastDue, due);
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
