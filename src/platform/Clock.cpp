#include "platform/Clock.h"

#include <chrono>

namespace kx::platform {

uint64_t MonotonicMicros()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

TimeOfDay GetTimeOfDay()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    constexpr int64_t kPerSecond = 1'000'000;
    return {micros / kPerSecond, static_cast<int32_t>(micros % kPerSecond)};
}

uint32_t TickCount()
{
    return static_cast<uint32_t>(MonotonicMicros() / 1000);
}

} // namespace kx::platform
