// The 32 bytes at the start of every message, and of every block of a long one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kx {

constexpr size_t kHeaderSize = 32;

/// Where the fields stand; all are big-endian.
namespace header_at {
constexpr size_t kLead = 0;
constexpr size_t kBodyLength = 4;
constexpr size_t kSource = 8;
constexpr size_t kDestination = 9;
constexpr size_t kCategory = 10;
constexpr size_t kCommand = 11;
constexpr size_t kSessionId = 12;
constexpr size_t kCseq = 20;
constexpr size_t kAuth = 24;
constexpr size_t kStatus = 28;
constexpr size_t kBlockCount = 30;
constexpr size_t kBlockIndex = 31;
} // namespace header_at

enum class Category : uint8_t {
    System = 1,
    Register = 2,
    Control = 3,
    Alarm = 4,
    Monitor = 5,
    Info = 6,
    Authority = 7,
    Call = 8,
    Weather = 9,
};

/// Which message this is, whoever sends it.
struct MsgType {
    Category category{};
    uint8_t command = 0;

    /// Most requests are answered by the next command.
    constexpr MsgType Answer() const { return {category, static_cast<uint8_t>(command + 1)}; }
    constexpr bool operator==(MsgType other) const
    {
        return category == other.category && command == other.command;
    }
    constexpr bool operator!=(MsgType other) const { return !(*this == other); }
};

struct TypeWord {
    uint8_t source = 0; ///< device types
    uint8_t destination = 0;
    MsgType type;

    /// The four bytes as one number, the way log lines name a message.
    constexpr uint32_t Value() const
    {
        return uint32_t{source} << 24 | uint32_t{destination} << 16 |
               static_cast<uint32_t>(type.category) << 8 | type.command;
    }
    /// The same two devices the other way round.
    constexpr TypeWord Reply(MsgType answer) const { return {destination, source, answer}; }
};

/// Each side of a call or monitor contributes one word.
struct SessionId {
    uint32_t high = 0;
    uint32_t low = 0;

    constexpr uint64_t Value() const { return uint64_t{high} << 32 | low; }
    constexpr bool operator==(SessionId other) const { return Value() == other.Value(); }
    constexpr bool operator!=(SessionId other) const { return !(*this == other); }
};

/// What a sender decides about a message.
struct MsgHeader {
    TypeWord typeWord;
    SessionId sessionId;
    uint32_t cseq = 0;
    uint32_t auth = 0;
    uint16_t status = 0;
};

/// The header with the fields that only framing cares about.
struct WireHeader : MsgHeader {
    std::array<uint8_t, 4> lead{0xEE, 0x00, 0x00, 0x28};
    uint32_t bodyLength = 0;
    uint8_t blockCount = 0; ///< 0 when the message fits one block
    uint8_t blockIndex = 0; ///< from 1; 0 when the message fits one block

    /// Both take kHeaderSize bytes. No value is checked.
    static WireHeader Load(const uint8_t* bytes);
    void Store(uint8_t* bytes) const;
};

} // namespace kx
