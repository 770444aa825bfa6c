#include "platform/Socket.h"

#include "platform/posix/Interrupted.h"

#include <utility>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kx::platform {
namespace {

int Descriptor(SocketHandle handle)
{
    return static_cast<int>(handle);
}

IoResult FromError(int error)
{
    const bool later = error == EAGAIN || error == EINPROGRESS || error == EALREADY;
    return {later ? IoStatus::WouldBlock : IoStatus::Failed, 0, error};
}

/// Of a call that returns a count, or -1 with errno set.
IoResult Outcome(ssize_t result)
{
    return result < 0 ? FromError(errno) : IoResult{IoStatus::Done, static_cast<size_t>(result)};
}

sockaddr_in ToNative(const Address& address)
{
    sockaddr_in native{};
    native.sin_family = AF_INET;
    native.sin_addr.s_addr = htonl(address.ip);
    native.sin_port = htons(address.port);
    return native;
}

Address FromNative(const sockaddr_in& native)
{
    return {ntohl(native.sin_addr.s_addr), ntohs(native.sin_port)};
}

sockaddr* Generic(sockaddr_in& native)
{
    return reinterpret_cast<sockaddr*>(&native);
}

template <class Value> IoResult SetOption(SocketHandle handle, int level, int name, const Value& value)
{
    return Outcome(setsockopt(Descriptor(handle), level, name, &value, sizeof value));
}

IoResult GetOption(SocketHandle handle, int name, int& value)
{
    socklen_t size = sizeof value;
    return Outcome(getsockopt(Descriptor(handle), SOL_SOCKET, name, &value, &size));
}

IoResult ReserveBuffer(SocketHandle handle, int name, int bytes)
{
    int present = 0;
    if (GetOption(handle, name, present).Ok() && present >= bytes)
        return {};
    return SetOption(handle, SOL_SOCKET, name, bytes);
}

IoResult SetMembership(SocketHandle handle, int change, uint32_t groupIp)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(groupIp);
    request.imr_interface.s_addr = htonl(INADDR_ANY);
    return SetOption(handle, IPPROTO_IP, change, request);
}

} // namespace

int StartNetwork()
{
    return 0;
}

void StopNetwork() {}

IoResult Socket::Open(Protocol protocol)
{
    Close();
    m_protocol = protocol;
    m_handle = socket(AF_INET, (protocol == Protocol::Tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    return IsOpen() ? IoResult{} : FromError(errno);
}

void Socket::Close()
{
    if (IsOpen())
        close(Descriptor(std::exchange(m_handle, kInvalidSocket)));
}

void Socket::Shutdown() const
{
    shutdown(Descriptor(m_handle), SHUT_RDWR);
}

IoResult Socket::ReserveReceiveBuffer(int bytes) const
{
    return ReserveBuffer(m_handle, SO_RCVBUF, bytes);
}

IoResult Socket::ReserveSendBuffer(int bytes) const
{
    return ReserveBuffer(m_handle, SO_SNDBUF, bytes);
}

IoResult Socket::SetNonBlocking() const
{
    const int flags = fcntl(Descriptor(m_handle), F_GETFL);
    return Outcome(flags < 0 ? flags : fcntl(Descriptor(m_handle), F_SETFL, flags | O_NONBLOCK));
}

IoResult Socket::SetReuseAddress() const
{
    return SetOption(m_handle, SOL_SOCKET, SO_REUSEADDR, 1);
}

IoResult Socket::SetMulticastLoop() const
{
    return SetOption(m_handle, IPPROTO_IP, IP_MULTICAST_LOOP, 1);
}

IoResult Socket::JoinGroup(uint32_t groupIp) const
{
    // Left on, this would bring in every group that any socket of the machine has joined.
    const IoResult ownGroupsOnly = SetOption(m_handle, IPPROTO_IP, IP_MULTICAST_ALL, 0);
    return ownGroupsOnly.Ok() ? SetMembership(m_handle, IP_ADD_MEMBERSHIP, groupIp) : ownGroupsOnly;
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

IoResult Socket::Connect(const Address& peer) const
{
    sockaddr_in native = ToNative(peer);
    if (connect(Descriptor(m_handle), Generic(native), sizeof native) == 0)
        return {};
    return FromError(errno == EINTR ? EINPROGRESS : errno); // an interrupted connect goes on by itself
}

IoResult Socket::ConnectResult() const
{
    int error = 0;
    const IoResult asked = GetOption(m_handle, SO_ERROR, error);
    return error != 0 ? FromError(error) : asked;
}

IoResult Socket::Send(const void* data, size_t size) const
{
    return Outcome(RetryInterrupted([&] { return send(Descriptor(m_handle), data, size, MSG_NOSIGNAL); }));
}

IoResult Socket::SendTo(const void* data, size_t size, const Address& peer) const
{
    sockaddr_in native = ToNative(peer);
    return Outcome(RetryInterrupted([&] {
        return sendto(Descriptor(m_handle), data, size, MSG_NOSIGNAL, Generic(native), sizeof native);
    }));
}

IoResult Socket::Receive(void* buffer, size_t capacity) const
{
    Address sender;
    return ReceiveFrom(buffer, capacity, sender);
}

IoResult Socket::ReceiveFrom(void* buffer, size_t capacity, Address& sender) const
{
    const bool stream = m_protocol == Protocol::Tcp;
    const int flags = stream ? 0 : MSG_TRUNC; // gives a datagram's real length
    sockaddr_in native{};
    socklen_t size = sizeof native;
    const IoResult result = Outcome(RetryInterrupted(
        [&] { return recvfrom(Descriptor(m_handle), buffer, capacity, flags, Generic(native), &size); }));
    if (!result.Ok())
        return result;
    sender = FromNative(native);
    if (result.bytes > capacity)
        return {IoStatus::TooLong, 0, EMSGSIZE};
    if (stream && result.bytes == 0 && capacity != 0)
        return {IoStatus::Closed};
    return result;
}

} // namespace kx::platform
