// The live view of a door unit.
#pragma once

#include "msg/KXDoorMsg.h"
#include "session/KXSession.h"

namespace kx {

/// Each operation takes the list's lock, and lets go of it before it calls the host.
class CKXMonitor final : public Session {
public:
    using Session::Session;
    ~CKXMonitor() override;

    SessionId GetSessionId() const { return m_sessionId; }

    int MonitorStartReq(const PartyInfo* target, const MonitorParam& param);
    int MonitorStopReq(bool establishedOnly);

    int OnMonitorStartRsp(CKXMonitorStartReqMsg& answer);
    int OnMonitorStopRsp(CKXMonitorStopReqMsg& answer);
    int OnMonitorStopReq(CKXMonitorStopReqMsg& request);
    int OnKeepAliveRsp(CKXMonitorStopShoutReqMsg& answer);

    // Nothing starts talk-back, so each of its messages arrives in the wrong state.
    int OnMonitorShoutStartRsp(CKXMonitorStartShoutReqMsg& answer);
    int OnMonitorShoutStopRsp(CKXMonitorStopShoutReqMsg& answer);
    int OnMonitorShoutStopReq(CKXMonitorStopShoutReqMsg& request);

    void OnTimerEvent(const TimerKey& fired) override;
    void Reset() override;

private:
    bool MonitorStarting() const { return m_tidMonitorStart.IsArmed(); }
    bool MonitorStopping() const { return m_tidMonitorStop.IsArmed(); }

    /// Arms `timer` and sends `request`. If either fails, nothing has changed.
    int Ask(Timer& timer, const CKXMsg& request, const char* method, const char* sendFailure);
    void OnStarted(Guard& guard, const CKXMonitorStartReqMsg& answer);
    void OnHeartbeatTick(Guard& guard);
    void ArmHeartbeat(Guard& guard, const char* method);
    int KeepAliveReq();
    /// Removes the monitor, lets go of the lock and tells the host.
    void End(Guard& guard, KXMonitorCode code, int result, const CKXCallMsgBase* cause = nullptr);

    bool m_established = false;
    uint32_t m_uTransId = 0; ///< of the latest request that went out
    Timer m_tidMonitorStart;
    Timer m_tidMonitorStop;
    Heartbeat m_heartbeat;
};

} // namespace kx
