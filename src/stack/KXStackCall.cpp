// The instance's calls: the host's operations on them, and the ways out of the list.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"
#include "session/KXCall.h"

namespace kx {

int CKXStack::WithCall(const char* method, ForwardRules rules, uint32_t connectionId, uint32_t callId,
                       bool argumentsValid, FunctionRef<int(CKXCall&)> operation)
{
    const Guard guard(m_callList.Lock());
    return Forward(
        method, rules | kArgumentsFirst, connectionId, argumentsValid, [&](CKXConnUser& connection) -> int {
            const CallPtr call = m_callList.Find([&](const CKXCall& each) {
                return each.Id() == callId && each.RunsOn(connection) && each.IsRegistered();
            });
            if (call)
                return operation(*call);
            KX_LOG(Error) << "CKXStack::" << method << "() : not find call. callid=" << callId << ".";
            return KX_ERR_NO_CALL;
        });
}

int CKXStack::ControlCall(const char* method, ForwardRules rules, uint32_t connectionId, uint32_t callId,
                          bool argumentsValid, FunctionRef<int(CKXCall&)> operation, const char* success)
{
    return WithCall(method, rules, connectionId, callId, argumentsValid, [&](CKXCall& call) {
        const int result = operation(call);
        if (result == KX_OK)
            KX_LOG(Info) << "CKXStack::" << method << success << "connectid=" << connectionId
                         << "CallId=" << callId << ".";
        else
            KX_LOG(Error) << "CKXStack::" << method << "() failed. errno=" << result
                          << "connectid=" << connectionId << "CallId=" << callId << ".";
        return result;
    });
}

int CKXStack::Call(uint32_t connectionId, uint32_t* callId, const CallMedia* media, const PartyInfo* callee)
{
    const ForwardRules rules = kArgumentsFirst | kSaysNoConnection | kRecordsMissing |
                               (callId != nullptr ? kRecordsInvalid : kUsual);
    return Forward(__func__, rules, connectionId, callId && media, [&](CKXConnUser& connection) {
        const int result = m_callList.Begin(connection.shared_from_this(), [&](CKXCall& call) {
            return call.CallReq(*callId, *media, callee);
        });
        if (result == KX_ERR_NO_MEMORY)
            KX_LOG(Error) << "CKXStack::Call() : out of memory.";
        return result;
    });
}

int CKXStack::CallAccept(uint32_t connectionId, uint32_t callId, const CallMedia* media)
{
    return ControlCall(__func__, kRecordsMissing | kRecordsInvalid, connectionId, callId, media,
                       [&](CKXCall& call) { return call.CallAccept(*media); });
}

int CKXStack::CallRefuse(uint32_t connectionId, uint32_t callId)
{
    return ControlCall(__func__, kRecordsMissing, connectionId, callId, true,
                       [](CKXCall& call) { return call.CallRefuse(); });
}

int CKXStack::CallCancel(uint32_t connectionId, uint32_t callId, uint8_t delLeaveMsg)
{
    return ControlCall(__func__, kUsual, connectionId, callId, true,
                       [&](CKXCall& call) { return call.CallCancelReq(delLeaveMsg); });
}

int CKXStack::CallPreview(uint32_t connectionId, uint32_t callId, const VideoMedia* media)
{
    return ControlCall(__func__, kRecordsInvalid, connectionId, callId, media,
                       [](CKXCall& call) { return call.CallPreviewReq(); });
}

int CKXStack::CallLeaveMsg(uint32_t connectionId, uint32_t callId, const AudioMedia* media)
{
    return ControlCall(__func__, kUsual, connectionId, callId, media,
                       [](CKXCall& call) { return call.CallLeaveMsgReq(); });
}

int CKXStack::CallBye(uint32_t connectionId, uint32_t callId)
{
    const auto hangUp = [](CKXCall& call) { return call.CallByeReq(); };
    return ControlCall(__func__, kUsual, connectionId, callId, true, hangUp, " succ. IP=");
}

int CKXStack::GetCallStatus(uint32_t connectionId, uint32_t callId)
{
    return WithCall(__func__, kUsual, connectionId, callId, true,
                    [](CKXCall& call) { return call.Status(); });
}

int CKXStack::CallRelease(uint32_t connectionId, uint32_t callId)
{
    return WithCall(__func__, kUsual, connectionId, callId, true, [&](CKXCall& call) {
        KX_LOG(Info) << "CKXStack::CallRelease() : force release call. callid=" << callId << ".";
        DelCall(call);
        return KX_OK;
    });
}

void CKXStack::DelCall(const CKXCall& call)
{
    m_callList.Remove(call);
}

void CKXStack::ReleaseCall(const CKXCall& call)
{
    KX_LOG(Info) << "CKXStack::ReleaseCall() : begin. from " << call << ".";
    DelCall(call);
    KX_LOG(Info) << "CKXStack::ReleaseCall() : end.";
}

void CKXStack::InitCallStatus(const CKXConnUser& connection, uint64_t epoch)
{
    KX_LOG(Info) << "CKXStack::InitCallStatus.";
    m_callList.RemoveIf([&](const CKXCall& call) {
        if (!call.RunsOn(connection) || !call.BeganBefore(epoch))
            return false;
        KX_LOG(Info) << "CKXStack::InitCallStatus,delete call,callId:" << call.Id();
        return true;
    });
}

} // namespace kx
