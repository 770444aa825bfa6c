#include "platform/Socket.h"

#include "platform/NativeSocket.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <mstcpip.h>
#include <mswsock.h>

namespace kx::platform {
namespace {

int Length(size_t size)
{
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

/// By default a datagram that found nobody listening fails the socket's next read, whoever sent to it.
void IgnoreUndeliveredDatagrams(SocketHandle handle)
{
    BOOL report = FALSE;
    DWORD returned = 0;
    WSAIoctl(Descriptor(handle), SIO_UDP_CONNRESET, &report, sizeof report, nullptr, 0, &returned, nullptr,
             nullptr);
}

} // namespace

IoResult FromError(int error)
{
    switch (error) {
    case WSAEWOULDBLOCK:
    case WSAEALREADY:
        return {IoStatus::WouldBlock, 0, error};
    default:
        return {IoStatus::Failed, 0, error};
    }
}

IoResult Outcome(int64_t result)
{
    return result < 0 ? FromError(WSAGetLastError()) : IoResult{IoStatus::Done, static_cast<size_t>(result)};
}

int StartNetwork()
{
    constexpr WORD kVersion = MAKEWORD(2, 2);
    WSADATA started{};
    if (const int error = WSAStartup(kVersion, &started))
        return error;
    if (started.wVersion == kVersion)
        return 0;
    WSACleanup();
    return WSAVERNOTSUPPORTED;
}

void StopNetwork()
{
    WSACleanup();
}

IoResult Socket::Open(Protocol protocol)
{
    Close();
    // The last stop closes every socket of the process, so each holds a start of its own while it is open.
    if (const int error = StartNetwork())
        return {IoStatus::Failed, 0, error};
    m_protocol = protocol;
    m_handle =
        static_cast<SocketHandle>(WSASocketW(AF_INET, protocol == Protocol::Tcp ? SOCK_STREAM : SOCK_DGRAM, 0,
                                             nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
    if (!IsOpen()) {
        const IoResult failure = FromError(WSAGetLastError());
        StopNetwork();
        return failure;
    }
    if (protocol == Protocol::Udp)
        IgnoreUndeliveredDatagrams(m_handle);
    else
        SetOption(m_handle, SOL_SOCKET, SO_OOBINLINE,
                  1); // or urgent data would end every wait, unread for ever
    return {};
}

void Socket::Close()
{
    if (IsOpen()) {
        closesocket(Descriptor(std::exchange(m_handle, kInvalidSocket)));
        StopNetwork();
    }
}

void Socket::Shutdown() const
{
    shutdown(Descriptor(m_handle), SD_BOTH);
}

IoResult Socket::SetNonBlocking() const
{
    u_long on = 1;
    return Outcome(ioctlsocket(Descriptor(m_handle), FIONBIO, &on));
}

IoResult Socket::JoinGroup(uint32_t groupIp) const
{
    return SetMembership(m_handle, IP_ADD_MEMBERSHIP, groupIp);
}

IoResult Socket::Connect(const Address& peer) const
{
    sockaddr_in native = ToNative(peer);
    return Outcome(connect(Descriptor(m_handle), Generic(native), sizeof native));
}

IoResult Socket::Send(const void* data, size_t size) const
{
    return Outcome(send(Descriptor(m_handle), static_cast<const char*>(data), Length(size), 0));
}

IoResult Socket::SendTo(const void* data, size_t size, const Address& peer) const
{
    sockaddr_in native = ToNative(peer);
    return Outcome(sendto(Descriptor(m_handle), static_cast<const char*>(data), Length(size), 0,
                          Generic(native), sizeof native));
}

IoResult Socket::ReceiveFrom(void* buffer, size_t capacity, Address& sender) const
{
    sockaddr_in native{};
    int size = sizeof native;
    const IoResult result = Outcome(recvfrom(Descriptor(m_handle), static_cast<char*>(buffer),
                                             Length(capacity), 0, Generic(native), &size));
    if (!result.Ok() && result.error != WSAEMSGSIZE)
        return result;
    sender = FromNative(native);
    if (!result.Ok())
        return {IoStatus::TooLong, 0, result.error};
    if (m_protocol == Protocol::Tcp && result.bytes == 0 && capacity != 0)
        return {IoStatus::Closed};
    return result;
}

} // namespace kx::platform
