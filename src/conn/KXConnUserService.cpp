// The service requests that take a single callback and no relay.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {
namespace {

/// For the families whose answers name neither end, although their header has room for both.
template <class Consult> auto Unaddressed(Consult consult)
{
    return [consult](Consultation& host, auto& request, CKXNotifyRspMsg& answer) {
        answer.from = answer.to = {};
        consult(host, request, answer);
    };
}

/// An item of information travels between the device ids that it names.
template <class Msg> Msg Addressed(const typename Msg::Record& item)
{
    Msg msg;
    msg.body = item;
    CopyText(msg.from.deviceId, item.sender);
    CopyText(msg.to.deviceId, item.receiver);
    return msg;
}

} // namespace

// Alarms

int CKXConnUser::AlarmReq(uint32_t& transId, const AlarmInfo& alarm)
{
    return Send<CKXAlarmReqMsg>(family::kAlarm, __func__, transId, alarm);
}

int CKXConnUser::OnAlarmReq(CKXAlarmReqMsg& request)
{
    return Serve<CKXAlarmRspMsg>(family::kAlarm, __func__, request, Asking(&KXEventData::alarm));
}

int CKXConnUser::OnAlarmRsp(CKXAlarmRspMsg& answer)
{
    return Complete(family::kAlarm, __func__, answer);
}

int CKXConnUser::OnStartAlarmReportReq(CKXStartAlarmReportReqMsg& request)
{
    const std::vector<uint8_t>& extra = request.body.extraData;
    const KXAlarmReportData data{extra.empty() ? nullptr : extra.data(), static_cast<uint32_t>(extra.size())};
    const auto consult = [&](Consultation& host, auto&, auto&) {
        host.event.data.alarmReport = &data;
        host.Ask();
    };
    return Serve<CKXNotifyRspMsg>(family::kStartAlarmReport, __func__, request, Unaddressed(consult));
}

int CKXConnUser::OnStartAlarmReportRsp(CKXNotifyRspMsg& answer)
{
    return Complete(family::kStartAlarmReport, __func__, answer);
}

int CKXConnUser::OnStopAlarmReportReq(CKXNotifyRspMsg& request)
{
    return Serve<CKXNotifyRspMsg>(family::kStopAlarmReport, __func__, request, Unaddressed(Asking()));
}

int CKXConnUser::OnStopAlarmReportRsp(CKXNotifyRspMsg& answer)
{
    return Complete(family::kStopAlarmReport, __func__, answer);
}

int CKXConnUser::OnNotifyQNWAlarmReq(CKXNotifyQNWAlarmReqMsg& request)
{
    return Serve<CKXNotifyRspMsg>(family::kConsoleAlarm, __func__, request,
                                  Unaddressed(Asking(&KXEventData::alarmNotify)));
}

int CKXConnUser::OnNotifyQNWAlarmRsp(CKXNotifyRspMsg& answer)
{
    return Complete(family::kConsoleAlarm, __func__, answer);
}

// Passwords

int CKXConnUser::ChangeUserPassword(uint32_t& transId, std::string_view oldDigest, std::string_view newDigest)
{
    PasswordSetInfo digests{};
    SetText(digests.oldPassword, oldDigest);
    SetText(digests.newPassword, newDigest);
    return Send<CKXPasswordSetReqMsg>(family::kPasswordChange, __func__, transId, digests);
}

int CKXConnUser::OnChangeUserPassword(CKXPasswordSetReqMsg& request)
{
    // This answer names the connection's two devices, whichever the request named.
    request.header.typeWord = {Peer().deviceType, m_owner->LocalDeviceType(), request.Type()};
    return Serve<CKXPasswordSetRspMsg>(family::kPasswordChange, __func__, request,
                                       Asking(&KXEventData::passwordChange));
}

int CKXConnUser::OnChangeUserPasswordRsp(CKXPasswordSetRspMsg& answer)
{
    return Complete(family::kPasswordChange, __func__, answer);
}

int CKXConnUser::OnResetPwd(CKXPasswordResetReqMsg& request)
{
    const auto consult = [&, method = __func__](Consultation& host, auto&, auto&) {
        host.event.data.resetText = request.body.resetText;
        ShowParties(host.event, request);
        if (!host.Accepts() && !host.IsOvertaken())
            Note(LogLevel::Info, method, "command refused.");
    };
    return Serve<CKXPasswordResetRspMsg>(family::kPasswordReset, __func__, request, consult);
}

int CKXConnUser::OnSetPwdRsp(CKXPasswordSetRspMsg& answer)
{
    return Complete(family::kPasswordSet, __func__, answer);
}

// Information, which is never answered

int CKXConnUser::SendOneWay(MsgType type, const char* method, CKXMsg&& msg)
{
    const Guard guard(m_lock);
    if (!CheckRegistered(method, m_state))
        return RecordError(KX_ERR_WRONG_STATE);
    msg.SetHeader(HeaderToPeer(type, 0));
    if (PackAndSendMsg(msg) == KX_OK)
        return KX_OK;
    Note(LogLevel::Error, method, "send data failed.");
    return KX_ERR_SOCKET;
}

int CKXConnUser::ShowOneWay(const char* method, const CKXCallMsgBase& msg, KXHostEvent& event)
{
    const ConnState state = State();
    if (!CheckRegistered(method, state))
        return KX_ERR_WRONG_STATE;
    if (!CheckAuth(method, state, msg))
        return -1;
    if (msg.IsBroken()) {
        Note(LogLevel::Error, method, "invalid body.");
        return -1;
    }
    ShowParties(event, msg);
    m_owner->NotifyHost(m_id, 0, event);
    return KX_OK;
}

int CKXConnUser::InfoPublish(const InfoPublishInfo& item)
{
    return SendOneWay(msg::kInfoPublish, __func__, Addressed<CKXInfoPublishReqMsg>(item));
}

int CKXConnUser::InfoConfirm(const InfoConfirmInfo& item)
{
    return SendOneWay(msg::kInfoConfirm, __func__, Addressed<CKXInfoConfirmReqMsg>(item));
}

int CKXConnUser::OnInfoPublish(CKXInfoPublishReqMsg& msg)
{
    KXHostEvent event = MakeEvent(KX_EVENT_INFO, KX_INFO_PUBLISH);
    event.data.infoPublish = &msg.body;
    return ShowOneWay(__func__, msg, event);
}

int CKXConnUser::OnInfoConfirm(CKXInfoConfirmReqMsg& msg)
{
    KXHostEvent event = MakeEvent(KX_EVENT_INFO, KX_INFO_CONFIRM);
    event.data.infoConfirm = &msg.body;
    return ShowOneWay(__func__, msg, event);
}

// Questions without content, whose answer the host fills in place

int CKXConnUser::QueryQdwAreaInfo(uint32_t& transId)
{
    return Send<CKXQdwAreaReqMsg>(family::kArea, __func__, transId, {});
}

int CKXConnUser::OnQueryQdwAreaInfoReq(CKXQdwAreaReqMsg& request)
{
    return Serve<CKXQdwAreaRspMsg>(family::kArea, __func__, request,
                                   [](Consultation& host, auto&, auto& answer) {
                                       host.event.data.area.info = &answer.body.area;
                                       host.Ask();
                                   });
}

int CKXConnUser::OnOnQueryQdwAreaInfoRsp(CKXQdwAreaRspMsg& answer)
{
    return Complete(family::kArea, __func__, answer, [&, method = __func__](Outcome& outcome, auto&) {
        Note(LogLevel::Info, method, outcome.result == KX_RESULT_OK ? "command ok." : "command refused.");
        outcome.event.data.area.info = &answer.body.area;
    });
}

int CKXConnUser::GetWebServiceUrl(uint32_t& transId)
{
    return Send<CKXKeepAliveReqMsg>(family::kWebService, __func__, transId, {});
}

int CKXConnUser::OnGetWebServiceUrlReq(CKXKeepAliveReqMsg& request)
{
    const auto consult = [](Consultation& host, auto&, auto& answer) {
        host.event.data.webService = &answer.body;
        host.Ask();
    };
    return Serve<CKXGetWebServiceUrlRspMsg>(family::kWebService, __func__, request, consult);
}

int CKXConnUser::OnGetWebServiceUrlRsp(CKXGetWebServiceUrlRspMsg& answer)
{
    return Complete(family::kWebService, __func__, answer,
                    [&](Outcome& outcome, auto&) { outcome.event.data.webService = &answer.body; });
}

int CKXConnUser::GetAuthMonitorDevList(uint32_t& transId)
{
    return Send<CKXGetAuthMonitorDevListReqMsg>(family::kMonitorList, __func__, transId, {});
}

int CKXConnUser::OnGetAuthMonitorDevListReq(CKXGetAuthMonitorDevListReqMsg& request)
{
    const auto consult = [](Consultation& host, auto&, auto& answer) {
        host.event.data.monitorList = &answer.body;
        if (!host.Accepts())
            answer.body.count = 0;
    };
    return Serve<CKXGetAuthMonitorDevListRspMsg>(family::kMonitorList, __func__, request, consult);
}

int CKXConnUser::OnGetAuthMonitorDevListRsp(CKXGetAuthMonitorDevListRspMsg& answer)
{
    return Complete(family::kMonitorList, __func__, answer, ShowingInBlock(&KXEventData::monitorListResult));
}

// Notices, which only peers send

int CKXConnUser::OnNotifyQNWReq(CKXNotifyReqMsg& request)
{
    return Serve<CKXNotifyRspMsg>(family::kConsoleNotify, __func__, request,
                                  [&](Consultation& host, auto&, auto&) {
                                      host.event.value = request.body.notifyState.value_or(0);
                                      host.event.data.notifiedParty = request.body.party;
                                      ShowParties(host.event, request);
                                      host.Ask();
                                  });
}

int CKXConnUser::OnNotifyQNWRsp(CKXNotifyRspMsg& answer)
{
    return Complete(family::kConsoleNotify, __func__, answer);
}

int CKXConnUser::OnGrantConfigReq(CKXGrantConfigReqMsg& request)
{
    const auto consult = [&](Consultation& host, auto&, auto&) {
        host.event.data.grantConfig.info = &request.body;
        ShowParties(host.event, request);
        host.Ask();
    };
    return Serve<CKXGrantConfigRspMsg>(family::kGrantConfig, __func__, request, consult);
}

int CKXConnUser::OnGrantConfigRsp(CKXGrantConfigRspMsg& answer)
{
    return Complete(family::kGrantConfig, __func__, answer);
}

int CKXConnUser::OnStateNotifyQMWReq(CKXStateNotifyQMWReqMsg& request)
{
    return Serve<CKXKeepAliveReqMsg>(family::kServerState, __func__, request,
                                     [&](Consultation& host, auto&, auto&) {
                                         host.event.value = request.body.state;
                                         host.Ask();
                                     });
}

int CKXConnUser::OnStateNotifyQMWRsp(CKXKeepAliveReqMsg& answer)
{
    return Complete(family::kServerState, __func__, answer);
}

} // namespace kx
