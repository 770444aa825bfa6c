// Multicast datagrams as a peer writes them, byte by byte.
#pragma once

#include <cstdint>
#include <string>

namespace kxtest {

inline std::string BigEndian16(size_t value)
{
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

struct Datagram {
    std::string payload;
    size_t index = 0;
    size_t count = 0;
    uint32_t sequence = 0x01020304;
    char type = 5;
    std::string source = "SOURCE";
    std::string destination = "TARGET";

    std::string Bytes() const
    {
        const std::string zeros(2, '\0');
        return std::string{type, 0x18} + zeros + source + destination + BigEndian16(payload.size()) + zeros +
               BigEndian16(sequence >> 16) + BigEndian16(sequence) + BigEndian16(index) + BigEndian16(count) +
               zeros + zeros + payload;
    }
};

/// Bytes in which a misplaced fragment shows.
inline std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

inline Datagram FragmentOf(const std::string& message, size_t index)
{
    return {message.substr(index * 1024, 1024), index, (message.size() + 1023) / 1024};
}

} // namespace kxtest
