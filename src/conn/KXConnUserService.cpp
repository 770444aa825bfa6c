// The service requests.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"

namespace kx {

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

} // namespace kx
