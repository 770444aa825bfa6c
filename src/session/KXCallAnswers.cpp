// The peer's answers to the call's own requests. One that is rejected changes nothing: a better one or the
// time-out settles the matter.
#include "session/KXCall.h"

#include "runtime/KXResult.h"

#include <string>

namespace kx {
namespace {

constexpr uint16_t kLowestRefusal = 300;

} // namespace

int CKXCall::OnCallRsp(const CKXCallMsgBase& answer)
{
    if (const int rejected = Admit(__func__, answer, IsBeforeTalk(), kLowWordOnly, m_uInviteCseq))
        return rejected;
    m_sessionId = answer.header.sessionId;

    const uint16_t status = answer.header.status;
    if (status == KX_STATUS_OK)
        return OnAccepted(dynamic_cast<const CKXCallReqMsg&>(answer));
    if (status == KX_STATUS_RINGING) {
        OnRingBack(dynamic_cast<const CKXCallRspRingMsg&>(answer));
    } else if (status >= kLowestRefusal) {
        Note(LogLevel::Info, __func__, "call refused,RspCode:" + std::to_string(status) + ".");
        End(KX_CALL_ENDED, ResultCodeToError(status), &answer);
    }
    return KX_OK;
}

void CKXCall::OnRingBack(const CKXCallRspRingMsg& ring)
{
    Note(LogLevel::Info, "OnCallRsp", "ring back.");
    m_iCallStatus = KX_CALL_STATUS_RING_BACK;
    Close(call::kInvitation);
    m_media = ring.body.media;

    KXHostEvent event = Event(KX_CALL_RINGING, KX_RESULT_OK, &ring);
    event.data.call = ring.body;
    if (Raise(event))
        StartHeartbeat("OnCallRsp", "session heartbeat open.");
}

int CKXCall::OnAccepted(const CKXCallReqMsg& answer)
{
    constexpr const char* kMethod = "OnCallRsp";
    if (CallCanceling()) {
        Note(LogLevel::Error, kMethod, "invalid call status.");
        return KX_ERR_WRONG_STATE;
    }
    Note(LogLevel::Info, kMethod, "accept call.");
    KXHostEvent event = Event(KX_CALL_ACCEPTED, KX_RESULT_OK, &answer);
    event.data.call.media = answer.body;

    // A host that has just cancelled must not end up talking: its cancel could never be answered then.
    const std::optional<int> reply = Raise(event);
    if (reply && (reply != KX_RESULT_OK || CallCanceling() || CallAck() != KX_OK))
        Note(LogLevel::Error, kMethod, "send ack failed.");
    return KX_OK;
}

int CKXCall::OnAnswer(const call::Request& request, const char* method, const CKXCallMsgBase& answer,
                      bool stateAllows, Checks checks)
{
    Note(LogLevel::Info, method, "recv msg.");
    Waiting& waiting = m_waiting[request.slot];
    if (const int rejected = Admit(method, answer, stateAllows, checks, waiting.cseq))
        return rejected;
    waiting.timer.Cancel();
    waiting.isOpen = request.type == msg::kBye; // a call is hung up only once

    if (answer.IsOk()) {
        Note(LogLevel::Info, method, request.granted);
        m_iCallStatus = request.statusWhenGranted.value_or(m_iCallStatus);
    } else {
        Note(request.refusedLevel, method, request.refused);
    }
    Conclude(request, ResultCodeToError(answer.header.status), &answer);
    return KX_OK;
}

int CKXCall::OnCallCancelRsp(const CKXCallMsgBase& answer)
{
    return OnAnswer(call::kCancel, __func__, answer, IsBeforeTalk() && CallCanceling(),
                    kLowWordOnly | kLogsStatus);
}

int CKXCall::OnCallPreviewRsp(const CKXCallMsgBase& answer)
{
    return OnAnswer(call::kPreview, __func__, answer, IsBeforeTalk() && CallPreviewing(), kUsualChecks);
}

int CKXCall::OnCallLeaveMsgRsp(const CKXCallMsgBase& answer)
{
    return OnAnswer(call::kLeaveMsg, __func__, answer, IsBeforeTalk() && CallLeavingMsg(), kLogsStatus);
}

int CKXCall::OnCallByeRsp(const CKXCallMsgBase& answer)
{
    return OnAnswer(call::kBye, __func__, answer, IsTaken() && CallByeing(), kLogsStatus);
}

} // namespace kx
