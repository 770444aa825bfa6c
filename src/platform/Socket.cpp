// What addresses and sockets do alike on every system.
#include "platform/Socket.h"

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

} // namespace kx::platform
