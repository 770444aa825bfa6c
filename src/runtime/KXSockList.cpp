#include "runtime/KXSockList.h"

namespace kx {

void SockList::Add(const NamedSocket& socket, const platform::Address& peer, uint32_t flags)
{
    const Guard guard(m_lock);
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
    Guard guard(m_lock);
    if (m_entries.erase(id) == 0)
        return false;

    m_changed = true;
    if (m_waiter != nullptr) {
        // The system keeps a socket, and its port, for as long as a wait refers to it.
        m_waiter->Wake();
        m_waitEnded.Wait(guard, [this, before = m_waitsEnded] { return m_waitsEnded != before; });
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
