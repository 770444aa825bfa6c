// The Berkeley socket calls, with the differences between systems smoothed over. For this folder only.
#pragma once

#include "platform/Socket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace kx::platform {

#ifdef _WIN32
using NativeSocket = SOCKET;
#else
using NativeSocket = int;
#endif

inline NativeSocket Descriptor(SocketHandle handle)
{
    return static_cast<NativeSocket>(handle);
}

IoResult FromError(int error);

/// Of a call that returns a count, or -1 with the thread's error number set.
IoResult Outcome(int64_t result);

inline sockaddr_in ToNative(const Address& address)
{
    sockaddr_in native{};
    native.sin_family = AF_INET;
    native.sin_addr.s_addr = htonl(address.ip);
    native.sin_port = htons(address.port);
    return native;
}

inline Address FromNative(const sockaddr_in& native)
{
    return {ntohl(native.sin_addr.s_addr), ntohs(native.sin_port)};
}

inline sockaddr* Generic(sockaddr_in& native)
{
    return reinterpret_cast<sockaddr*>(&native);
}

template <class Value> IoResult SetOption(SocketHandle handle, int level, int name, const Value& value)
{
    return Outcome(
        setsockopt(Descriptor(handle), level, name, reinterpret_cast<const char*>(&value), sizeof value));
}

inline IoResult GetOption(SocketHandle handle, int name, int& value)
{
    socklen_t size = sizeof value;
    return Outcome(getsockopt(Descriptor(handle), SOL_SOCKET, name, reinterpret_cast<char*>(&value), &size));
}

inline IoResult SetMembership(SocketHandle handle, int change, uint32_t groupIp)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(groupIp);
    request.imr_interface.s_addr = htonl(INADDR_ANY);
    return SetOption(handle, IPPROTO_IP, change, request);
}

} // namespace kx::platform
