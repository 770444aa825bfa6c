#pragma once

#include "multicast/KXMCastHeader.h"

#include <bitset>
#include <functional>
#include <vector>

namespace kx {

struct MCastMessage {
    MCastHeader header; ///< of the fragment that came first
    const uint8_t* data = nullptr;
    size_t length = 0;
};

/// Turns datagrams from anyone into whole messages, in bounded memory. It knows neither sockets nor the
/// clock, and belongs to one thread at a time.
class MCastReassembler {
public:
    static constexpr size_t kMaxMessageSize = 65535;
    static constexpr size_t kMaxFragments = 64;
    static constexpr size_t kMaxPending = 64;
    static constexpr uint64_t kLifetimeMs = 30'000; ///< counted from a message's first fragment

    using Deliver = std::function<void(const MCastMessage&)>;

    /// Calls `deliver` when the datagram completes a message, whose data is valid during that call.
    void OnDataRecv(const uint8_t* datagram, size_t size, uint64_t nowMs, const Deliver& deliver);
    /// Forgets the incomplete messages whose time is up.
    void Expire(uint64_t nowMs);

    size_t PendingCount() const { return m_pending.size(); }

private:
    struct MCastPendingMsg {
        MCastHeader header;
        uint64_t begunMs = 0;
        std::vector<uint8_t> data;
        std::bitset<kMaxFragments> arrived{};
        size_t length = 0;
    };

    void AddFragment(const MCastHeader& header, const uint8_t* payload, uint64_t nowMs,
                     const Deliver& deliver);
    std::vector<MCastPendingMsg>::iterator Begin(const MCastHeader& header, uint64_t nowMs);

    std::vector<MCastPendingMsg> m_pending; ///< oldest first
};

} // namespace kx
