#include "multicast/KXMCastHeader.h"

#include "runtime/KXByteOrder.h"
#include "runtime/KXTrace.h"

#include <algorithm>

namespace kx {
namespace {

/// Where the fields stand; numbers are big-endian and the gaps are zero.
namespace at {
constexpr size_t kType = 0;
constexpr size_t kMark = 1;
constexpr size_t kSource = 4;
constexpr size_t kDestination = 10;
constexpr size_t kFragmentLength = 16;
constexpr size_t kSequence = 20;
constexpr size_t kFragmentIndex = 24;
constexpr size_t kFragmentCount = 26;
} // namespace at

constexpr uint8_t kMarkValue = 0x18; // always sent, never required

} // namespace

void EncodeHdr(const MCastHeader& header, uint8_t* bytes)
{
    std::fill_n(bytes, kMCastHeaderSize, uint8_t{0});
    bytes[at::kType] = header.type;
    bytes[at::kMark] = kMarkValue;
    std::copy(header.source.begin(), header.source.end(), bytes + at::kSource);
    std::copy(header.destination.begin(), header.destination.end(), bytes + at::kDestination);
    StoreBigEndian(bytes + at::kFragmentLength, header.fragmentLength);
    StoreBigEndian(bytes + at::kSequence, header.sequence);
    StoreBigEndian(bytes + at::kFragmentIndex, header.fragmentIndex);
    StoreBigEndian(bytes + at::kFragmentCount, header.fragmentCount);
}

std::optional<MCastHeader> DecodeHdr(const uint8_t* bytes, size_t size)
{
    if (size < kMCastHeaderSize) {
        KX_LOG(Error) << "CKXMultiCastClient::DecodeHdr() no data or block too small.";
        return std::nullopt;
    }
    MCastHeader header;
    header.type = bytes[at::kType];
    std::copy_n(bytes + at::kSource, header.source.size(), header.source.begin());
    std::copy_n(bytes + at::kDestination, header.destination.size(), header.destination.begin());
    header.fragmentLength = LoadBigEndian<uint16_t>(bytes + at::kFragmentLength);
    header.sequence = LoadBigEndian<uint32_t>(bytes + at::kSequence);
    header.fragmentIndex = LoadBigEndian<uint16_t>(bytes + at::kFragmentIndex);
    header.fragmentCount = LoadBigEndian<uint16_t>(bytes + at::kFragmentCount);
    return header;
}

} // namespace kx
