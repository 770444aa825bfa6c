#include "runtime/KXSockList.h"

namespace kx {

/// A hold of the lock that the next pass waits for. Locks are not fair: under a flood the network thread
/// would otherwise win this one back again and again.
class SockList::Visit {
public:
    explicit Visit(SockList& list) : m_list(Announced(list)), m_guard(list.m_lock) {}
    ~Visit()
    {
        if (--m_list.m_visitors == 0)
            m_list.m_visitorsLeft.NotifyAll();
    }

    Guard& Hold() { return m_guard; }

private:
    static SockList& Announced(SockList& list)
    {
        ++list.m_visitors;
        return list;
    }

    SockList& m_list;
    Guard m_guard;
};

void SockList::Add(const NamedSocket& socket, const platform::Address& peer, uint32_t flags)
{
    const Visit visit(*this);
    SockEntry& entry = m_entries[socket.id];
    if (entry.socket == nullptr)
        entry = {&socket, peer, nullptr, 0, flags == (kWatchRead | kWatchWrite)};
    entry.flags |= flags;

    m_changed = true;
    if (m_waiter != nullptr)
        m_waiter->Wake();
}

bool SockList::Remove(SocketId id)
{
    Visit visit(*this);
    if (m_entries.erase(id) == 0)
        return false;

    m_changed = true;
    if (m_waiter != nullptr) {
        // The system keeps a socket, and its port, for as long as a wait refers to it.
        m_waiter->Wake();
        m_waitEnded.Wait(visit.Hold(), [this, before = m_waitsEnded] { return m_waitsEnded != before; });
    }
    return true;
}

std::vector<SocketId> SockList::RemoveUpTo(SocketId last)
{
    const Guard guard(m_lock);
    m_changed = true;
    std::vector<SocketId> connecting;
    for (auto entry = m_entries.begin(); entry != m_entries.upper_bound(last); entry = m_entries.erase(entry))
        if (entry->second.connecting)
            connecting.push_back(entry->first);
    return connecting;
}

platform::IoResult SockList::Pass(platform::Poller& poller, uint32_t timeoutMs, Server serve)
{
    Guard guard(m_lock);
    m_visitorsLeft.Wait(guard, [this] { return m_visitors == 0; });
    if (m_changed)
        RebuildWatches();

    platform::IoResult waited;
    m_waiter = &poller;
    {
        const Unguard waiting(guard);
        waited = poller.Wait(m_watches, timeoutMs);
    }
    m_waiter = nullptr;
    ++m_waitsEnded;
    m_waitEnded.NotifyAll();

    if (waited.Ok())
        ServeReady(serve);
    return waited;
}

void SockList::RebuildWatches()
{
    m_watches.clear();
    m_watched.clear();
    for (const auto& [id, entry] : m_entries) {
        if (entry.flags == 0)
            continue;
        m_watches.push_back(
            {entry.socket->io.Handle(), (entry.flags & kWatchRead) != 0, (entry.flags & kWatchWrite) != 0});
        m_watched.push_back(id);
    }
    m_changed = false;
}

void SockList::ServeReady(Server serve)
{
    for (size_t i = 0; i < m_watches.size(); ++i) {
        if (!m_watches[i].readable && !m_watches[i].writable)
            continue;
        const auto entry = m_entries.find(m_watched[i]);
        if (entry == m_entries.end())
            continue;

        const uint32_t flags = entry->second.flags;
        const bool stays = serve(entry->second, m_watches[i]);
        m_changed = m_changed || !stays || entry->second.flags != flags;
        if (!stays)
            m_entries.erase(entry);
    }
}

} // namespace kx
