// Filling the record that the host's callback receives.
#pragma once

#include "msg/KXMsg.h"

#include <kxstack/event.h>

#include <cstring>

namespace kx {

/// Zero in every other byte, so that nothing of our stack reaches the host.
inline KXHostEvent MakeEvent(uint32_t category, int32_t code)
{
    KXHostEvent event;
    std::memset(&event, 0, sizeof event);
    event.category = category;
    event.code = code;
    return event;
}

inline void ShowParties(KXHostEvent& event, const Endpoint& from, const Endpoint& to)
{
    CopyEndpointInfo(from, event.from);
    CopyEndpointInfo(to, event.to);
}

inline void ShowParties(KXHostEvent& event, const CKXCallMsgBase& msg)
{
    ShowParties(event, msg.from, msg.to);
}

} // namespace kx
