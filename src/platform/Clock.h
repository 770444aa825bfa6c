#pragma once

#include <cstdint>
#include <ctime>

namespace kx::platform {

/// Microseconds on a clock that never jumps.
uint64_t MonotonicMicros();

/// Milliseconds on the same clock, wrapping at 32 bits.
uint32_t TickCount();

/// The calendar time in the zone that is set now. Too slow to call for every log line.
std::tm LocalTime(std::time_t time);

} // namespace kx::platform
