#pragma once

#include <cerrno>

namespace kx::platform {

/// Repeats a system call for as long as a signal cuts it short.
template <class Call> auto RetryInterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

} // namespace kx::platform
