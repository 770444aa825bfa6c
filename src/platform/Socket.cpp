// What addresses and sockets do alike on every system.
#include "platform/Socket.h"

#include "platform/NativeSocket.h"

#include <charconv>
#include <utility>

namespace kx::platform {
namespace {

/// A leading zero means octal, as it does to the system and to peers.
std::optional<uint8_t> ParseOctet(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    uint8_t octet = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, octet, text.front() == '0' ? 8 : 10);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return octet;
}

IoResult ReserveBuffer(SocketHandle handle, int name, int bytes)
{
    int present = 0;
    if (GetOption(handle, name, present).Ok() && present >= bytes)
        return {};
    return SetOption(handle, SOL_SOCKET, name, bytes);
}

} // namespace

std::optional<Address> Address::Parse(std::string_view host, uint16_t port)
{
    Address address{0, port};
    for (int dotsLeft = 3; dotsLeft >= 0; --dotsLeft) {
        const size_t dot = host.find('.');
        const std::optional<uint8_t> octet = ParseOctet(host.substr(0, dot));
        if (!octet || (dot == std::string_view::npos) != (dotsLeft == 0))
            return std::nullopt;
        address.ip = address.ip << 8 | *octet;
        if (dotsLeft != 0)
            host.remove_prefix(dot + 1);
    }
    return address;
}

std::string Address::Host() const
{
    std::string host = std::to_string(ip >> 24);
    for (const int shift : {16, 8, 0})
        host.append(".").append(std::to_string(ip >> shift & 0xFF));
    return host;
}

Socket::Socket(SocketHandle adopted, Protocol protocol) : m_handle(adopted), m_protocol(protocol)
{
    if (IsOpen())
        StartNetwork(); // every open socket holds a start, which Close gives back
}

Socket::Socket(Socket&& other) noexcept
    : m_handle(std::exchange(other.m_handle, kInvalidSocket)), m_protocol(other.m_protocol)
{}

Socket& Socket::operator=(Socket&& other) noexcept
{
    if (this != &other) {
        Close();
        m_handle = std::exchange(other.m_handle, kInvalidSocket);
        m_protocol = other.m_protocol;
    }
    return *this;
}

Socket::~Socket()
{
    Close();
}

IoResult Socket::ReserveReceiveBuffer(int bytes) const
{
    return ReserveBuffer(m_handle, SO_RCVBUF, bytes);
}

IoResult Socket::ReserveSendBuffer(int bytes) const
{
    return ReserveBuffer(m_handle, SO_SNDBUF, bytes);
}

IoResult Socket::SetReuseAddress() const
{
    return SetOption(m_handle, SOL_SOCKET, SO_REUSEADDR, 1);
}

IoResult Socket::SetMulticastLoop() const
{
    return SetOption(m_handle, IPPROTO_IP, IP_MULTICAST_LOOP, 1);
}

IoResult Socket::LeaveGroup(uint32_t groupIp) const
{
    return SetMembership(m_handle, IP_DROP_MEMBERSHIP, groupIp);
}

IoResult Socket::Bind(const Address& local) const
{
    sockaddr_in native = ToNative(local);
    return Outcome(bind(Descriptor(m_handle), Generic(native), sizeof native));
}

std::optional<Address> Socket::LocalAddress() const
{
    sockaddr_in native{};
    socklen_t size = sizeof native;
    if (getsockname(Descriptor(m_handle), Generic(native), &size) != 0)
        return std::nullopt;
    return FromNative(native);
}

IoResult Socket::ConnectResult() const
{
    int error = 0;
    const IoResult asked = GetOption(m_handle, SO_ERROR, error);
    return error != 0 ? FromError(error) : asked;
}

IoResult Socket::Receive(void* buffer, size_t capacity) const
{
    Address sender;
    return ReceiveFrom(buffer, capacity, sender);
}

} // namespace kx::platform
