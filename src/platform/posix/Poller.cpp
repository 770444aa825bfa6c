// Waiting on sockets. This uses poll because select overruns its set at descriptor 1024.
#include "platform/Clock.h"
#include "platform/Socket.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kx::platform {
namespace {

constexpr int kNoDescriptor = -1; // poll passes over such an entry

pollfd ToNative(const Watch& watch)
{
    const auto events = static_cast<short>((watch.wantRead ? POLLIN : 0) | (watch.wantWrite ? POLLOUT : 0));
    return {events != 0 ? static_cast<int>(watch.handle) : kNoDescriptor, events, 0};
}

void NoteReadiness(Watch& watch, const pollfd& native)
{
    constexpr int kTrouble = POLLERR | POLLHUP | POLLNVAL;
    watch.readable = watch.wantRead && (native.revents & (POLLIN | kTrouble)) != 0;
    watch.writable = watch.wantWrite && (native.revents & (POLLOUT | kTrouble)) != 0;
}

/// Signals neither shorten the wait nor lengthen it.
IoResult Poll(pollfd* entries, size_t count, uint32_t timeoutMs)
{
    const uint32_t start = TickCount();
    for (uint32_t waited = 0; waited <= timeoutMs; waited = TickCount() - start) {
        const int ready =
            poll(entries, count, static_cast<int>(std::min<uint32_t>(timeoutMs - waited, INT_MAX)));
        if (ready > 0)
            return {};
        if (ready == 0)
            break;
        if (errno != EINTR)
            return {IoStatus::Failed, 0, errno};
    }
    return {IoStatus::WouldBlock};
}

} // namespace

IoResult WaitFor(Watch& watch, uint32_t timeoutMs)
{
    pollfd native = ToNative(watch);
    const IoResult result =
        watch.handle == kInvalidSocket ? IoResult{IoStatus::Failed, 0, EBADF} : Poll(&native, 1, timeoutMs);
    NoteReadiness(watch, native);
    return result;
}

struct Poller::State {
    std::atomic<int> wakeUps{kNoDescriptor};
    std::vector<pollfd> entries; ///< the watches, then the wake-ups; kept to spare each wait an allocation
};

Poller::Poller() : m_state(std::make_unique<State>()) {}

Poller::~Poller()
{
    if (m_state->wakeUps != kNoDescriptor)
        close(m_state->wakeUps);
}

IoResult Poller::Open()
{
    if (m_state->wakeUps == kNoDescriptor)
        m_state->wakeUps = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return m_state->wakeUps != kNoDescriptor ? IoResult{} : IoResult{IoStatus::Failed, 0, errno};
}

IoResult Poller::Wait(std::vector<Watch>& watches, uint32_t timeoutMs)
{
    std::vector<pollfd>& entries = m_state->entries;
    try {
        entries.resize(watches.size() + 1);
    } catch (const std::bad_alloc&) {
        return {IoStatus::Failed, 0, ENOMEM};
    }
    std::transform(watches.begin(), watches.end(), entries.begin(), ToNative);
    entries.back() = {m_state->wakeUps, POLLIN, 0};

    const IoResult result = Poll(entries.data(), entries.size(), timeoutMs);
    for (size_t i = 0; i < watches.size(); ++i)
        NoteReadiness(watches[i], entries[i]);
    if (entries.back().revents != 0) {
        eventfd_t count = 0;
        eventfd_read(entries.back().fd, &count);
    }
    return result;
}

void Poller::Wake()
{
    if (m_state->wakeUps != kNoDescriptor)
        eventfd_write(m_state->wakeUps, 1);
}

} // namespace kx::platform
