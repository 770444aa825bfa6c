// The sockets that the network thread watches.
#pragma once

#include "runtime/KXCondition.h"
#include "runtime/KXDataBlock.h"
#include "runtime/KXFunctionRef.h"

#include <atomic>
#include <map>
#include <vector>

namespace kx {

constexpr uint32_t kWatchRead = 2;
constexpr uint32_t kWatchWrite = 4; ///< a connect is under way, or blocks wait to be sent

/// A socket with the identity under which blocks and lists know it.
struct NamedSocket {
    SocketId id = kNoSocket;
    platform::Socket io;
};

struct SockEntry {
    const NamedSocket* socket = nullptr; ///< its owner removes the entry before closing it
    platform::Address peer;
    BlockChain pending; ///< the part of a message that a stream has delivered so far
    uint32_t flags = 0;
    bool connecting = false; ///< listed for reading and writing at once, and not yet seen writable
};

class SockList {
public:
    /// Returns false to have the entry removed.
    using Server = FunctionRef<bool(SockEntry&, const platform::Watch&)>;

    /// Adds `flags` to those of a socket that is listed already.
    void Add(const NamedSocket& socket, const platform::Address& peer, uint32_t flags);

    /// Afterwards the network thread no longer touches the socket, so closing it frees its port at once.
    bool Remove(SocketId id);

    /// Removes the sockets up to `last`, and returns those that were still connecting.
    std::vector<SocketId> RemoveUpTo(SocketId last);

    /// One pass of the network thread: waits, then has each ready socket served with the list locked.
    platform::IoResult Pass(platform::Poller& poller, uint32_t timeoutMs, Server serve);

private:
    class Visit;

    void RebuildWatches();
    void ServeReady(Server serve);

    Mutex m_lock;
    std::map<SocketId, SockEntry> m_entries;
    bool m_changed = false;

    platform::Poller* m_waiter = nullptr; ///< set while the network thread waits
    uint64_t m_waitsEnded = 0;
    Condition m_waitEnded;

    std::atomic<int> m_visitors{0}; ///< threads in Add or Remove, whether or not they have the lock yet
    Condition m_visitorsLeft;

    // The network thread's own: what it waits on, and whose they are.
    std::vector<platform::Watch> m_watches;
    std::vector<SocketId> m_watched;
};

} // namespace kx
