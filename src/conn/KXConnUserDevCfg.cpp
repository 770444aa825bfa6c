// The device configuration query, which is answered for this unit and relayed for any other. The relay
// keeps no state: an answer finds its way back by the device id of its "from".
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {
namespace {

constexpr const char* kOnRequest = "OnGetDevConfigReq";
constexpr const char* kOnAnswer = "OnGetDevConfigRsp";

/// These lines name the two ends of the query, which need not be those of the connection.
int Report(const char* method, const char* what, const CKXCallMsgBase& msg, int result = -1)
{
    KX_LOG(Error) << "CKXConnUser::" << method << "() : " << what << " from " << TextOf(msg.from.deviceId)
                  << " to " << TextOf(msg.to.deviceId) << " trans id " << msg.header.cseq;
    return result;
}

KXHostEvent QueryEvent(int32_t code, const CKXCallMsgBase& msg, DevCfgQuery& query)
{
    KXHostEvent event = MakeEvent(KX_EVENT_DEVICE_CONFIG, code);
    event.data.deviceConfig = &query;
    ShowParties(event, msg);
    return event;
}

bool IsThisUnit(const CKXStack& stack, const Endpoint& end)
{
    return TextOf(end.deviceId) == TextOf(stack.Identity().deviceId);
}

/// The connection that the host has named in `event`, or else the one to `end`.
CKXStack::ConnPtr NextHop(const CKXStack& stack, const KXHostEvent& event, const Endpoint& end)
{
    return event.value != 0 ? stack.FindConnUserById(static_cast<uint32_t>(event.value))
                            : stack.FindConnUserByDeviceId(TextOf(end.deviceId));
}

} // namespace

int CKXConnUser::Relay(CKXMsg& msg)
{
    const Guard guard(m_lock);
    if (!m_state.IsRegistered())
        return KX_ERR_WRONG_STATE;
    msg.header.auth = m_state.auth;
    return PackAndSendMsg(msg);
}

int CKXConnUser::OnGetDevConfigReq(CKXGetDevCfgReqMsg& request)
{
    if (request.body.queryType != KX_DEVCFG_QUERY_INFO)
        KX_LOG(Error) << "CKXConnUser::OnGetDevConfigReq() : query type != 1.";
    const ConnState state = State();
    if (request.header.auth != state.auth)
        return Report(kOnRequest, "invalid auth.", request, KX_ERR_AUTH);
    if (!CheckRegistered(kOnRequest, state))
        return KX_ERR_WRONG_STATE;

    CKXGetDevCfgRspMsg answer({request.header.typeWord.Reply(request.Type().Answer()),
                               {},
                               request.header.cseq,
                               state.auth,
                               family::kDeviceConfig.refusal},
                              request.from, request.to);
    if (request.IsBroken())
        Note(LogLevel::Error, kOnRequest, "invalid body.");
    else if (!SettleDevConfigReq(request, answer, state.epoch))
        return -1;
    return PackAndSendMsg(answer) == KX_OK ? KX_OK : Report(kOnRequest, "send failed.", request);
}

bool CKXConnUser::SettleDevConfigReq(CKXGetDevCfgReqMsg& request, CKXGetDevCfgRspMsg& answer, uint64_t epoch)
{
    const bool isForThisUnit = IsThisUnit(*m_owner, request.to);
    DevCfgInfo info{};
    DevCfgQuery query{static_cast<uint32_t>(request.body.queryType), KX_RESULT_OK, &info};
    KXHostEvent event = QueryEvent(KX_CODE_REQUEST, request, query);
    const std::optional<int> verdict = Raise(0, event, epoch);
    if (!verdict)
        return false;

    if (isForThisUnit) {
        if (verdict == KX_RESULT_OK) {
            answer.header.status = KX_STATUS_OK;
            answer.body = {request.body.queryType, info};
        }
        return true;
    }

    const CKXStack::ConnPtr target = NextHop(*m_owner, event, request.to);
    if (!target) {
        Report(kOnRequest, "peer not find.", request);
        answer.header.status = KX_STATUS_802;
        return true;
    }
    const int relayed = target->Relay(request);
    answer.header.status = relayed == KX_OK ? KX_STATUS_TRYING : KX_STATUS_803;
    return relayed == KX_OK || relayed == KX_ERR_WRONG_STATE;
}

int CKXConnUser::OnGetDevConfigRsp(CKXGetDevCfgRspMsg& answer)
{
    const ConnState state = State();
    if (answer.header.auth != state.auth)
        return Report(kOnAnswer, "invalid auth.", answer, KX_ERR_AUTH);
    // Without a registration the auth value is 0, which anyone can match and the relay would make good.
    if (!CheckRegistered(kOnAnswer, state))
        return KX_ERR_WRONG_STATE;

    if (!IsThisUnit(*m_owner, answer.from))
        return RelayDevConfigRsp(answer, state.epoch);
    if (answer.header.status == KX_STATUS_TRYING)
        return Report(kOnAnswer, "keep trying.", answer, KX_OK);
    return Complete(family::kDeviceConfig, kOnAnswer, answer);
}

int CKXConnUser::RelayDevConfigRsp(CKXGetDevCfgRspMsg& answer, uint64_t epoch)
{
    // It is encoded anew, so what could not be read would go on as an empty success.
    if (answer.IsOk() && answer.IsBroken())
        answer.header.status = family::kDeviceConfig.refusal;
    std::optional<DevCfgInfo>& info = answer.body.info;
    DevCfgQuery query{static_cast<uint32_t>(answer.body.queryType), ResultCodeToError(answer.header.status),
                      info ? &*info : nullptr};
    KXHostEvent event = QueryEvent(KX_CODE_ANSWER, answer, query);
    if (!Raise(0, event, epoch))
        return -1;

    const CKXStack::ConnPtr requester = NextHop(*m_owner, event, answer.from);
    if (!requester)
        return Report(kOnAnswer, "not find peer.", answer);
    const int relayed = requester->Relay(answer);
    if (relayed == KX_OK)
        return KX_OK;
    return Report(kOnAnswer, relayed == KX_ERR_WRONG_STATE ? "peer not registered." : "send failed.", answer);
}

} // namespace kx
