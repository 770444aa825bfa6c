/*
 * Gives the benchmark its peer on loopback: a socket, a thread that serves it, and the 32-byte
 * header of the messages. A Responder's thread receives a datagram, lets the handler change it in
 * place, and sends it back to its sender if told to. MakeAnswer makes that change for a request,
 * while Datagram builds messages from nothing. An empty datagram is the sign to stop, so it never
 * reaches a handler. A socket call that fails ends the process.
 */
#include "Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

constexpr size_t kHeaderSize = 32;

void Require(bool succeeded, const char* call)
{
    if (!succeeded) {
        std::perror(call);
        std::_Exit(1);
    }
}

sockaddr_in Loopback(uint16_t port)
{
    return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
}

// Writes the lowest bytes of value, most significant first: 200 in 2 bytes becomes 00 C8.
void Put(std::string& datagram, size_t offset, size_t bytes, uint64_t value)
{
    for (size_t i = 0; i < bytes; ++i)
        datagram[offset + i] = static_cast<char>(value >> 8 * (bytes - 1 - i));
}

} // namespace

Udp::Udp() : m_descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in local = Loopback(0);
    socklen_t size = sizeof local;
    Require(bind(m_descriptor, reinterpret_cast<sockaddr*>(&local), size) == 0, "bind");
    // Binding to port 0 let the kernel choose a free port, which is read back here.
    Require(getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&local), &size) == 0, "getsockname");
    m_port = ntohs(local.sin_port);
}

Udp::~Udp()
{
    close(m_descriptor);
}

void Udp::Send(const std::string& datagram, uint16_t port) const
{
    const sockaddr_in to = Loopback(port);
    Require(sendto(m_descriptor, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                   sizeof to) >= 0,
            "sendto");
}

uint16_t Udp::Receive(std::string& datagram) const
{
    // A longer datagram is cut to 1400 bytes without an error.
    std::array<char, 1400> buffer;
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t length =
        recvfrom(m_descriptor, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    Require(length >= 0, "recvfrom");
    datagram.assign(buffer.data(), static_cast<size_t>(length));
    return ntohs(from.sin_port);
}

Responder::Responder(Handler handler)
    : m_thread([this, handler = std::move(handler)] {
          std::string datagram;
          for (uint16_t from = m_socket.Receive(datagram); !datagram.empty();
               from = m_socket.Receive(datagram))
              if (handler(datagram, from))
                  m_socket.Send(datagram, from);
      })
{}

Responder::~Responder()
{
    // Datagrams that are already queued are handled first, then this one ends the loop and join
    // returns.
    m_socket.Send({}, m_socket.Port());
    m_thread.join();
}

std::string Datagram(uint32_t typeWord, uint32_t cseq, const std::string& body, uint64_t session,
                     uint8_t blockCount)
{
    std::string datagram = std::string(kHeaderSize, '\0') + body;
    Put(datagram, 0, 4, 0xEE000028);
    Put(datagram, 4, 4, body.size());
    Put(datagram, 8, 4, typeWord);
    Put(datagram, 12, 8, session);
    Put(datagram, 20, 4, cseq);
    Put(datagram, 24, 4, kAuth);
    Put(datagram, 30, 1, blockCount);
    Put(datagram, 31, 1, blockCount != 0 ? 1 : 0);
    return datagram;
}

uint16_t CommandOf(const std::string& datagram)
{
    // Through uint8_t, because a signed char of 0x80 or more would set the upper bits.
    return static_cast<uint16_t>(static_cast<uint8_t>(datagram[10]) << 8 |
                                 static_cast<uint8_t>(datagram[11]));
}

void MakeAnswer(std::string& request, const std::string& body)
{
    // Needs a full header. Session and cseq stay, so that the sender can match the answer, and
    // command 0x0401 becomes 0x0402.
    request.replace(kHeaderSize, std::string::npos, body);
    std::swap(request[8], request[9]);
    ++request[11];
    Put(request, 4, 4, body.size());
    Put(request, 24, 4, kAuth);
    Put(request, 28, 2, 200);
}

} // namespace bench
