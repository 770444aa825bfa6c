// Waiting on sockets. This uses select because on many versions of Windows WSAPoll never reports a failed
// connect.
#include "platform/NativeSocket.h"
#include "platform/Socket.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace kx::platform {
namespace {

/// An fd_set of any size. Winsock's is a count followed by that many sockets, whatever FD_SETSIZE says.
class SocketSet {
public:
    void Clear() { m_slots.assign(1, 0); }
    void Add(SocketHandle handle)
    {
        m_slots.push_back(Descriptor(handle));
        ++m_slots.front();
    }
    bool IsEmpty() const { return m_slots.front() == 0; }
    fd_set* Native() { return reinterpret_cast<fd_set*>(m_slots.data()); }

    /// Prepares what select left in the set for Contains.
    void SortResult()
    {
        m_slots.resize(1 + m_slots.front());
        std::sort(m_slots.begin() + 1, m_slots.end());
    }
    bool Contains(SocketHandle handle) const
    {
        return std::binary_search(m_slots.begin() + 1, m_slots.end(), Descriptor(handle));
    }

private:
    static_assert(offsetof(fd_set, fd_array) == sizeof(SOCKET));
    std::vector<SOCKET> m_slots; ///< the count, then the sockets
};

bool IsWanted(const Watch& watch)
{
    return watch.handle != kInvalidSocket && (watch.wantRead || watch.wantWrite);
}

/// One socket that was closed meanwhile fails the whole select, without a word on which it was.
void NoteClosedSockets(std::vector<Watch>& watches)
{
    for (Watch& watch : watches) {
        int type = 0;
        if (IsWanted(watch) && !GetOption(watch.handle, SO_TYPE, type).Ok()) {
            watch.readable = watch.wantRead;
            watch.writable = watch.wantWrite;
        }
    }
}

class Selector {
public:
    /// Waits for the watches, and for `alarm` to turn readable.
    IoResult Wait(std::vector<Watch>& watches, SocketHandle alarm, uint32_t timeoutMs)
    {
        Fill(watches, alarm);
        const IoResult result = Select(timeoutMs);
        if (result.error == WSAENOTSOCK) {
            NoteClosedSockets(watches);
            return {};
        }
        if (result.Ok())
            NoteReadiness(watches);
        return result;
    }

private:
    void Fill(std::vector<Watch>& watches, SocketHandle alarm)
    {
        for (SocketSet* set : {&m_read, &m_write, &m_failed})
            set->Clear();
        for (Watch& watch : watches) {
            watch.readable = watch.writable = false;
            if (!IsWanted(watch))
                continue;
            if (watch.wantRead)
                m_read.Add(watch.handle);
            if (watch.wantWrite)
                m_write.Add(watch.handle);
            m_failed.Add(watch.handle);
        }
        if (alarm != kInvalidSocket)
            m_read.Add(alarm);
    }

    IoResult Select(uint32_t timeoutMs)
    {
        if (m_read.IsEmpty() && m_write.IsEmpty()) { // which select refuses
            Sleep(timeoutMs);
            return {IoStatus::WouldBlock};
        }
        timeval timeout{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000 * 1000)};
        const int ready = select(0, m_read.Native(), m_write.Native(), m_failed.Native(), &timeout);
        if (ready < 0)
            return {IoStatus::Failed, 0, WSAGetLastError()};
        return {ready > 0 ? IoStatus::Done : IoStatus::WouldBlock};
    }

    void NoteReadiness(std::vector<Watch>& watches)
    {
        for (SocketSet* set : {&m_read, &m_write, &m_failed})
            set->SortResult();
        for (Watch& watch : watches) {
            const bool failed = m_failed.Contains(watch.handle);
            watch.readable = watch.wantRead && (failed || m_read.Contains(watch.handle));
            watch.writable = watch.wantWrite && (failed || m_write.Contains(watch.handle));
        }
    }

    SocketSet m_read;
    SocketSet m_write;
    SocketSet m_failed; ///< a connect that fails shows only here
};

/// Makes a socket that hears only itself.
IoResult OpenAlarm(Socket& alarm)
{
    IoResult result = alarm.Open(Protocol::Udp);
    if (result.Ok())
        result = alarm.SetNonBlocking();
    if (result.Ok())
        result = alarm.Bind({INADDR_LOOPBACK, 0});
    if (result.Ok())
        result = alarm.Connect(alarm.LocalAddress().value_or(Address{}));
    return result;
}

constexpr IoResult kOutOfMemory{IoStatus::Failed, 0, WSAENOBUFS};

} // namespace

IoResult WaitFor(Watch& watch, uint32_t timeoutMs)
try {
    watch.readable = watch.writable = false;
    if (watch.handle == kInvalidSocket)
        return {IoStatus::Failed, 0, WSAENOTSOCK};
    std::vector<Watch> watches{watch};
    const IoResult result = Selector().Wait(watches, kInvalidSocket, timeoutMs);
    watch = watches.front();
    return result;
} catch (const std::bad_alloc&) {
    return kOutOfMemory;
}

struct Poller::State {
    Socket alarm; ///< select waits on nothing but sockets, so a wake-up is a datagram
    std::atomic<bool> open{false};
    std::atomic<bool> ringing{false}; ///< a wake-up is on its way, and serves for later ones too
    Selector selector;
};

Poller::Poller() : m_state(std::make_unique<State>()) {}

Poller::~Poller() = default;

IoResult Poller::Open()
{
    if (m_state->open)
        return {};
    const IoResult result = OpenAlarm(m_state->alarm);
    m_state->open = result.Ok();
    return result;
}

IoResult Poller::Wait(std::vector<Watch>& watches, uint32_t timeoutMs)
try {
    const SocketHandle alarm = m_state->open ? m_state->alarm.Handle() : kInvalidSocket;
    const IoResult result = m_state->selector.Wait(watches, alarm, timeoutMs);
    char ring = 0;
    if (m_state->ringing && m_state->alarm.Receive(&ring, sizeof ring).Ok())
        m_state->ringing = false;
    return result.status == IoStatus::WouldBlock && ring != 0 ? IoResult{} : result;
} catch (const std::bad_alloc&) {
    return kOutOfMemory;
}

void Poller::Wake()
{
    const char ring = 1;
    if (m_state->open && !m_state->ringing.exchange(true) && !m_state->alarm.Send(&ring, sizeof ring).Ok())
        m_state->ringing = false;
}

} // namespace kx::platform
