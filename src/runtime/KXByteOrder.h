#pragma once

#include <cstddef>
#include <cstdint>

namespace kx {

template <class Unsigned> Unsigned LoadBigEndian(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        value = value << 8 | bytes[i];
    return static_cast<Unsigned>(value);
}

template <class Unsigned> void StoreBigEndian(uint8_t* bytes, Unsigned value)
{
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[i] = static_cast<uint8_t>(value >> 8 * (sizeof(Unsigned) - 1 - i));
}

} // namespace kx
