// Which class a received call message has, and which call and handler get it.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"
#include "session/KXCall.h"

namespace kx {
namespace {

using MsgPtr = std::unique_ptr<CKXCallMsgBase>;

struct CallRoute {
    MsgType type;
    const char* tag; ///< in the log
    MsgPtr (*make)();
    int (*deliver)(CKXCall&, const CKXCallMsgBase&);
};

template <class Msg> Msg MessageOf(int (CKXCall::*)(const Msg&));

template <class Msg, auto Handler> constexpr CallRoute To(MsgType type, const char* tag)
{
    return {type, tag, []() -> MsgPtr { return std::make_unique<Msg>(); },
            [](CKXCall& call, const CKXCallMsgBase& msg) {
                return (call.*Handler)(static_cast<const decltype(MessageOf(Handler))&>(msg));
            }};
}

constexpr CallRoute kCallRoutes[] = {
    To<CKXCallReqMsg, &CKXCall::OnCallReq>(msg::kInvite, "[INVITE]"),
    To<CKXCallReqMsg, &CKXCall::OnCallRsp>(msg::kInvite.Answer(), "[INVITE rsp]"),
    To<CKXCallAckMsg, &CKXCall::OnCallAck>(msg::kAck, "[ACK]"),
    To<CKXCallPreviewReqMsg, &CKXCall::OnCallPreviewReq>(msg::kPreview, "[PREVIEW req]"),
    To<CKXCallPreviewReqMsg, &CKXCall::OnCallPreviewRsp>(msg::kPreview.Answer(), "[PREVIEW rsp]"),
    To<CKXCallLeaveMsgReqMsg, &CKXCall::OnCallLeaveMsgReq>(msg::kLeaveMsg, "[LEAVEMSG req]"),
    To<CKXCallLeaveMsgReqMsg, &CKXCall::OnCallLeaveMsgRsp>(msg::kLeaveMsg.Answer(), "[LEAVEMSG rsp]"),
    To<CKXCallCancelReqMsg, &CKXCall::OnCallCancelReq>(msg::kCancel, "[CANCEL req]"),
    To<CKXCallAckMsg, &CKXCall::OnCallCancelRsp>(msg::kCancel.Answer(), "[CANCEL rsp]"),
    To<CKXCallAckMsg, &CKXCall::OnCallByeReq>(msg::kBye, "[BYE req]"),
    To<CKXCallAckMsg, &CKXCall::OnCallByeRsp>(msg::kBye.Answer(), "[BYE rsp]"),
    To<CKXCallAckMsg, &CKXCall::OnKeepAliveReq>(msg::kCallKeepAlive, "[session heartbeat req]"),
    To<CKXCallAckMsg, &CKXCall::OnKeepAliveRsp>(msg::kCallKeepAlive.Answer(), "[session heartbeat rsp]"),
};

const CallRoute* FindRoute(MsgType type)
{
    const auto route = std::find_if(std::begin(kCallRoutes), std::end(kCallRoutes),
                                    [&](const CallRoute& each) { return each.type == type; });
    return route != std::end(kCallRoutes) ? route : nullptr;
}

int Drop(const CallRoute& route, const CKXCallMsgBase& msg, const char* why, int code)
{
    KX_LOG(Error) << "CKXStack::ProcessCallMsg() : " << route.tag << " " << why << " from "
                  << msg.from.deviceId << " to " << msg.to.deviceId << " call sessionId "
                  << msg.header.sessionId << ".";
    return code;
}

} // namespace

MsgPtr CKXStack::DecodeMsgEx(const DataBlock& first)
{
    const WireHeader header = first.Header();
    const CallRoute* route = FindRoute(header.typeWord.type);
    if (route == nullptr) {
        KX_LOG(Error) << "CKXStack::DecodeMsgEx() : Unknown Call Msg.";
        return nullptr;
    }
    const bool isRing = route->type == msg::kInvite.Answer() && header.status == KX_STATUS_RINGING;
    MsgPtr msg = isRing ? std::make_unique<CKXCallRspRingMsg>() : route->make();
    if (msg->Decode(first) != 0)
        return nullptr;
    return msg;
}

int CKXStack::ProcessCallMsg(const CKXCallMsgBase& msg, const ConnPtr& connection)
{
    const CallRoute* route = FindRoute(msg.Type());
    if (route == nullptr)
        return KX_OK;
    const auto deliver = [&](CKXCall& call) { return route->deliver(call, msg); };

    // Every invitation makes a call of its own, a repeated one too.
    if (route->type == msg::kInvite) {
        const bool noMemory = m_callList.Begin(connection, deliver) == KX_ERR_NO_MEMORY;
        return noMemory ? Drop(*route, msg, "out of memory.", KX_ERR_NO_MEMORY) : KX_OK;
    }

    const Guard guard(m_callList.Lock());
    const CallPtr call = FindCall(*connection, msg);
    if (!call)
        return Drop(*route, msg, "not find call.", KX_ERR_FAILED);
    deliver(*call);
    return KX_OK;
}

CKXStack::CallPtr CKXStack::FindCall(const CKXConnUser& connection, const CKXCallMsgBase& msg) const
{
    return m_callList.Find([&](const CKXCall& call) {
        return call.RunsOn(connection) && call.Matches(msg) && call.IsRegistered();
    });
}

} // namespace kx
