// The peer's requests, from the invitation on. One that is rejected is not answered.
#include "session/KXCall.h"

#include "conn/KXConnUser.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

#include <utility>

namespace kx {
namespace {

uint16_t RefusalStatus(int hostResult)
{
    for (const uint16_t status : {KX_STATUS_803, KX_STATUS_804, KX_STATUS_807})
        if (ResultCodeToError(status) == hostResult)
            return status;
    return KX_STATUS_REFUSED;
}

} // namespace

int CKXCall::OnCallReq(const CKXCallReqMsg& invitation)
{
    // Until the peer has granted an auth value it is 0, which anyone can send.
    if (const int rejected = Admit(__func__, invitation, IsRegistered(), kLowWordOnly))
        return rejected;

    Begin(Side::Callee, invitation.header.cseq);
    m_sessionId = {NextSessionWord(), invitation.header.sessionId.low};
    m_from = invitation.from;
    m_to = invitation.to;
    const Endpoint local = m_pConnUser->LocalEndpoint();
    CopyText(m_to.deviceId, local.deviceId);
    CopyText(m_to.host, local.host);
    Note(LogLevel::Info, __func__, "recv msg.");

    KXHostEvent event = Event(KX_CALL_INCOMING, KX_RESULT_OK);
    event.data.call.media = invitation.body;
    m_behindRing.emplace();
    const std::optional<int> reply = Raise(event);
    if (reply == KX_RESULT_OK)
        Ring(event.data.call);
    else if (reply)
        RefuseInvitation(RefusalStatus(*reply));
    return KX_OK;
}

void CKXCall::Ring(const KXCallOffer& offer)
{
    constexpr const char* kMethod = "OnCallReq";
    const auto waiting = std::exchange(m_behindRing, std::nullopt);
    auto ring = Compose<CKXCallRspRingMsg>(ToFrom(msg::kInvite.Answer()), m_uInviteCseq, KX_STATUS_RINGING);
    ring.body = offer;
    if (!Send(ring)) {
        Note(LogLevel::Error, kMethod, "send ring failed.");
        End(KX_CALL_ENDED, KX_RESULT_OTHER);
        return;
    }
    StartHeartbeat(kMethod, "session heartbeat open..");
    NoteProcessed(kMethod, KX_STATUS_RINGING);

    // Each has its timer running, which tells the host if it does not get through.
    for (const std::unique_ptr<CKXMsg>& msg : *waiting)
        Send(*msg);
}

void CKXCall::RefuseInvitation(uint16_t status)
{
    if (Send(FinalAnswer(status, {})))
        Note(LogLevel::Info, "OnCallReq", "call refused.");
    else
        Note(LogLevel::Error, "OnCallReq", "send rsp failed.");
    Stack().ReleaseCall(*this);
}

int CKXCall::OnCallAck(const CKXCallMsgBase& ack)
{
    Note(LogLevel::Info, __func__, "recv msg.");
    if (const int rejected = Admit(__func__, ack, IsBeforeTalk(), kUsualChecks, m_uInviteCseq))
        return rejected;
    Close(call::kAcceptance);
    m_iCallStatus = KX_CALL_STATUS_TALKING;
    Raise(KX_CALL_ACKNOWLEDGED, KX_RESULT_OK, &ack);
    return KX_OK;
}

int CKXCall::OnCallCancelReq(const CKXCallCancelReqMsg& request)
{
    Note(LogLevel::Info, __func__, "recv cancel request.");
    if (const int rejected = Admit(__func__, request, IsBeforeTalk(), kLowWordOnly | kLogsStatus))
        return rejected;

    // The peer has left the call whether or not it hears our answer. So it is with a bye.
    Send(Compose<CKXCallAckMsg>(ToFrom(msg::kCancel.Answer()), request.header.cseq, KX_STATUS_OK));
    m_iCallStatus = KX_CALL_STATUS_RING_BACK; // what hosts expect to read during this event
    End(KX_CALL_CANCELLED, request.body.delLeaveMsg, &request);
    return KX_OK;
}

int CKXCall::OnCallByeReq(const CKXCallMsgBase& request)
{
    Note(LogLevel::Info, __func__, "recv msg.");
    if (const int rejected = Admit(__func__, request, IsTaken(), kLogsStatus))
        return rejected;

    if (!Send(Compose<CKXCallAckMsg>(OwnToPeer(msg::kBye.Answer()), request.header.cseq, KX_STATUS_OK)))
        Note(LogLevel::Error, __func__, "send failed.");
    m_iCallStatus = KX_CALL_STATUS_IDLE;
    End(KX_CALL_ENDED, KX_RESULT_OK, &request);
    return KX_OK;
}

/// Lets the host grant or refuse a request, and answers it.
template <class Answer>
int CKXCall::Consult(const char* method, KXCallCode code, const CKXCallMsgBase& request)
{
    const std::optional<int> reply = Raise(code, KX_RESULT_OK, &request);
    if (!reply)
        return KX_ERR_FAILED;
    const uint16_t status = reply == KX_RESULT_OK ? KX_STATUS_OK : KX_STATUS_REFUSED;
    if (!Send(Compose<Answer>(OwnToPeer(request.Type().Answer()), request.header.cseq, status))) {
        Note(LogLevel::Error, method, "send failed.");
        return KX_ERR_FAILED;
    }
    NoteProcessed(method, status);
    return KX_OK;
}

int CKXCall::OnCallPreviewReq(const CKXCallMsgBase& request)
{
    Note(LogLevel::Info, __func__, "recv msg.");
    if (const int rejected = Admit(__func__, request, IsBeforeTalk(), kLowWordOnly))
        return rejected;
    m_sessionId = request.header.sessionId;

    const int result = Consult<CKXCallPreviewReqMsg>(__func__, KX_CALL_PREVIEW_REQUEST, request);
    if (result == KX_OK && m_iCallStatus == KX_CALL_STATUS_INVITING)
        m_iCallStatus = KX_CALL_STATUS_RING_BACK;
    return result;
}

int CKXCall::OnCallLeaveMsgReq(const CKXCallMsgBase& request)
{
    Note(LogLevel::Info, __func__, "recv msg.");
    if (const int rejected = Admit(__func__, request, IsBeforeTalk(), kUsualChecks))
        return rejected;
    return Consult<CKXCallLeaveMsgReqMsg>(__func__, KX_CALL_LEAVE_MSG_REQUEST, request);
}

void CKXCall::NoteProcessed(const char* method, uint16_t status) const
{
    KX_LOG(Info) << "CKXCall::" << method << "() : process ok. from " << *this << " rsp " << status << ".";
}

} // namespace kx
