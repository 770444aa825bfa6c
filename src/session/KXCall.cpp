// The call's state, its timers and heartbeat, and the steps that its handlers share.
#include "session/KXCall.h"

#include "conn/KXConnUser.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {
namespace {

std::atomic<uint32_t> g_lastCallId{0};

} // namespace

CKXCall::CKXCall(std::shared_ptr<CKXConnUser> connection, Mutex& listLock)
    : Session(std::move(connection), listLock)
{
    KX_LOG(Info) << "create new call object.";
}

CKXCall::~CKXCall()
{
    KX_LOG(Info) << "~CKXCall()::release CKXCall object OK.";
}

void CKXCall::Begin(Side side, uint32_t inviteCseq)
{
    m_id = ++g_lastCallId;
    m_iSide = side;
    m_iCallStatus = KX_CALL_STATUS_INVITING;
    m_uInviteCseq = inviteCseq;
}

void CKXCall::Reset()
{
    for (const call::Wait& wait : call::kWaits)
        Close(wait);
    m_heartbeat.timer.Cancel();
    m_iCallStatus = KX_CALL_STATUS_IDLE;
    m_iSide = Side::Unknown;
}

void CKXCall::Close(const call::Wait& wait)
{
    m_waiting[wait.slot].timer.Cancel();
    m_waiting[wait.slot].isOpen = false;
}

bool CKXCall::IsBeforeTalk() const
{
    return m_iCallStatus != KX_CALL_STATUS_IDLE && m_iCallStatus != KX_CALL_STATUS_TALKING;
}

bool CKXCall::Matches(const CKXCallMsgBase& msg) const
{
    // The caller learns the high word from the first answer, and may send without it until then.
    const SessionId id = msg.header.sessionId;
    const bool highWordFits = id.high == m_sessionId.high || m_sessionId.high == 0 || m_iSide == Side::Callee;
    return id.low == m_sessionId.low && highWordFits &&
           TextOf(msg.from.deviceId) == TextOf(m_from.deviceId) &&
           TextOf(msg.to.deviceId) == TextOf(m_to.deviceId);
}

void CKXCall::OnTimerEvent(const TimerKey& fired)
{
    const Guard guard(m_listLock);
    if (!IsRegistered())
        Reset();
    for (const call::Wait& wait : call::kWaits)
        if (m_waiting[wait.slot].timer.Claim(fired))
            return OnTimeout(wait);
    if (m_heartbeat.timer.Claim(fired))
        OnHeartbeatTick();
}

void CKXCall::OnTimeout(const call::Wait& wait)
{
    KX_LOG(Info) << "CKXCall::OnTimerEvent : call " << wait.name << " timeout. from " << *this << ".";
    Close(wait);
    Conclude(wait, KX_RESULT_TIMEOUT, nullptr);
}

void CKXCall::Conclude(const call::Wait& wait, int result, const CKXCallMsgBase* answer)
{
    if (wait.endsCall)
        End(wait.event, result, answer);
    else
        Raise(wait.event, result, answer);
}

/// Here and at each tick, a timer that cannot be armed ends the heartbeat but not the call.
void CKXCall::StartHeartbeat(const char* method, const char* announcement)
{
    if (Stack().SessionHeartbeat() == 0)
        return;
    Note(LogLevel::Info, method, announcement);
    if (Arm(m_heartbeat.timer))
        return;
    Note(LogLevel::Error, method, "settimer failed.");
    RecordError(KX_ERR_TIMER);
}

void CKXCall::OnHeartbeatTick()
{
    if (!m_heartbeat.Tick()) {
        KX_LOG(Info) << "CKXCall::OnTimerEvent : call seesion timeout. from " << *this << ".";
        End(KX_CALL_ENDED, KX_RESULT_HEARTBEAT_LOST);
        return;
    }
    if (m_iSide == Side::Caller)
        KeepAliveReq();
    if (Arm(m_heartbeat.timer))
        return;
    KX_LOG(Error) << "CKXCall::OnTimerEvent : settimer failed. from " << *this << ".";
    RecordError(KX_ERR_TIMER);
}

int CKXCall::KeepAliveReq()
{
    return SendHeartbeat(__func__, msg::kCallKeepAlive, 0, KX_STATUS_NONE);
}

int CKXCall::OnKeepAliveReq(const CKXCallMsgBase& request)
{
    if (!IsAuthentic(request))
        return KX_ERR_AUTH;
    const int result =
        SendHeartbeat(__func__, msg::kCallKeepAlive.Answer(), request.header.cseq, KX_STATUS_OK);
    if (result == KX_OK)
        HeardFromPeer(m_heartbeat);
    return result;
}

int CKXCall::OnKeepAliveRsp(const CKXCallMsgBase& answer)
{
    if (!IsAuthentic(answer))
        return KX_ERR_AUTH;
    HeardFromPeer(m_heartbeat);
    return KX_OK;
}

int CKXCall::SendHeartbeat(const char* method, MsgType type, uint32_t cseq, uint16_t status)
{
    if (Send(Compose<CKXCallAckMsg>(LocalToPeer(type), cseq, status)))
        return KX_OK;
    Note(LogLevel::Error, method, "sendto failed.");
    return RecordError(KX_ERR_SOCKET);
}

int CKXCall::Admit(const char* method, const CKXMsg& msg, bool stateAllows, Checks checks,
                   std::optional<uint32_t> cseq) const
{
    const auto reject = [&](const char* why, int code) {
        Note(LogLevel::Error, method, why);
        return code;
    };

    if (!IsAuthentic(msg))
        return reject("invalid auth.", KX_ERR_AUTH);
    if (!stateAllows) {
        Note(LogLevel::Error, method, "invalid call status.");
        if (checks & kLogsStatus)
            NoteStatus();
        return KX_ERR_WRONG_STATE;
    }
    // The low word is what the call was found by.
    if (!(checks & kLowWordOnly) && msg.header.sessionId != m_sessionId)
        return reject("invalid session id.", KX_ERR_FAILED);
    if (cseq && msg.header.cseq != *cseq)
        return reject("invalid trans id.", KX_ERR_FAILED);
    return KX_OK;
}

KXHostEvent CKXCall::Event(KXCallCode code, int result, const CKXCallMsgBase* cause) const
{
    return Report(KX_EVENT_CALL, code, result, cause);
}

std::optional<int> CKXCall::Raise(KXHostEvent& event)
{
    const std::optional<int> reply = m_pConnUser->Raise(m_id, event, m_registration.epoch);
    return m_iSide != Side::Unknown ? reply : std::nullopt;
}

std::optional<int> CKXCall::Raise(KXCallCode code, int result, const CKXCallMsgBase* cause)
{
    KXHostEvent event = Event(code, result, cause);
    return Raise(event);
}

void CKXCall::End(KXCallCode code, int result, const CKXCallMsgBase* cause)
{
    Raise(code, result, cause);
    Stack().ReleaseCall(*this);
}

void CKXCall::Note(LogLevel level, const char* method, std::string_view what) const
{
    KX_LOG_AT(level) << "CKXCall::" << method << "() : " << what << " from " << *this << ".";
}

void CKXCall::NoteStatus() const
{
    KX_LOG(Info) << "=>CallStatus:" << m_iCallStatus << ".";
}

CKXLogRecorder& operator<<(CKXLogRecorder& line, const CKXCall& call)
{
    return line << call.m_from.deviceId << " to " << call.m_to.deviceId << " call sessionId "
                << call.m_sessionId << " call id " << call.m_id;
}

} // namespace kx
