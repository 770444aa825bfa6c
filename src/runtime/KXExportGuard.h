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

} // namespace kx
