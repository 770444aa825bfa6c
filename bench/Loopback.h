// The far end of the benchmark. It does as little as it can, so that what is measured is the library.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace bench {

constexpr uint32_t kAuth = 0xA1B2C3D4;

/// A blocking UDP socket on 127.0.0.1.
class Udp {
public:
    Udp();
    ~Udp();
    Udp(const Udp&) = delete;
    Udp& operator=(const Udp&) = delete;

    uint16_t Port() const { return m_port; }
    void Send(const std::string& datagram, uint16_t port) const;
    /// Returns the sender's port.
    uint16_t Receive(std::string& datagram) const;

private:
    int m_descriptor;
    uint16_t m_port = 0;
};

/// A thread that hands each datagram to a function, and sends it back if that says so.
class Responder {
public:
    using Handler = std::function<bool(std::string& datagram, uint16_t fromPort)>;

    explicit Responder(Handler handler);
    ~Responder();

    const Udp& Socket() const { return m_socket; }

private:
    Udp m_socket;
    std::thread m_thread;
};

/// A message of one block, or with a count the first block of a longer one.
std::string Datagram(uint32_t typeWord, uint32_t cseq, const std::string& body, uint64_t session = 0,
                     uint8_t blockCount = 0);

uint16_t CommandOf(const std::string& datagram);

/// Turns a request into its 200 answer, which grants kAuth.
void MakeAnswer(std::string& request, const std::string& body = {});

} // namespace bench
