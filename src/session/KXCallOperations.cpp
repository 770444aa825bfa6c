// What the local side of a call sends of its own accord. The log files most of it under the connection's
// name.
#include "session/KXCall.h"

#include "conn/KXConnUser.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {

int CKXCall::Await(const call::Wait& wait, std::unique_ptr<CKXMsg> msg)
{
    Waiting waiting{{}, msg->header.cseq, true};
    if (!Arm(waiting.timer))
        return KX_ERR_TIMER;
    if (m_behindRing)
        m_behindRing->push_back(std::move(msg));
    else if (!Send(*msg))
        return KX_ERR_FAILED;
    m_waiting[wait.slot] = std::move(waiting);
    return KX_OK;
}

template <class Msg> std::unique_ptr<Msg> CKXCall::NewRequest(TypeWord word)
{
    return std::make_unique<Msg>(Compose<Msg>(word, m_pConnUser->NextCallCseq()));
}

int CKXCall::Ask(const call::Request& request, const char* method, std::unique_ptr<CKXMsg> msg)
{
    const int result = Await(request, std::move(msg));
    if (result == KX_OK) {
        KX_LOG(Info) << "CKXConnUser::" << method << "() : send request ok. from " << *this << ".";
        return KX_OK;
    }
    KX_LOG(Error) << "CKXConnUser::" << method << request.failurePrefix
                  << (result == KX_ERR_TIMER ? "settimer" : "send request") << " failed. from " << *this
                  << ".";
    return result == KX_ERR_TIMER ? RecordError(result) : result;
}

int CKXCall::RefuseOperation(const char* method) const
{
    KX_LOG(Error) << "CKXConnUser::" << method << "() : invalid call status. from " << *this << ".";
    NoteStatus();
    return RecordError(KX_ERR_WRONG_STATE);
}

CKXCallReqMsg CKXCall::FinalAnswer(uint16_t status, const CallMedia& media) const
{
    auto answer = Compose<CKXCallReqMsg>(ToFrom(msg::kInvite.Answer()), m_uInviteCseq, status);
    answer.body = media;
    return answer;
}

int CKXCall::CallReq(uint32_t& callId, const CallMedia& media, const PartyInfo* callee)
{
    if (!IsRegistered()) {
        KX_LOG(Error) << "CKXCall::CallReq() : invalid register status,unregistered.";
        return RecordError(KX_ERR_WRONG_STATE);
    }
    Address(callee);
    m_sessionId.low = NextSessionWord();
    auto invitation = NewRequest<CKXCallReqMsg>(FromTo(msg::kInvite));
    invitation->body = m_media = media;
    Begin(Side::Caller, invitation->header.cseq);

    Note(LogLevel::Info, __func__, "send request...");
    if (const int result = Await(call::kInvitation, std::move(invitation)); result != KX_OK) {
        KX_LOG(Error) << "CKXCall::CallReq() : " << (result == KX_ERR_TIMER ? "settimer" : "send request")
                      << " failed.";
        return result == KX_ERR_TIMER ? KX_ERR_TIMER : KX_ERR_SOCKET;
    }
    callId = m_id;
    return KX_OK;
}

int CKXCall::CallAccept(const CallMedia& media)
{
    if (!IsBeforeTalk() || CallCanceling()) {
        Note(LogLevel::Error, __func__, "invalid call status.");
        NoteStatus();
        return RecordError(KX_ERR_WRONG_STATE);
    }
    if (CallAccepting()) {
        Note(LogLevel::Error, __func__, "having been Accepting.");
        return RecordError(KX_ERR_WRONG_STATE);
    }

    const int result =
        Await(call::kAcceptance, std::make_unique<CKXCallReqMsg>(FinalAnswer(KX_STATUS_OK, media)));
    if (result == KX_OK) {
        m_media = media;
        Note(LogLevel::Info, __func__, "send request ok.");
    } else if (result == KX_ERR_TIMER) {
        KX_LOG(Error) << "CKXConnUser::CallAccept() : settimer failed. from " << *this << ".";
        RecordError(result);
    }
    return result;
}

int CKXCall::CallRefuse()
{
    if (!IsUndecided())
        return RefuseOperation(__func__);

    // Sent or not, the host is done with this call, and a ringing call has no timer that would end it.
    const bool sent = Send(FinalAnswer(KX_STATUS_REFUSED, m_media));
    KX_LOG_AT(sent ? LogLevel::Info : LogLevel::Error)
        << "CKXConnUser::CallRefuse() : send " << (sent ? "ok" : "failed") << ". from " << *this << ".";
    Stack().ReleaseCall(*this);
    return sent ? KX_OK : KX_ERR_FAILED;
}

int CKXCall::CallAck()
{
    if (!IsBeforeTalk())
        return RefuseOperation(__func__);
    if (!Send(Compose<CKXCallAckMsg>(FromTo(msg::kAck), m_uInviteCseq))) {
        KX_LOG(Error) << "CKXConnUser::CallAck() : send failed. from " << *this << ".";
        return KX_ERR_FAILED;
    }
    Close(call::kInvitation); // still open if the callee never rang
    m_iCallStatus = KX_CALL_STATUS_TALKING;
    KX_LOG(Info) << "CKXConnUser::CallAck() : send ok. from " << *this << ".";
    return KX_OK;
}

int CKXCall::CallCancelReq(uint32_t delLeaveMsg)
{
    KX_LOG(Info) << "call cancel: from " << m_from.deviceId << " to " << m_to.deviceId << " call sessionId "
                 << m_sessionId;
    if (!IsBeforeTalk() || CallAccepting()) {
        KX_LOG(Error) << "CKXConnUser::CallCancelReq() : invalid call status. from " << *this
                      << " m_iCallStatus:" << m_iCallStatus << ".";
        NoteStatus();
        return RecordError(KX_ERR_WRONG_STATE);
    }
    if (CallCanceling()) {
        KX_LOG(Error) << "CKXConnUser::CallCancelReq() : having been canceling. from " << *this << ".";
        return RecordError(KX_ERR_WRONG_STATE);
    }

    // A cancel is the caller's message, and is marked as such whichever side sends it.
    auto request = NewRequest<CKXCallCancelReqMsg>(FromTo(call::kCancel.type));
    request->body.delLeaveMsg = static_cast<int32_t>(delLeaveMsg);
    return Ask(call::kCancel, __func__, std::move(request));
}

template <class Msg> int CKXCall::AskBeforeTalk(const call::Request& request, const char* method)
{
    if (IsUndecided() && !IsOpen(request))
        return Ask(request, method, NewRequest<Msg>(OwnToPeer(request.type)));

    KX_LOG(Error) << "CKXConnUser::" << method << "() : invalid call status. from " << *this << ".";
    KX_LOG(Info) << "=>CallStatus:" << m_iCallStatus << ",CallPreviewing:" << int{CallPreviewing()}
                 << ",CallCanceling:" << int{CallCanceling()} << ",CallAccepting:" << int{CallAccepting()}
                 << ".";
    return RecordError(KX_ERR_WRONG_STATE);
}

int CKXCall::CallPreviewReq()
{
    return AskBeforeTalk<CKXCallPreviewReqMsg>(call::kPreview, __func__);
}

int CKXCall::CallLeaveMsgReq()
{
    return AskBeforeTalk<CKXCallLeaveMsgReqMsg>(call::kLeaveMsg, __func__);
}

int CKXCall::CallByeReq()
{
    if (!IsTaken() || CallByeing())
        return RefuseOperation(__func__);
    return Ask(call::kBye, __func__, NewRequest<CKXCallAckMsg>(OwnToPeer(call::kBye.type)));
}

} // namespace kx
