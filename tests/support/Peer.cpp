#include "support/Peer.h"

#include "platform/NativeSocket.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kxtest {
namespace {

using namespace kx::platform;

constexpr uint32_t kLoopback = 0x7F000001;
constexpr size_t kHeaderBytes = 32;

void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("the peer could not ") + what);
}

bool TurnsReadable(const Socket& socket, uint32_t timeoutMs)
{
    Watch watch{socket.Handle(), true};
    return WaitFor(watch, timeoutMs).Ok();
}

uint8_t ByteAt(const std::string& bytes, size_t offset)
{
    return static_cast<uint8_t>(bytes.at(offset));
}

} // namespace

Peer::Peer(Protocol protocol)
{
    Socket& bound = protocol == Protocol::Tcp ? m_listener : m_socket;
    Require(bound.Open(protocol).Ok() && bound.Bind({kLoopback, 0}).Ok(), "bind");
    Require(protocol == Protocol::Udp || listen(Descriptor(bound.Handle()), 8) == 0, "listen");
    m_port = bound.LocalAddress().value().port;
}

void Peer::Accept()
{
    Require(TurnsReadable(m_listener, kDeadlineMs), "accept a connection");
    m_socket = Socket(static_cast<SocketHandle>(accept(Descriptor(m_listener.Handle()), nullptr, nullptr)),
                      Protocol::Tcp);
}

bool Peer::ReadStream(std::string& bytes, size_t size, uint32_t timeoutMs)
{
    size_t have = bytes.size();
    bytes.resize(size);
    while (have < size && TurnsReadable(m_socket, timeoutMs)) {
        const IoResult read = m_socket.Receive(&bytes[have], size - have);
        if (!read.Ok())
            break;
        have += read.bytes;
    }
    return have == size;
}

std::optional<std::string> Peer::ReceiveBlock(uint32_t timeoutMs)
{
    std::string block;
    if (m_listener.IsOpen()) {
        if (ReadStream(block, kHeaderBytes, timeoutMs) &&
            ReadStream(block, kHeaderBytes + 256 * ByteAt(block, 6) + ByteAt(block, 7), timeoutMs))
            return block;
        return std::nullopt;
    }
    if (!TurnsReadable(m_socket, timeoutMs))
        return std::nullopt;
    block.resize(1400);
    const IoResult read = m_socket.ReceiveFrom(block.data(), block.size(), m_unit);
    Require(read.Ok(), "read a datagram");
    return block.substr(0, read.bytes);
}

Message Peer::Receive()
{
    std::vector<std::string> blocks;
    std::string body;
    Message message;
    do {
        const std::optional<std::string> block = ReceiveBlock();
        Require(block.has_value(), "receive a message");
        message = Message::Parse(blocks.emplace_back(*block));
        body += message.body;
    } while (blocks.size() < ByteAt(blocks.front(), 30));

    message.body = body;
    EXPECT_EQ(blocks, message.Datagrams()) << "wrongly framed";
    return message;
}

Message Peer::Expect(uint16_t command)
{
    Message message = Receive();
    EXPECT_EQ(message.Command(), command) << message;
    return message;
}

Message Peer::SkipTo(uint16_t command)
{
    for (int skipped = 0; skipped < 1000; ++skipped)
        if (Message message = Receive(); message.Command() == command)
            return message;
    throw std::runtime_error("the peer heard only other messages");
}

void Peer::Send(const Message& message)
{
    for (const std::string& datagram : message.Datagrams())
        SendBytes(datagram);
}

void Peer::SendBytes(const std::string& bytes)
{
    const IoResult sent = m_listener.IsOpen() ? m_socket.Send(bytes.data(), bytes.size())
                                              : m_socket.SendTo(bytes.data(), bytes.size(), m_unit);
    Require(sent.bytes == bytes.size(), "send");
}

} // namespace kxtest
