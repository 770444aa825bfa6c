#pragma once

#include "platform/Socket.h"

namespace kx {

constexpr int kPortsToTry = 1000;

/// Binds to the wildcard address and the first free port from `basePort` on.
inline platform::IoResult BindToFreePort(const platform::Socket& socket, uint16_t basePort)
{
    platform::IoResult bound = socket.Bind({0, basePort});
    for (int offset = 1; offset < kPortsToTry && !bound.Ok(); ++offset)
        bound = socket.Bind({0, static_cast<uint16_t>(basePort + offset)});
    return bound;
}

} // namespace kx
