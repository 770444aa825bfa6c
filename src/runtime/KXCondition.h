#pragma once

#include "runtime/KXLock.h"

#include <condition_variable>

namespace kx {

/// A condition variable for our own locks. The guard must be its thread's only hold of the lock.
class Condition {
public:
    template <class Predicate> void Wait(Guard& guard, Predicate isMet)
    {
        Lockable lockable{guard};
        m_variable.wait(lockable, isMet);
    }

    void NotifyAll() { m_variable.notify_all(); }

private:
    struct Lockable {
        Guard& guard;
        void lock() { guard.Lock(); }
        void unlock() { guard.UnLock(); }
    };

    std::condition_variable_any m_variable;
};

} // namespace kx
