// Which handler gets which message, and which family a request kind stands for.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"
#include "session/KXControlRequest.h"
#include "session/KXMonitor.h"

#include <functional>

namespace kx {
namespace {

using Conn = CKXConnUser;
using Delivery = void (*)(Conn&, const DataBlock&);

template <class Recipient, class Msg> Msg MessageOf(int (Recipient::*)(Msg&));
template <class Msg> Msg MessageOf(int (*)(Conn&, Msg&));

/// The session that `msg` is for, if the handler is a session's; otherwise the connection.
template <class Msg, class Handler> auto RecipientOf(Conn& connection, const Msg& msg, Handler)
{
    if constexpr (std::is_invocable_v<Handler, CKXUnlock&, Msg&>)
        return connection.FindUnlock(msg.header.cseq);
    else if constexpr (std::is_invocable_v<Handler, CKXEvent&, Msg&>)
        return connection.FindEvent(msg.header.cseq);
    else if constexpr (std::is_invocable_v<Handler, CKXMonitor&, Msg&>)
        return connection.FindMonitorByMsg(msg.header.sessionId);
    else
        return &connection;
}

/// For the requests that only a door unit serves.
template <class Msg> int Ignore(Conn&, Msg&)
{
    return KX_OK;
}

/// Decodes the class of message that `Handler` takes. The handler runs whatever came of that, since
/// the header alone is often all that it needs.
template <auto Handler> void Deliver(Conn& connection, const DataBlock& first)
{
    decltype(MessageOf(Handler)) msg;
    msg.Decode(first);
    if (const auto recipient = RecipientOf(connection, msg, Handler))
        std::invoke(Handler, *recipient, msg);
}

template <auto Handler> constexpr Delivery kDelivery = Deliver<Handler>;
template <> constexpr Delivery kDelivery<nullptr> = nullptr;

struct Route {
    MsgType request;
    Delivery onRequest; ///< null where we do not take that direction
    Delivery onAnswer;
    const Family* family;
};

template <auto OnRequest, auto OnAnswer> constexpr Route To(MsgType request)
{
    return {request, kDelivery<OnRequest>, kDelivery<OnAnswer>, nullptr};
}

template <auto OnRequest, auto OnAnswer> constexpr Route To(const Family& family)
{
    return {family.request, kDelivery<OnRequest>, kDelivery<OnAnswer>, &family};
}

constexpr Route kRoutes[] = {
    To<nullptr, &Conn::OnRegisterRsp>(msg::kRegister),
    To<nullptr, &Conn::OnKeepAliveRsp>(msg::kKeepAlive),
    To<&Conn::OnUnRegisterReq, &Conn::OnUnRegisterRsp>(family::kUnRegister),

    // Sessions
    To<nullptr, &CKXUnlock::OnUnlockRsp>(msg::kUnlock),
    To<&CKXEvent::OnEventReq_s, &CKXEvent::OnEventRsp>(msg::kEvent),
    To<&Ignore<CKXMonitorStartReqMsg>, &CKXMonitor::OnMonitorStartRsp>(msg::kMonitorStart),
    To<&CKXMonitor::OnMonitorStopReq, &CKXMonitor::OnMonitorStopRsp>(msg::kMonitorStop),
    To<&Ignore<CKXMonitorStartShoutReqMsg>, &CKXMonitor::OnMonitorShoutStartRsp>(msg::kShoutStart),
    To<&CKXMonitor::OnMonitorShoutStopReq, &CKXMonitor::OnMonitorShoutStopRsp>(msg::kShoutStop),
    To<&Ignore<CKXMonitorStopShoutReqMsg>, &CKXMonitor::OnKeepAliveRsp>(msg::kMonitorKeepAlive),

    // Service requests
    To<&Conn::OnAlarmReq, &Conn::OnAlarmRsp>(family::kAlarm),
    To<&Conn::OnStartAlarmReportReq, &Conn::OnStartAlarmReportRsp>(family::kStartAlarmReport),
    To<&Conn::OnStopAlarmReportReq, &Conn::OnStopAlarmReportRsp>(family::kStopAlarmReport),
    To<&Conn::OnNotifyQNWAlarmReq, &Conn::OnNotifyQNWAlarmRsp>(family::kConsoleAlarm),
    To<nullptr, &Conn::OnSetPwdRsp>(family::kPasswordSet),
    To<&Conn::OnResetPwd, nullptr>(family::kPasswordReset),
    To<&Conn::OnChangeUserPassword, &Conn::OnChangeUserPasswordRsp>(family::kPasswordChange),
    To<&Conn::OnNotifyQNWReq, &Conn::OnNotifyQNWRsp>(family::kConsoleNotify),
    To<&Conn::OnExtensionQueryReq, &Conn::OnExtensionQueryRsp>(family::kExtension),
    To<&Conn::OnQueryQdwAreaInfoReq, &Conn::OnOnQueryQdwAreaInfoRsp>(family::kArea),
    To<&Conn::OnGrantConfigReq, &Conn::OnGrantConfigRsp>(family::kGrantConfig),
    To<&Conn::OnGetWebServiceUrlReq, &Conn::OnGetWebServiceUrlRsp>(family::kWebService),
    To<&Conn::OnStateNotifyQMWReq, &Conn::OnStateNotifyQMWRsp>(family::kServerState),
    To<&Conn::OnGetDeviceInfoReq, &Conn::OnGetDeviceInfoRsp>(family::kDeviceInfo),
    To<&Conn::OnGetAuthMonitorDevListReq, &Conn::OnGetAuthMonitorDevListRsp>(family::kMonitorList),
    To<&Conn::OnGetDevConfigReq, &Conn::OnGetDevConfigRsp>(family::kDeviceConfig),
    To<&Conn::OnInfoPublish, nullptr>(msg::kInfoPublish),
    To<&Conn::OnInfoConfirm, nullptr>(msg::kInfoConfirm),

    // Smart home, weather and arming
    To<&Conn::SH_OnDeviceControlReq, &Conn::SH_OnDeviceControlRsp>(family::kDeviceControl),
    To<&Conn::SH_OnDeviceStateNotifyReq, &Conn::SH_OnDeviceStateNotifyRsp>(family::kDeviceStateNotify),
    To<&Conn::SH_OnSceneControlReq, &Conn::SH_OnSceneControlRsp>(family::kSceneControl),
    To<&Conn::SH_OnSceneControlDeviceFailReq, &Conn::SH_OnSceneControlDeviceFailRsp>(
        family::kSceneControlDeviceFail),
    To<&Conn::SH_OnSceneControlEndReq, &Conn::SH_OnSceneControlEndRsp>(family::kSceneControlEnd),
    To<&Conn::SH_OnSceneChangeNotifyReq, &Conn::SH_OnSceneChangeNotifyRsp>(family::kSceneChangeNotify),
    To<&Conn::SH_OnScene2ArmStateGetReq, &Conn::SH_OnScene2ArmStateGetRsp>(family::kScene2ArmStateGet),
    To<&Conn::SH_OnGetConfigVerReq, &Conn::SH_OnGetConfigVerRsp>(family::kGetConfigVer),
    To<&Conn::SH_OnDownloadConfigReq, &Conn::SH_OnDownloadConfigRsp>(family::kDownloadConfig),
    To<&Conn::SH_OnConfigUploadNotifyReq, &Conn::SH_OnConfigUploadNotifyRsp>(family::kConfigUploadNotify),
    To<&Conn::SH_OnConfigUploadStartReq, &Conn::SH_OnConfigUploadStartRsp>(family::kConfigUploadStart),
    To<&Conn::SH_OnConfigUploadEndReq, &Conn::SH_OnConfigUploadEndRsp>(family::kConfigUploadEnd),
    To<&Conn::SH_OnConfigChangeNotifyReq, &Conn::SH_OnConfigChangeNotifyRsp>(family::kConfigChangeNotify),
    To<&Conn::OnAmrDataReportReq, &Conn::OnAmrDataReportRsp>(family::kAmrDataReport),
    To<&Conn::OnIPCGrantReq, &Conn::OnIPCGrantRsp>(family::kIpcGrant),
    To<&Conn::OnWeatherGetReq, &Conn::OnWeatherGetRsp>(family::kWeatherGet),
    To<&Conn::OnWeatherPushReq, &Conn::OnWeatherPushRsp>(family::kWeatherPush),
    To<&Conn::OnInfoGetReq, &Conn::OnInfoGetRsp>(family::kInfoGet),
    To<&Conn::OnInfoPushReq, &Conn::OnInfoPushRsp>(family::kInfoPush),
    To<&Conn::OnAlarmIOQueryReq, &Conn::OnAlarmIOQueryRsp>(family::kAlarmIOQuery),
    To<&Conn::OnAlarmArmReq, &Conn::OnAlarmArmRsp>(family::kAlarmArm),
    To<&Conn::OnAlarmDisArmReq, &Conn::OnAlarmDisArmRsp>(family::kAlarmDisArm),
    To<&Conn::OnAlarmArmStatusNotifyReq, &Conn::OnAlarmArmStatusNotifyRsp>(family::kAlarmArmStatusNotify),
    To<&Conn::OnAlarmCancelNotifyReq, &Conn::OnAlarmCancelNotifyRsp>(family::kAlarmCancelNotify),
    To<&Conn::OnArmPwdQueryReq, &Conn::OnArmPwdQueryRsp>(family::kArmPwdQuery),
    To<&Conn::OnArmPwdChgNotifyReq, &Conn::OnArmPwdChgNotifyRsp>(family::kArmPwdChgNotify),
    To<&Conn::OnExtensionQuery2Req, &Conn::OnExtensionQuery2Rsp>(family::kExtensionQuery2),
};

Delivery FindDelivery(MsgType type)
{
    for (const Route& route : kRoutes) {
        if (route.onRequest != nullptr && type == route.request)
            return route.onRequest;
        if (route.onAnswer != nullptr && type == route.request.Answer())
            return route.onAnswer;
    }
    return nullptr;
}

} // namespace

int CKXConnUser::ProcessMsg(const DataBlock& first)
{
    const MsgType type = first.Header().typeWord.type;
    if (const Delivery deliver = FindDelivery(type)) {
        deliver(*this, first);
        return KX_OK;
    }
    KX_LOG(Error) << "CKXConnUser::ProcessMsg() : unknow msg type. cmd="
                  << static_cast<uint8_t>(type.category) << " type=" << type.command
                  << " deviceid=" << Peer();
    return KX_RESULT_OTHER;
}

const Family* CKXConnUser::FindFamily(uint32_t kind)
{
    for (const Route& route : kRoutes)
        if (route.family != nullptr && route.family->kind == kind)
            return route.family;
    for (const Family& reserved : family::kReservedKinds)
        if (reserved.kind == kind)
            return &reserved;
    return nullptr;
}

} // namespace kx
