#pragma once

#include <cstddef>
#include <new>

namespace kx {

/// The process's one T, made on first use. It is never destroyed, since threads may still be using it
/// while the process ends.
template <class T> T& NeverDestroyed()
{
    alignas(T) static std::byte storage[sizeof(T)];
    static T& object = *new (storage) T;
    return object;
}

} // namespace kx
