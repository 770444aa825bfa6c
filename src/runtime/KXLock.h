#pragma once

#include <kxstack/mutex.h>

namespace kx {

using Mutex = CKXMutexThreadRecursive;
using Guard = CKXMutexGuardT<CKXMutexThreadRecursive>;

/// Lets go of a guard's lock for the length of a block.
class Unguard {
public:
    explicit Unguard(Guard& guard) : m_guard(guard) { m_guard.UnLock(); }
    ~Unguard() { m_guard.Lock(); }
    Unguard(const Unguard&) = delete;
    Unguard& operator=(const Unguard&) = delete;

private:
    Guard& m_guard;
};

} // namespace kx
