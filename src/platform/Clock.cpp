#include "platform/Clock.h"

#include <chrono>

namespace kx::platform {

uint64_t MonotonicMicros()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

uint32_t TickCount()
{
    return static_cast<uint32_t>(MonotonicMicros() / 1000);
}

} // namespace kx::platform
