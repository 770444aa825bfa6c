#pragma once

#include <kxstack/base.h>

namespace kx {

/// Runs the body of an export. No exception may reach the host, and the only ones that the library meets
/// are those of exhausted resources.
template <class F> int Guarded(F body) noexcept
{
    try {
        return body();
    } catch (...) {
        return KX_ERR_NO_MEMORY;
    }
}

/// Runs one piece of a thread's work, so that the thread outlives its failure. False after an exception.
template <class F> bool Survive(F body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace kx
