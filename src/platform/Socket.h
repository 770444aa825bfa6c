// IPv4 sockets and waiting on them. Nothing here throws, logs or blocks unless it says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::platform {

/// Starts the network library. Returns 0 or its error number. Starts and stops are counted.
int StartNetwork();
void StopNetwork();

/// An address and a port, both in host byte order. All zero is the wildcard.
struct Address {
    uint32_t ip = 0;
    uint16_t port = 0;

    /// Nothing unless `host` is a dotted IPv4 address.
    static std::optional<Address> Parse(std::string_view host, uint16_t port);
    std::string Host() const;
};

enum class IoStatus {
    Done,
    WouldBlock, ///< also a connect that is under way
    Closed,     ///< the peer ended the stream
    TooLong,    ///< the datagram did not fit and is gone
    Failed,
};

struct IoResult {
    IoStatus status = IoStatus::Done;
    size_t bytes = 0;
    int error = 0; ///< the system's error number, for the log

    bool Ok() const { return status == IoStatus::Done; }
};

enum class Protocol { Tcp, Udp };

using SocketHandle = int64_t;
constexpr SocketHandle kInvalidSocket = -1;

/// Owns one socket. Operations on a closed one fail.
class Socket {
public:
    Socket() = default;
    Socket(SocketHandle adopted, Protocol protocol);
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    ~Socket();

    IoResult Open(Protocol protocol);
    void Close();
    /// Ends both directions of a stream.
    void Shutdown() const;
    bool IsOpen() const { return m_handle != kInvalidSocket; }
    SocketHandle Handle() const { return m_handle; }

    /// The sizes are minimums: a buffer that is larger already is left alone.
    IoResult ReserveReceiveBuffer(int bytes) const;
    IoResult ReserveSendBuffer(int bytes) const;
    IoResult SetNonBlocking() const;
    IoResult SetReuseAddress() const;

    /// Lets this machine hear its own multicast. Some systems ask the sender, others the receiver.
    IoResult SetMulticastLoop() const;
    /// On the default interface. The socket hears only the groups that it has joined itself.
    IoResult JoinGroup(uint32_t groupIp) const;
    IoResult LeaveGroup(uint32_t groupIp) const;

    IoResult Bind(const Address& local) const;
    std::optional<Address> LocalAddress() const;
    IoResult Connect(const Address& peer) const;
    /// How a connect ended, once the socket has turned writable.
    IoResult ConnectResult() const;

    IoResult Send(const void* data, size_t size) const;
    IoResult SendTo(const void* data, size_t size, const Address& peer) const;
    IoResult Receive(void* buffer, size_t capacity) const;
    IoResult ReceiveFrom(void* buffer, size_t capacity, Address& sender) const;

private:
    SocketHandle m_handle = kInvalidSocket;
    Protocol m_protocol = Protocol::Udp;
};

struct Watch {
    SocketHandle handle = kInvalidSocket;
    bool wantRead = false;
    bool wantWrite = false;
    /// Set by the wait. An error or hang-up shows as whatever was wanted, for the next call to report.
    bool readable = false;
    bool writable = false;
};

/// Waits on one socket. WouldBlock means that the time ran out.
IoResult WaitFor(Watch& watch, uint32_t timeoutMs);

/// Waits on any number of sockets, on one thread; any other thread can cut the wait short.
class Poller {
public:
    Poller();
    ~Poller();

    /// Needs the network library.
    IoResult Open();
    /// Done when a socket is ready or Wake was called, WouldBlock when the time ran out.
    IoResult Wait(std::vector<Watch>& watches, uint32_t timeoutMs);
    /// Ends the wait in progress, or else the next one.
    void Wake();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace kx::platform
