#include "platform/Socket.h"

#include "platform/NativeSocket.h"
#include "platform/posix/Interrupted.h"

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace kx::platform {

IoResult FromError(int error)
{
    const bool later = error == EAGAIN || error == EINPROGRESS || error == EALREADY;
    return {later ? IoStatus::WouldBlock : IoStatus::Failed, 0, error};
}

IoResult Outcome(int64_t result)
{
    return result < 0 ? FromError(errno) : IoResult{IoStatus::Done, static_cast<size_t>(result)};
}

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

IoResult Socket::SetNonBlocking() const
{
    const int flags = fcntl(Descriptor(m_handle), F_GETFL);
    return Outcome(flags < 0 ? flags : fcntl(Descriptor(m_handle), F_SETFL, flags | O_NONBLOCK));
}

IoResult Socket::JoinGroup(uint32_t groupIp) const
{
    // Left on, this would bring in every group that any socket of the machine has joined.
    const IoResult ownGroupsOnly = SetOption(m_handle, IPPROTO_IP, IP_MULTICAST_ALL, 0);
    return ownGroupsOnly.Ok() ? SetMembership(m_handle, IP_ADD_MEMBERSHIP, groupIp) : ownGroupsOnly;
}

IoResult Socket::Connect(const Address& peer) const
{
    sockaddr_in native = ToNative(peer);
    if (connect(Descriptor(m_handle), Generic(native), sizeof native) == 0)
        return {};
    return FromError(errno == EINTR ? EINPROGRESS : errno); // an interrupted connect goes on by itself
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
