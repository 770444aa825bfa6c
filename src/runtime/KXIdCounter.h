#pragma once

#include <atomic>
#include <cstdint>

namespace kx {

/// Hands out 1, 2, 3, ... to any thread, and skips 0 when it wraps.
class IdCounter {
public:
    constexpr explicit IdCounter(uint32_t last = 0) : m_last(last) {}

    uint32_t Next()
    {
        const uint32_t id = ++m_last;
        return id != 0 ? id : ++m_last;
    }

private:
    std::atomic<uint32_t> m_last;
};

} // namespace kx
