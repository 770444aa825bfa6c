// Weather reports and information items, fetched or pushed.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"

namespace kx {
namespace {

/// As Asking, for the queries that a host may also refuse with status 811.
template <class Member> auto AskingOr811(Member KXEventData::*shown)
{
    return [shown](Consultation& host, auto& request, auto& answer) {
        Show(host.event, shown, request.body);
        if (host.Ask() == KX_RESULT_STATUS_811)
            answer.header.status = KX_STATUS_811;
    };
}

} // namespace

int CKXConnUser::WeatherGet(uint32_t& transId, const WeatherGetReqInfo& record)
{
    return Send<CQvnWeatherGetReqMsg>(family::kWeatherGet, __func__, transId, record);
}

int CKXConnUser::OnWeatherGetReq(CQvnWeatherGetReqMsg& request)
{
    return Serve<CQvnWeatherGetRspMsg>(
        family::kWeatherGet, __func__, request,
        Taking(&KXEventData::weather, AskingOr811(&KXEventData::weatherQuery)));
}

int CKXConnUser::OnWeatherGetRsp(CQvnWeatherGetRspMsg& answer)
{
    return Complete(family::kWeatherGet, __func__, answer, Showing(&KXEventData::weather));
}

int CKXConnUser::OnWeatherPushReq(CQvnWeatherNotifyReqMsg& request)
{
    return Serve<CQvnWeatherNotifyRspMsg>(family::kWeatherPush, __func__, request,
                                          Asking(&KXEventData::weatherPush));
}

int CKXConnUser::OnWeatherPushRsp(CQvnWeatherNotifyRspMsg& answer)
{
    return Complete(family::kWeatherPush, __func__, answer);
}

int CKXConnUser::InfoGet(uint32_t& transId, const GetConfigVerReqInfo& record)
{
    return Send<CQvnInfoGetReqMsg>(family::kInfoGet, __func__, transId, record);
}

int CKXConnUser::OnInfoGetReq(CQvnInfoGetReqMsg& request)
{
    return Serve<CQvnInfoGetRspMsg>(family::kInfoGet, __func__, request,
                                    Taking(&KXEventData::infoItem, AskingOr811(&KXEventData::typeQuery)));
}

int CKXConnUser::OnInfoGetRsp(CQvnInfoGetRspMsg& answer)
{
    return Complete(family::kInfoGet, __func__, answer, Showing(&KXEventData::infoItem));
}

int CKXConnUser::OnInfoPushReq(CQvnInfoPushReqMsg& request)
{
    return Serve<CQvnInfoPushRspMsg>(family::kInfoPush, __func__, request, Asking(&KXEventData::infoPush));
}

int CKXConnUser::OnInfoPushRsp(CQvnInfoPushRspMsg& answer)
{
    return Complete(family::kInfoPush, __func__, answer);
}

} // namespace kx
