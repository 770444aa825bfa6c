#include "support/Host.h"

#include "support/Peer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kxtest {

Host::Host()
{
    EXPECT_EQ(KX_CreateInstance({Callback, this}, &m_id), KX_OK);
}

Host::~Host()
{
    KX_ReleaseInstance(m_id);
}

void Host::React(Reaction reaction)
{
    const std::lock_guard lock(m_lock);
    m_reaction = std::move(reaction);
}

void Host::Return(int result)
{
    React([result](uint32_t, KXHostEvent&) { return result; });
}

int Host::Callback(uint32_t instanceId, uint32_t connectionId, uint32_t id, KXHostEvent* event, void* user)
{
    Host& host = *static_cast<Host*>(user);
    EXPECT_EQ(instanceId, host.m_id);
    const HostEvent seen{connectionId, id, *event};

    std::unique_lock lock(host.m_lock);
    const Reaction reaction = host.m_reaction;
    lock.unlock();

    int result = 0;
    if (reaction) {
        EXPECT_NO_THROW(result = reaction(id, *event));
    }

    lock.lock();
    host.m_events.push_back(seen);
    host.m_changed.notify_all();
    return result;
}

HostEvent Host::Next()
{
    std::unique_lock lock(m_lock);
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(kDeadlineMs),
                            [this] { return !m_events.empty(); }))
        throw std::runtime_error("the host got no event");
    const HostEvent event = m_events.front();
    m_events.pop_front();
    return event;
}

HostEvent Host::Expect(uint32_t category, int32_t code)
{
    const HostEvent event = Next();
    EXPECT_EQ(std::make_pair(event.record.category, event.record.code), std::make_pair(category, code));
    return event;
}

size_t Host::Waiting() const
{
    const std::lock_guard lock(m_lock);
    return m_events.size();
}

} // namespace kxtest
