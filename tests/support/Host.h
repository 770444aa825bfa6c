// A host with one instance, which keeps the events that it gets.
#pragma once

#include <kxstack/kxstack.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace kxtest {

/// A copy, as the event was when the callback began. Its pointers are dead; follow those in a Reaction.
struct HostEvent {
    uint32_t connection = 0;
    uint32_t id = 0;
    KXHostEvent record{};
};

class Host {
public:
    /// Runs as the callback, on the library's thread.
    using Reaction = std::function<int(uint32_t id, KXHostEvent& event)>;

    Host();
    ~Host();

    uint32_t Id() const { return m_id; }

    /// Replaces the reaction; at first the host returns 0 to everything.
    void React(Reaction reaction);
    void Return(int result);

    /// The next event, once its reaction has returned. Throws when none comes, which fails the test.
    HostEvent Next();
    /// The same, and it must have that category and code.
    HostEvent Expect(uint32_t category, int32_t code);
    size_t Waiting() const;

private:
    static int Callback(uint32_t instanceId, uint32_t connectionId, uint32_t id, KXHostEvent* event,
                        void* user);

    uint32_t m_id = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<HostEvent> m_events;
    Reaction m_reaction;
};

} // namespace kxtest
