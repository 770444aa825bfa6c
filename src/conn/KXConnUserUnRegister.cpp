// The orderly end of a registration, from either side.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"
#include "stack/KXStack.h"

namespace kx {

int CKXConnUser::UnRegister()
{
    const Transition step(*this);
    CKXUnRegisterReqMsg request;
    uint32_t transId = 0;
    const int result = SendRequest(family::kUnRegister, __func__, request, transId);
    if (result == KX_ERR_WRONG_STATE)
        ReleaseRegister();
    if (result != KX_OK)
        return result;

    // We stay registered until the answer or the time-out.
    m_unregistering = true;
    const Guard guard(m_pendingLock);
    if (const auto pending = m_pending.find(transId); pending != m_pending.end())
        KX_LOG(Info) << "[KXStack]--> UnRegister::start a unRegister timer,m_tidUnRegister="
                     << pending->second.timer.Id();
    return KX_OK;
}

int CKXConnUser::OnUnRegisterRsp(CKXUnRegisterRspMsg& answer)
{
    const Family& family = family::kUnRegister;
    const ConnState state = State();
    if (!CheckRegistered(__func__, state))
        return KX_ERR_WRONG_STATE;
    // Door units and the server need not repeat the auth value in this answer.
    if (!state.peer.IsDoorUnitOrServer() && !CheckAuth(__func__, state, answer))
        return -1;
    uint32_t sentUnder = 0;
    bool endsThisRegistration = false;
    {
        // Not before UnRegister has finished.
        const Guard guard(m_lock);
        const std::optional<uint32_t> connectionId = TakePending(family, __func__, answer.header.cseq);
        if (!connectionId)
            return -1;
        // The host may have registered anew since; that registration is none of this answer's business.
        sentUnder = *connectionId;
        endsThisRegistration = m_unregistering && sentUnder == m_id;
    }

    Note(LogLevel::Info, __func__, answer.IsOk() ? "command ok." : "command refused.");
    Outcome outcome(family.events.category, family.events.answer, family.resultOf(answer.header.status));
    family.placeResult(outcome);
    if (!endsThisRegistration) {
        m_owner->NotifyHost(sentUnder, answer.header.cseq, outcome.event);
        return KX_OK;
    }
    if (Raise(answer.header.cseq, outcome.event, state.epoch) && answer.IsOk())
        EndUnregistration(state.epoch);
    KX_LOG(Info) << "[kxstack]:---->unrgiser ok register status.\n";
    return KX_OK;
}

int CKXConnUser::OnUnRegisterReq(CKXUnRegisterReqMsg& request)
{
    const char* const method = __func__;
    const ConnState state = State();
    if (!CheckRegistered(method, state))
        return KX_ERR_WRONG_STATE;

    CKXUnRegisterRspMsg answer;
    const int result = ServeRequest(family::kUnRegister, method, request, answer, [&](Consultation& host) {
        answer.SetHeader(HeaderToPeer(answer.Type(), request.header.cseq));
        const bool accepted = host.Accepts(request.header.cseq);
        if (host.IsOvertaken())
            Note(LogLevel::Error, method, "no callback.");
        else
            Note(LogLevel::Info, method, accepted ? "command accept." : "command refused.");
    });
    if (result == KX_OK && answer.IsOk()) {
        KX_LOG(Info) << "[KXStack]--> OnUnRegisterReq::receive unRegister request ok.";
        EndUnregistration(state.epoch);
    }
    return result;
}

/// Unless the host has begun another registration since `epoch`.
void CKXConnUser::EndUnregistration(uint64_t epoch)
{
    const Transition step(*this);
    if (m_state.epoch != epoch)
        return;
    GiveUp();
    m_unregistering = false;
}

} // namespace kx
