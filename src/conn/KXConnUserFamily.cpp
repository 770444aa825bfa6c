// The sender, the request handler, the answer handler and the time-out of every request family.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {

int CKXConnUser::SendRequest(const Family& family, const char* method, CKXMsg& request, uint32_t& transId)
{
    const auto fail = [&](int code) {
        const Records needed = code == KX_ERR_SOCKET ? Records::All : Records::AllButSend;
        return family.records >= needed ? RecordError(code) : code;
    };

    const Guard guard(m_lock);
    if (!CheckRegistered(method, m_state))
        return fail(KX_ERR_WRONG_STATE);
    const uint32_t id = NextTransId();
    request.SetHeader(HeaderToPeer(family.request, id));
    if (family.destination != Family::kPeerType)
        request.header.typeWord.destination = family.destination;

    // All that can fail comes before the send, so that no error is returned for a request that went out.
    // The entry is made outside the table and moves in without allocating.
    const Guard pendingGuard(m_pendingLock);
    auto entry = m_pending.extract(m_pending.try_emplace(id, PendingRequest{family.kind, m_id, {}}).first);
    if (!Arm(entry.mapped().timer, m_owner->RequestTimeoutMs(), id)) {
        Note(LogLevel::Error, method, "settimer failed.");
        return fail(KX_ERR_TIMER);
    }
    if (PackAndSendMsg(request) != KX_OK) {
        Note(LogLevel::Error, method, "send data failed.");
        return fail(KX_ERR_SOCKET);
    }
    m_pending.insert(std::move(entry));
    transId = id;
    return KX_OK;
}

int CKXConnUser::ServeRequest(const Family& family, const char* method, const CKXMsg& request, CKXMsg& answer,
                              FunctionRef<void(Consultation&)> consult)
{
    const ConnState state = State();
    if (!CheckAuth(method, state, request))
        return KX_ERR_AUTH;
    if (!CheckRegistered(method, state))
        return KX_ERR_WRONG_STATE;

    answer.SetHeader(
        {request.header.typeWord.Reply(family.request.Answer()), {}, request.header.cseq, state.auth});
    const auto raise = [&](uint32_t id, KXHostEvent& event) { return Raise(id, event, state.epoch); };
    Consultation host(family, answer, raise);
    if (request.IsBroken())
        Note(LogLevel::Error, method, "invalid body.");
    else
        consult(host);
    if (host.IsOvertaken())
        return -1;

    if (PackAndSendMsg(answer) == KX_OK)
        return KX_OK;
    Note(LogLevel::Error, method, "send data failed.");
    return -1;
}

int CKXConnUser::CompleteRequest(const Family& family, const char* method, const CKXMsg& answer,
                                 uint16_t status, FunctionRef<void(Outcome&)> show)
{
    const ConnState state = State();
    if (!CheckRegistered(method, state))
        return KX_ERR_WRONG_STATE;
    if (!CheckAuth(method, state, answer) || !TakePending(family, method, answer.header.cseq))
        return -1;

    Outcome outcome(family.events.category, family.events.answer, family.resultOf(status));
    show(outcome);
    family.placeResult(outcome);
    m_owner->NotifyHost(m_id, answer.header.cseq, outcome.event);
    return KX_OK;
}

int CKXConnUser::Complete(const Family& family, const char* method, const CKXMsg& answer)
{
    return CompleteRequest(family, method, answer, answer.header.status, [](Outcome&) {});
}

void CKXConnUser::OnRequestTimer(const TimerKey& fired)
{
    const uint32_t transId = fired.flag;
    Guard pendingGuard(m_pendingLock);
    const auto entry = m_pending.find(transId);
    if (entry == m_pending.end() || !entry->second.timer.Claim(fired))
        return;
    const PendingRequest request = std::move(entry->second);
    m_pending.erase(entry);
    pendingGuard.UnLock();

    KX_LOG(Error) << "CKXConnUser::OnTimerEvent() : request command timeout. req transid=" << transId
                  << " type=" << request.kind << " deviceid=" << Peer();
    const Family* family = FindFamily(request.kind);
    if (family == nullptr)
        return;

    // An unregistration ends its own registration, answered or not, and is reported under that one's id.
    const bool isUnregistration = request.kind == family::kUnRegister.kind;
    if (isUnregistration) {
        const Transition step(*this);
        if (m_unregistering && m_id == request.connectionId)
            ReleaseRegister();
    }
    Outcome outcome(family->events.category, family->events.answer, KX_RESULT_TIMEOUT);
    family->placeResult(outcome);
    m_owner->NotifyHost(isUnregistration ? request.connectionId : Id(), transId, outcome.event);
}

bool CKXConnUser::CheckRegistered(const char* method, const ConnState& state) const
{
    if (!state.IsRegistered())
        Note(LogLevel::Error, method, "invalid status.");
    return state.IsRegistered();
}

bool CKXConnUser::CheckAuth(const char* method, const ConnState& state, const CKXMsg& msg) const
{
    if (msg.header.auth != state.auth)
        Note(LogLevel::Error, method, "invalid auth.");
    return msg.header.auth == state.auth;
}

/// An entry of another family stays: its own answer may still come. Gives the id of the registration
/// under which the request was sent.
std::optional<uint32_t> CKXConnUser::TakePending(const Family& family, const char* method, uint32_t transId)
{
    const Guard guard(m_pendingLock);
    const auto entry = m_pending.find(transId);
    if (entry == m_pending.end()) {
        Note(LogLevel::Error, method,
             family.wording.unknownTransId + (" rsp transid=" + std::to_string(transId)));
        return std::nullopt;
    }
    if (const uint32_t kind = entry->second.kind; kind != family.kind) {
        Note(LogLevel::Error, method, family.wording.wrongKind + (" type=" + std::to_string(kind)));
        return std::nullopt;
    }
    const uint32_t connectionId = entry->second.connectionId;
    m_pending.erase(entry);
    return connectionId;
}

} // namespace kx
