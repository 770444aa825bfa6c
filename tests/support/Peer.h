// The other end of a connection, on loopback, doing only what a test tells it to.
#pragma once

#include "platform/Socket.h"
#include "support/Wire.h"

#include <optional>

namespace kxtest {

/// How long a test waits for something that is on its way. Only a failing test waits that long.
constexpr uint32_t kDeadlineMs = 20000;

class Peer {
public:
    explicit Peer(kx::platform::Protocol protocol = kx::platform::Protocol::Udp);

    uint16_t Port() const { return m_port; }
    /// Where the latest datagram came from, and so where the next one goes.
    uint16_t UnitPort() const { return m_unit.port; }

    /// The next message, joined from its blocks. Throws when none comes, which fails the test.
    Message Receive();
    /// The same, and it must be that category and command.
    Message Expect(uint16_t command);
    /// Passes over everything else.
    Message SkipTo(uint16_t command);
    /// The next block as it is; nothing when the time runs out or the stream ends.
    std::optional<std::string> ReceiveBlock(uint32_t timeoutMs = kDeadlineMs);

    void Send(const Message& message);
    void SendBytes(const std::string& bytes);

    /// TCP: takes the unit's next connection, and ends the current one.
    void Accept();
    void Disconnect() { m_socket.Close(); }

private:
    bool ReadStream(std::string& bytes, size_t size, uint32_t timeoutMs);

    kx::platform::Socket m_listener;
    kx::platform::Socket m_socket;
    kx::platform::Address m_unit;
    uint16_t m_port = 0;
};

} // namespace kxtest
