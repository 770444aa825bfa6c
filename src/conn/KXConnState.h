// What any thread may know of a connection.
#pragma once

#include "runtime/KXTrace.h"
#include "xml/KXXmlHeader.h"

#include <kxstack/registration.h>

namespace kx {

enum class RegisterStatus : uint32_t {
    Idle = 0,
    Connecting = 1, ///< TCP only
    Connected = 2,  ///< TCP only: the register request is about to be sent
    Registering = 3,
    Registered = 4, ///< the only status in which requests and sessions are sent and taken
};

struct PeerInfo {
    uint8_t deviceType = 0;
    char displayName[16] = {}; ///< no message tells us this,
    char mac[24] = {};         ///< nor this; both stay empty
    char deviceId[20] = {};
    char ip[32] = {};
    uint16_t port = 0;

    Endpoint AsEndpoint() const;
    bool IsDoorUnitOrServer() const { return deviceType == KX_DEVICE_QDW || deviceType == KX_DEVICE_QMW; }
};

/// The peer tag, with which log lines go on after "deviceid=".
CKXLogRecorder& operator<<(CKXLogRecorder& line, const PeerInfo& peer);

/// Taken as a whole, so that a status is never paired with the auth value of another registration.
struct ConnState {
    RegisterStatus status = RegisterStatus::Idle;
    uint32_t auth = 0;
    /// Rises with every reset and every registration by the host. What was begun under an older value
    /// is void.
    uint64_t epoch = 0;
    PeerInfo peer;
    char localIp[32] = {};
    RegisterAddr registerAddr{}; ///< from the latest accepting register answer

    bool IsRegistered() const { return status == RegisterStatus::Registered; }
};

} // namespace kx
