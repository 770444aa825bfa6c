#include "session/KXMonitor.h"

#include "conn/KXConnUser.h"
#include "msg/KXMsgType.h"
#include "runtime/KXIdCounter.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {
namespace {

IdCounter g_monitorIds;

/// The log files these under the connection's name.
int Refuse(const char* method, const char* why, int code)
{
    KX_LOG(Error) << "CKXConnUser::" << method << "()" << why;
    return code;
}

int WrongState(const char* method)
{
    return Refuse(method, " invalid status.", KX_ERR_WRONG_STATE);
}

int Unregistered(const char* method)
{
    return RecordError(Refuse(method, " invalid register status,unregistered.", KX_ERR_WRONG_STATE));
}

} // namespace

CKXMonitor::~CKXMonitor()
{
    KX_LOG(Info) << "~CKXMonitor():release CKXMonitor object OK.";
}

void CKXMonitor::Reset()
{
    for (Timer* timer : {&m_tidMonitorStart, &m_tidMonitorStop, &m_heartbeat.timer})
        timer->Cancel();
    m_established = false;
}

int CKXMonitor::MonitorStartReq(const PartyInfo* target, const MonitorParam& param)
{
    Address(target);
    if (m_to.deviceType != KX_DEVICE_QDW)
        return RecordError(Refuse(__func__, " invalid ua type.", KX_ERR_WRONG_PEER_TYPE));
    if (!IsRegistered())
        return Unregistered(__func__);

    m_id = g_monitorIds.Next();
    m_sessionId.low = NextSessionWord();
    auto request = Compose<CKXMonitorStartReqMsg>(FromTo(msg::kMonitorStart), NextTransId());
    request.body = param;
    return Ask(m_tidMonitorStart, request, __func__, ", PackAndSendMsg error.");
}

int CKXMonitor::MonitorStopReq(bool establishedOnly)
{
    const Guard guard(m_listLock);
    if (!IsRegistered())
        return Unregistered(__func__);
    const bool isStoppable = m_established || (MonitorStarting() && !establishedOnly);
    if (!isStoppable || MonitorStopping())
        return RecordError(Refuse(__func__, " invalid monitor status.", KX_ERR_WRONG_STATE));

    const auto request = Compose<CKXMonitorStopReqMsg>(FromTo(msg::kMonitorStop), NextTransId());
    return Ask(m_tidMonitorStop, request, __func__, " send data failed.");
}

int CKXMonitor::Ask(Timer& timer, const CKXMsg& request, const char* method, const char* sendFailure)
{
    Timer armed;
    if (!Arm(armed))
        return RecordError(Refuse(method, " settimer failed.", KX_ERR_TIMER));
    if (!Send(request))
        return RecordError(Refuse(method, sendFailure, KX_ERR_SOCKET));
    timer = std::move(armed);
    m_uTransId = request.header.cseq;
    return KX_OK;
}

int CKXMonitor::OnMonitorStartRsp(CKXMonitorStartReqMsg& answer)
{
    Guard guard(m_listLock);
    if (!IsRegistered() || !MonitorStarting())
        return WrongState(__func__);
    if (answer.header.cseq != m_uTransId || !IsAuthentic(answer))
        return Refuse(__func__, " invalid transid.", KX_ERR_FAILED);
    if (answer.header.status == KX_STATUS_TRYING)
        return KX_OK;

    m_tidMonitorStart.Cancel();
    if (!answer.IsOk()) {
        KX_LOG(Info) << "CKXConnUser::OnMonitorStartRsp() monitor start request refused.";
        End(guard, KX_MONITOR_ENDED, ResultCodeToError(answer.header.status), &answer);
    } else if (answer.IsBroken()) {
        End(guard, KX_MONITOR_ENDED, Refuse(__func__, " invalid body.", KX_RESULT_OTHER));
    } else {
        OnStarted(guard, answer);
    }
    return KX_OK;
}

void CKXMonitor::OnStarted(Guard& guard, const CKXMonitorStartReqMsg& answer)
{
    m_established = true;
    m_sessionId = answer.header.sessionId;
    m_to = answer.to;

    KXHostEvent event = Report(KX_EVENT_MONITOR, KX_MONITOR_STARTED, KX_RESULT_OK, &answer);
    event.data.monitor = answer.body;
    guard.UnLock();
    const std::optional<int> reply = m_pConnUser->Raise(m_id, event, m_registration.epoch);
    guard.Lock();
    if (!reply || !m_established)
        return;

    if (reply != KX_RESULT_OK) {
        KX_LOG(Info) << "CKXMonitor::OnMonitorStartRsp(): MonitorStopReq.";
        // Without a stop under way no timer would ever end it.
        if (!MonitorStopping() && MonitorStopReq(true) != KX_OK)
            End(guard, KX_MONITOR_ENDED, KX_RESULT_OTHER);
    } else if (Stack().SessionHeartbeat() != 0) {
        KX_LOG(Info) << "CKXMonitor::OnMonitorStartRsp() session heartbeat open,MonitorId=" << m_id << ".";
        ArmHeartbeat(guard, "OnMonitorStartRsp");
    }
}

int CKXMonitor::OnMonitorStopRsp(CKXMonitorStopReqMsg& answer)
{
    Guard guard(m_listLock);
    if (!IsRegistered() || !MonitorStopping())
        return WrongState(__func__);
    // Before the start is answered we do not know the door unit's half of the session id.
    const SessionId id = answer.header.sessionId;
    const bool isOurs = m_established ? id == m_sessionId : id.low == m_sessionId.low;
    if (answer.header.cseq != m_uTransId || !isOurs)
        return Refuse(__func__, " invalid transid.", KX_ERR_FAILED);
    if (!IsAuthentic(answer))
        return Refuse(__func__, " invalid auth.", KX_ERR_FAILED);

    if (answer.header.status != KX_STATUS_TRYING)
        End(guard, KX_MONITOR_STOP_ANSWER, ResultCodeToError(answer.header.status), &answer);
    return KX_OK;
}

int CKXMonitor::OnMonitorStopReq(CKXMonitorStopReqMsg& request)
{
    Guard guard(m_listLock);
    KX_LOG(Info) << "CKXMonitor::OnMonitorStopReq(),MonitorId:" << m_id << ".";
    if (!IsAuthentic(request))
        return Refuse(__func__, " invalid auth.", KX_ERR_AUTH);
    if (!IsRegistered() || !m_established)
        return WrongState(__func__);

    const TypeWord word = request.header.typeWord.Reply(msg::kMonitorStop.Answer());
    const bool answered = Send(Compose<CKXMonitorStopReqMsg>(word, request.header.cseq, KX_STATUS_OK));
    if (!answered) {
        KX_LOG(Error) << "CKXMonitor::OnMonitorStopReq() send failed.";
        RecordError(KX_ERR_TIMER); // the code that hosts know this failure by
    }
    End(guard, KX_MONITOR_ENDED, answered ? KX_RESULT_OK : KX_RESULT_OTHER, &request);
    return KX_OK;
}

int CKXMonitor::OnKeepAliveRsp(CKXMonitorStopShoutReqMsg& answer)
{
    const Guard guard(m_listLock);
    if (!IsAuthentic(answer))
        return KX_ERR_AUTH;
    HeardFromPeer(m_heartbeat);
    return KX_OK;
}

int CKXMonitor::OnMonitorShoutStartRsp(CKXMonitorStartShoutReqMsg&)
{
    return WrongState(__func__);
}

int CKXMonitor::OnMonitorShoutStopRsp(CKXMonitorStopShoutReqMsg&)
{
    return WrongState(__func__);
}

int CKXMonitor::OnMonitorShoutStopReq(CKXMonitorStopShoutReqMsg& request)
{
    return IsAuthentic(request) ? WrongState(__func__) : Refuse(__func__, " invalid auth.", KX_ERR_AUTH);
}

void CKXMonitor::OnTimerEvent(const TimerKey& fired)
{
    Guard guard(m_listLock);
    if (!IsRegistered())
        Reset();
    else if (m_tidMonitorStart.Claim(fired))
        End(guard, KX_MONITOR_ENDED, Refuse(__func__, " MonitorStartReq timeout .", KX_RESULT_TIMEOUT));
    else if (m_tidMonitorStop.Claim(fired))
        End(guard, KX_MONITOR_STOP_ANSWER,
            Refuse(__func__, " m_tidMonitorStop timeout .", KX_RESULT_TIMEOUT));
    else if (m_heartbeat.timer.Claim(fired))
        OnHeartbeatTick(guard);
}

void CKXMonitor::OnHeartbeatTick(Guard& guard)
{
    if (m_heartbeat.Tick()) {
        KeepAliveReq();
        ArmHeartbeat(guard, "OnTimerEvent");
        return;
    }
    KX_LOG(Info) << "monitor seesion timeout,MonitorId=" << m_id << ".";
    End(guard, KX_MONITOR_ENDED, KX_RESULT_HEARTBEAT_LOST);
}

void CKXMonitor::ArmHeartbeat(Guard& guard, const char* method)
{
    if (Arm(m_heartbeat.timer))
        return;
    KX_LOG(Error) << "CKXMonitor::" << method << "() settimer failed.";
    RecordError(KX_ERR_TIMER);
    End(guard, KX_MONITOR_ENDED, KX_RESULT_OTHER);
}

int CKXMonitor::KeepAliveReq()
{
    if (Send(Compose<CKXMonitorStopShoutReqMsg>(LocalToPeer(msg::kMonitorKeepAlive), 0)))
        return KX_OK;
    KX_LOG(Error) << "CKXMonitor::KeepAliveReq() sendto failed.";
    return RecordError(KX_ERR_SOCKET);
}

void CKXMonitor::End(Guard& guard, KXMonitorCode code, int result, const CKXCallMsgBase* cause)
{
    KXHostEvent event = Report(KX_EVENT_MONITOR, code, result, cause);
    m_pConnUser->RemoveMonitor(*this);
    guard.UnLock();
    Stack().NotifyHost(m_pConnUser->Id(), m_id, event);
}

} // namespace kx
