// The library's threads and the events that they wait for.
#pragma once

#include "runtime/KXTrace.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace kx {

/// Stays set, for any number of waiters, until it is reset.
class Event {
public:
    void Set();
    void Reset();
    bool IsSet() const;
    /// False when the time ran out.
    bool Wait(uint32_t timeoutMs) const;

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    bool m_set = false;
};

/// One role, such as receiving, and the threads that take it one after another. A thread is never killed.
/// Any thread may call any member.
class WorkerThread {
    struct Run;

public:
    /// Names one thread, so that whoever stopped it does not wait for its successor instead.
    using Ticket = std::shared_ptr<Run>;

    /// False when no thread can be made. The body runs only once the role's previous thread has ended, so
    /// a stop and a start from inside a callback never leave two at work.
    bool Start(std::function<void()> body);
    /// The thread started last; empty before the first.
    Ticket Current() const;
    /// False only when the time ran out; that thread is left to end by itself. On a thread of this role it
    /// does not wait, since that would be waiting for itself.
    bool Join(const Ticket& ticket, uint32_t timeoutMs) const;

    /// For tests: makes the `nth` Start from now fail, whatever its role. 0 makes none fail.
    static void FailNthStart(int nth);

private:
    mutable std::mutex m_lock;
    Ticket m_current;
};

/// The banner with which a thread introduces itself, on standard output and in the log:
/// `AnnounceThread("CKXGeneral::NetTransThread", KX_SOURCE_PLACE);`
void AnnounceThread(const char* function, SourcePlace place);

} // namespace kx
