// The far end of a connection. It only listens: what it says is put straight into the receive list.
#pragma once

#include "platform/Socket.h"
#include "runtime/KXWireHeader.h"

#include <vector>

namespace kxfuzz {

class Peer {
public:
    explicit Peer(uint8_t deviceType);

    kx::platform::Address Address() const { return m_address; }

    /// Takes note of all that the unit has sent.
    void Listen();
    void Forget() { m_heard.clear(); }

    /// A header that passes the unit's checks. It continues the latest matter that `type` can belong to,
    /// or the one `age` before that.
    kx::WireHeader HeaderFor(kx::MsgType type, uint16_t status, uint8_t age) const;

private:
    uint8_t m_deviceType;
    kx::platform::Socket m_socket;
    kx::platform::Address m_address;
    std::vector<kx::MsgHeader> m_heard; ///< oldest first
};

} // namespace kxfuzz
