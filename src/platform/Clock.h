#pragma once

#include <cstdint>
#include <ctime>

namespace kx::platform {

/// Microseconds on a clock that never jumps.
uint64_t MonotonicMicros();

/// Milliseconds on the same clock, wrapping at 32 bits.
uint32_t TickCount();

/// The calendar time since 1970-01-01 UTC. A host may set it, so it serves ages in whole seconds, never
/// timers.
struct TimeOfDay {
    int64_t seconds = 0;
    int32_t micros = 0; ///< 0..999999 for times after 1970, with the sign of `seconds` before
};
TimeOfDay GetTimeOfDay();

/// The calendar time in the zone that is set now. Too slow to call for every log line.
std::tm LocalTime(std::time_t time);

} // namespace kx::platform
