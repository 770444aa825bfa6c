#pragma once

#include <cstdint>

namespace kx::platform {

/// Microseconds on a clock that never jumps.
uint64_t MonotonicMicros();

/// Milliseconds on the same clock, wrapping at 32 bits.
uint32_t TickCount();

} // namespace kx::platform
