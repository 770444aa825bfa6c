// Alarm inputs, arming and disarming, and the arming password.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"

namespace kx {
namespace {

void AskToArm(Consultation& host, CQvnAlarmArmReqMsg& request, CQvnAlarmArmRspMsg& answer)
{
    Taking(&KXEventData::armChannels, Asking(&KXEventData::arm))(host, request, answer);
    // Where the host has written no answer, this is no count but the start of the request's user id.
    if (answer.body.channelInfoCount > KX_MAX_ARM_CHANNELS)
        answer.body.channelInfoCount = 0;
}

void AskForPassword(Consultation& host, CArmPwdQueryReqMsg&, CArmPwdQueryRspMsg& answer)
{
    ArmPwdNotifyReqInfo reply{};
    host.event.data.armPasswordReply = &reply;
    if (host.Accepts())
        answer.body = reply;
}

} // namespace

int CKXConnUser::OnAlarmIOQueryReq(CQvnAlarmIOQueryReqMsg& request)
{
    return Serve<CQvnAlarmIOQueryRspMsg>(family::kAlarmIOQuery, __func__, request,
                                         Taking(&KXEventData::alarmInputs, Asking()));
}

int CKXConnUser::OnAlarmIOQueryRsp(CQvnAlarmIOQueryRspMsg& answer)
{
    return Complete(family::kAlarmIOQuery, __func__, answer, Showing(&KXEventData::alarmInputs));
}

int CKXConnUser::OnAlarmArmReq(CQvnAlarmArmReqMsg& request)
{
    return Serve<CQvnAlarmArmRspMsg>(family::kAlarmArm, __func__, request, AskToArm);
}

int CKXConnUser::OnAlarmArmRsp(CQvnAlarmArmRspMsg& answer)
{
    return Complete(family::kAlarmArm, __func__, answer, Showing(&KXEventData::armChannels));
}

int CKXConnUser::OnAlarmDisArmReq(CQvnAlarmDisArmReqMsg& request)
{
    return Serve<CQvnAlarmDisArmRspMsg>(family::kAlarmDisArm, __func__, request,
                                        Asking(&KXEventData::disarm));
}

int CKXConnUser::OnAlarmDisArmRsp(CQvnAlarmDisArmRspMsg& answer)
{
    return Complete(family::kAlarmDisArm, __func__, answer);
}

int CKXConnUser::AlarmArmStatusNotify(uint32_t& transId, const AlarmStatusNotifyReqInfo& record)
{
    return Send<CQvnAlarmStatusNotifyReqMsg>(family::kAlarmArmStatusNotify, __func__, transId, record);
}

int CKXConnUser::OnAlarmArmStatusNotifyReq(CQvnAlarmStatusNotifyReqMsg& request)
{
    return Serve<CQvnAlarmStatusNotifyRspMsg>(family::kAlarmArmStatusNotify, __func__, request,
                                              Asking(&KXEventData::armStatus));
}

int CKXConnUser::OnAlarmArmStatusNotifyRsp(CQvnAlarmStatusNotifyRspMsg& answer)
{
    return Complete(family::kAlarmArmStatusNotify, __func__, answer);
}

int CKXConnUser::AlarmCancelNotify(uint32_t& transId, const AlarmCancelNotifyReqInfo& record)
{
    return Send<CQvnAlarmCancelNotifyReqMsg>(family::kAlarmCancelNotify, __func__, transId, record);
}

/// Hosts rely on getting the record of an arming status here, not the one that they send.
int CKXConnUser::OnAlarmCancelNotifyReq(CQvnAlarmStatusNotifyReqMsg& request)
{
    return Serve<CQvnAlarmCancelNotifyRspMsg>(family::kAlarmCancelNotify, __func__, request,
                                              Asking(&KXEventData::armStatus));
}

int CKXConnUser::OnAlarmCancelNotifyRsp(CQvnAlarmStatusNotifyRspMsg& answer)
{
    return Complete(family::kAlarmCancelNotify, __func__, answer);
}

int CKXConnUser::OnArmPwdQueryReq(CArmPwdQueryReqMsg& request)
{
    return Serve<CArmPwdQueryRspMsg>(family::kArmPwdQuery, __func__, request, AskForPassword);
}

int CKXConnUser::OnArmPwdQueryRsp(CArmPwdQueryRspMsg& answer)
{
    return Complete(family::kArmPwdQuery, __func__, answer, ShowingInBlock(&KXEventData::armPasswordAnswer));
}

int CKXConnUser::ArmPwdChgNotify(uint32_t& transId, const ArmPwdNotifyReqInfo& record)
{
    return Send<CArmPwdNotifyReqMsg>(family::kArmPwdChgNotify, __func__, transId, record);
}

int CKXConnUser::OnArmPwdChgNotifyReq(CArmPwdNotifyReqMsg& request)
{
    return Serve<CArmPwdNotifyRspMsg>(family::kArmPwdChgNotify, __func__, request,
                                      Asking(&KXEventData::armPassword));
}

int CKXConnUser::OnArmPwdChgNotifyRsp(CArmPwdNotifyRspMsg& answer)
{
    return Complete(family::kArmPwdChgNotify, __func__, answer);
}

} // namespace kx
