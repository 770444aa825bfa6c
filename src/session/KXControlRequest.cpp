#include "session/KXControlRequest.h"

#include "conn/KXConnUser.h"
#include "msg/KXMsgType.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {

struct ControlKind {
    MsgType request;
    uint32_t category;
    // The rest is the wording of the log.
    const char* unregistered;
    const char* sender;
    const char* answerHandler;
    const char* idLabel;
    const char* timeoutHandler;
    const char* timeout;
    const char* timeoutIdLabel;
};

namespace {

constexpr ControlKind kUnlock{msg::kUnlock,
                              KX_EVENT_UNLOCK,
                              "CKXConnUser::UnlockReq() register status invalid.",
                              "CKXUnlock::UnlockReq",
                              "CKXUnlock::OnUnlockRsp",
                              " unlock id ",
                              "CKXUnlock::OnTimerEvent",
                              "unlock request timeout.",
                              " unlock id "};

constexpr ControlKind kEvent{msg::kEvent,
                             KX_EVENT_EVENT,
                             "CKXEvent::EventReq() register status invalid.",
                             "CKXEvent::EventReq",
                             "CKXEvent::OnEventRsp",
                             " envnt id ",
                             "CKXEvent::OnTimerEvent",
                             "event request timeout.",
                             " seq_id "};

} // namespace

ControlRequest::ControlRequest(const ControlKind& kind, std::shared_ptr<CKXConnUser> connection,
                               Mutex& listLock)
    : Session(std::move(connection), listLock), m_kind(kind)
{}

int ControlRequest::Start(CKXCallMsgBase& request)
{
    if (!IsRegistered()) {
        KX_LOG(Error) << m_kind.unregistered;
        return RecordError(KX_ERR_WRONG_STATE);
    }
    m_id = NextTransId();
    // Peers expect an indoor unit as the source, whatever the instance is.
    const TypeWord word{KX_DEVICE_QRW, m_registration.peer.deviceType, m_kind.request};
    request.SetHeader({word, {}, m_id, m_registration.auth});
    request.from = m_from;
    request.to = m_to;

    if (!Arm(m_tidTimer)) {
        Note(LogLevel::Error, m_kind.sender, "ssettimer failed.", m_kind.idLabel);
        return RecordError(KX_ERR_TIMER);
    }
    if (Send(request))
        return KX_OK;
    Note(LogLevel::Error, m_kind.sender, "send request error.", m_kind.idLabel);
    return KX_ERR_FAILED;
}

int ControlRequest::OnAnswer(const CKXCallMsgBase& answer)
{
    Guard guard(m_listLock);
    if (!m_tidTimer.IsArmed())
        return KX_OK; // dropped since it was found

    if (answer.header.status == KX_STATUS_TRYING) {
        Note(LogLevel::Info, m_kind.answerHandler, "keep trying.", m_kind.idLabel);
    } else if (answer.header.auth != m_pConnUser->State().auth) {
        Note(LogLevel::Error, m_kind.answerHandler, "invalid auth.", m_kind.idLabel);
        End(guard, KX_RESULT_STATUS_806, &answer);
    } else {
        End(guard, ResultCodeToError(answer.header.status), &answer);
    }
    return KX_OK;
}

void ControlRequest::OnTimeout(const TimerKey& fired)
{
    Guard guard(m_listLock);
    if (!m_tidTimer.Claim(fired))
        return;
    Note(LogLevel::Info, m_kind.timeoutHandler, m_kind.timeout, m_kind.timeoutIdLabel);
    End(guard, KX_RESULT_TIMEOUT, nullptr);
}

void ControlRequest::End(Guard& guard, int result, const CKXCallMsgBase* answer)
{
    KXHostEvent event = Report(m_kind.category, KX_CODE_ANSWER, result, answer);
    Remove();
    guard.UnLock();
    Stack().NotifyHost(m_pConnUser->Id(), m_id, event);
}

void ControlRequest::Note(LogLevel level, const char* method, std::string_view what,
                          const char* idLabel) const
{
    KX_LOG_AT(level) << method << "() : " << what << " from " << m_from.deviceId << " to " << m_to.deviceId
                     << idLabel << m_id << ".";
}

CKXUnlock::CKXUnlock(std::shared_ptr<CKXConnUser> connection, Mutex& listLock)
    : ControlRequest(kUnlock, std::move(connection), listLock)
{}

CKXUnlock::~CKXUnlock()
{
    KX_LOG(Info) << "~CKXUnlock():release CKXUnlock object OK.";
}

int CKXUnlock::UnlockReq(const PartyInfo* target)
{
    Address(target);
    if (m_to.deviceType != KX_DEVICE_QDW) {
        KX_LOG(Error) << "CKXConnUser::UnlockReq() invalid ua type.";
        return RecordError(KX_ERR_WRONG_PEER_TYPE);
    }
    CKXUnlockReqMsg request;
    return Start(request);
}

void CKXUnlock::OnTimerEvent(const TimerKey& fired)
{
    KX_LOG(Error) << "CKXUnlock::OnTimerEvent() :timeout .";
    OnTimeout(fired);
}

void CKXUnlock::Remove()
{
    m_pConnUser->RemoveUnlock(*this);
}

CKXEvent::CKXEvent(std::shared_ptr<CKXConnUser> connection, Mutex& listLock)
    : ControlRequest(kEvent, std::move(connection), listLock)
{}

CKXEvent::~CKXEvent()
{
    KX_LOG(Info) << "~CKXEvent():release CKXEvent object OK.";
}

int CKXEvent::EventReq(const EventReqInfo& event, const PartyInfo* target)
{
    Address(target);
    CKXEventReqMsg request;
    request.body = event;
    return Start(request);
}

int CKXEvent::OnEventRsp(CKXEventRspMsg& answer)
{
    if (answer.header.status != KX_STATUS_TRYING)
        KX_LOG(Info) << "CKXEvent::OnEventRsp().";
    return OnAnswer(answer);
}

void CKXEvent::OnTimerEvent(const TimerKey& fired)
{
    {
        const Guard guard(m_listLock);
        KX_LOG(Info) << "####CKXEvent::OnTimerEvent :timeout .id:" << fired.id
                     << ",m_tidTimer:" << m_tidTimer.Id();
    }
    OnTimeout(fired);
}

void CKXEvent::Remove()
{
    m_pConnUser->RemoveEvent(*this);
}

int CKXEvent::OnEventReq_s(CKXConnUser& connection, CKXEventReqMsg& request)
{
    const MsgHeader& header = request.header;
    const auto fail = [&](const char* why, int code) {
        KX_LOG(Error) << "CKXEvent::OnEventReq_s() : " << why << " from " << request.from.deviceId << " to "
                      << request.to.deviceId << kEvent.idLabel << header.cseq << ".";
        return code;
    };

    const ConnState state = connection.State();
    if (header.auth != state.auth)
        return fail("invalid auth.", KX_ERR_AUTH);
    // Until the peer has granted an auth value it is 0, which anyone can send.
    if (!state.IsRegistered())
        return fail("invalid status.", KX_ERR_WRONG_STATE);

    std::optional<int> reply = KX_RESULT_REFUSED;
    if (request.IsBroken()) {
        fail("invalid body.", KX_ERR_FAILED);
    } else {
        KXHostEvent event = MakeEvent(KX_EVENT_EVENT, KX_CODE_REQUEST);
        event.data.event = &request.body;
        ShowParties(event, request);
        reply = connection.Raise(0, event, state.epoch);
    }
    if (!reply)
        return KX_ERR_FAILED;

    const uint16_t status = reply == KX_RESULT_OK ? KX_STATUS_OK : KX_STATUS_REFUSED;
    const CKXEventRspMsg answer(
        {header.typeWord.Reply(msg::kEvent.Answer()), {}, header.cseq, state.auth, status}, request.from,
        request.to);
    return connection.PackAndSendMsg(answer) == KX_OK ? KX_OK : fail("send failed.", KX_ERR_FAILED);
}

} // namespace kx
