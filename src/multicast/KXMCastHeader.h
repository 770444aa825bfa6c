// The 32 bytes at the start of every multicast datagram.
#pragma once

#include <kxstack/multicast.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kx {

constexpr size_t kMCastHeaderSize = 32;
constexpr size_t kMCastFragmentSize = 1024;

using MCastId = std::array<uint8_t, KX_MULTICAST_ID_SIZE>;

struct MCastHeader {
    uint8_t type = 0;
    MCastId source{};
    MCastId destination{};
    uint16_t fragmentLength = 0;
    uint32_t sequence = 0;      ///< chosen by the requester, echoed by the reply
    uint16_t fragmentIndex = 0; ///< from 0
    uint16_t fragmentCount = 0; ///< 0 or 1 when the message is one datagram
};

/// Writes kMCastHeaderSize bytes.
void EncodeHdr(const MCastHeader& header, uint8_t* bytes);

/// Nothing when there are too few bytes. No value is checked.
std::optional<MCastHeader> DecodeHdr(const uint8_t* bytes, size_t size);

} // namespace kx
