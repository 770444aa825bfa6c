// The requests of smart home, weather, arming and extension query 2, forwarded to their connection.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"

namespace kx {

int CKXStack::SH_DeviceStateNotify(uint32_t connectionId, uint32_t* transId,
                                   const DeviceStateNotifyReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_DeviceStateNotify, connectionId, transId, request);
}

int CKXStack::SH_SceneControlDeviceFail(uint32_t connectionId, uint32_t* transId,
                                        const SceneControlDeviceFailReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_SceneControlDeviceFail, connectionId, transId, request);
}

int CKXStack::SH_SceneControlEnd(uint32_t connectionId, uint32_t* transId, const SceneControlReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_SceneControlEnd, connectionId, transId, request);
}

int CKXStack::SH_SceneChangeNotify(uint32_t connectionId, uint32_t* transId,
                                   const SceneChangeNotifyReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_SceneChangeNotify, connectionId, transId, request);
}

int CKXStack::SH_GetConfigVer(uint32_t connectionId, uint32_t* transId, const GetConfigVerReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_GetConfigVer, connectionId, transId, request);
}

int CKXStack::SH_DownloadConfig(uint32_t connectionId, uint32_t* transId, const GetConfigVerReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_DownloadConfig, connectionId, transId, request);
}

int CKXStack::SH_ConfigUploadStart(uint32_t connectionId, uint32_t* transId,
                                   const GetConfigVerReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_ConfigUploadStart, connectionId, transId, request);
}

int CKXStack::SH_ConfigUploadEnd(uint32_t connectionId, uint32_t* transId,
                                 const ConfigUploadEndReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_ConfigUploadEnd, connectionId, transId, request);
}

int CKXStack::SH_ConfigChangeNotify(uint32_t connectionId, uint32_t* transId,
                                    const ConfigChangeNotifyReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::SH_ConfigChangeNotify, connectionId, transId, request);
}

int CKXStack::AmrDataReport(uint32_t connectionId, uint32_t* transId, const AmrDataReportReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::AmrDataReport, connectionId, transId, request);
}

int CKXStack::IPCGrant(uint32_t connectionId, uint32_t* transId, const IpcGrantReqInfo* request)
{
    // Sending only those that fit would lose cameras without a word.
    const bool fits = request && request->count <= KX_MAX_CAMERAS;
    return Forward(__func__, kUsual, connectionId, transId && fits,
                   [&](CKXConnUser& connection) { return connection.IPCGrant(*transId, *request); });
}

int CKXStack::WeatherGet(uint32_t connectionId, uint32_t* transId, const WeatherGetReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::WeatherGet, connectionId, transId, request);
}

int CKXStack::InfoGet(uint32_t connectionId, uint32_t* transId, const GetConfigVerReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::InfoGet, connectionId, transId, request);
}

int CKXStack::AlarmArmStatusNotify(uint32_t connectionId, uint32_t* transId,
                                   const AlarmStatusNotifyReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::AlarmArmStatusNotify, connectionId, transId, request);
}

int CKXStack::AlarmCancelNotify(uint32_t connectionId, uint32_t* transId,
                                const AlarmCancelNotifyReqInfo* request)
{
    return ForwardRequest(__func__, &CKXConnUser::AlarmCancelNotify, connectionId, transId, request);
}

int CKXStack::ArmPwdChgNotify(uint32_t connectionId, uint32_t* transId, const ArmPwdNotifyReqInfo* request)
{
    const ArmPwdNotifyReqInfo record = request ? *request : ArmPwdNotifyReqInfo{};
    return ForwardRequest(__func__, &CKXConnUser::ArmPwdChgNotify, connectionId, transId, &record);
}

int CKXStack::ExtensionQuery2(uint32_t connectionId, uint32_t* transId, const ExtQuery2ReqInfo* request)
{
    const ExtQuery2ReqInfo record = request ? *request : ExtQuery2ReqInfo{};
    return ForwardRequest(__func__, &CKXConnUser::ExtensionQuery2, connectionId, transId, &record);
}

} // namespace kx
