// The exports of smart home, weather, arming and extension query 2.
#include "runtime/KXExportFrame.h"

using namespace kx;

int KX_SH_DeviceStateNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                            const DeviceStateNotifyReqInfo* request)
{
    return Forward("SH_DeviceStateNotify", instanceId, request != nullptr, &CKXStack::SH_DeviceStateNotify,
                   connectionId, transId, request);
}

int KX_SH_SceneControlDeviceFail(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                 const SceneControlDeviceFailReqInfo* request)
{
    return Forward("SH_SceneControlDeviceFail", instanceId, request != nullptr,
                   &CKXStack::SH_SceneControlDeviceFail, connectionId, transId, request);
}

int KX_SH_SceneControlEnd(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                          const SceneControlReqInfo* request)
{
    return Forward("SH_SceneControlEnd", instanceId, request != nullptr, &CKXStack::SH_SceneControlEnd,
                   connectionId, transId, request);
}

int KX_SH_SceneChangeNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                            const SceneChangeNotifyReqInfo* request)
{
    return Forward("SH_SceneChangeNotify", instanceId, request != nullptr, &CKXStack::SH_SceneChangeNotify,
                   connectionId, transId, request);
}

int KX_SH_GetConfigVer(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                       const GetConfigVerReqInfo* request)
{
    return Forward("SH_GetConfigVer", instanceId, request != nullptr, &CKXStack::SH_GetConfigVer,
                   connectionId, transId, request);
}

int KX_SH_DownloadConfig(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                         const GetConfigVerReqInfo* request)
{
    return Forward("SH_DownloadConfig", instanceId, request != nullptr, &CKXStack::SH_DownloadConfig,
                   connectionId, transId, request);
}

int KX_SH_ConfigUploadStart(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                            const GetConfigVerReqInfo* request)
{
    return Forward("SH_ConfigUploadStart", instanceId, request != nullptr, &CKXStack::SH_ConfigUploadStart,
                   connectionId, transId, request);
}

int KX_SH_ConfigUploadEnd(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                          const ConfigUploadEndReqInfo* request)
{
    return Forward("SH_ConfigUploadEnd", instanceId, request != nullptr, &CKXStack::SH_ConfigUploadEnd,
                   connectionId, transId, request);
}

int KX_SH_ConfigChangeNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                             const ConfigChangeNotifyReqInfo* request)
{
    return Forward("SH_ConfigChangeNotify", instanceId, request != nullptr, &CKXStack::SH_ConfigChangeNotify,
                   connectionId, transId, request);
}

int KX_AmrDataReport(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                     const AmrDataReportReqInfo* request)
{
    return Forward("AmrDataReport", instanceId, request != nullptr, &CKXStack::AmrDataReport, connectionId,
                   transId, request);
}

int KX_IPCGrant(uint32_t instanceId, uint32_t connectionId, uint32_t* transId, const IpcGrantReqInfo* request)
{
    return Forward("IPCGrant", instanceId, request != nullptr, &CKXStack::IPCGrant, connectionId, transId,
                   request);
}

int KX_WeatherGet(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                  const WeatherGetReqInfo* request)
{
    return Forward("WeatherGet", instanceId, request != nullptr, &CKXStack::WeatherGet, connectionId, transId,
                   request);
}

int KX_InfoGet(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
               const GetConfigVerReqInfo* request)
{
    return Forward("InfoGet", instanceId, request != nullptr, &CKXStack::InfoGet, connectionId, transId,
                   request);
}

int KX_AlarmArmStatusNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                            const AlarmStatusNotifyReqInfo* request)
{
    return Forward("AlarmArmStatusNotify", instanceId, request != nullptr, &CKXStack::AlarmArmStatusNotify,
                   connectionId, transId, request);
}

int KX_AlarmCancelNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                         const AlarmCancelNotifyReqInfo* request)
{
    return Forward("AlarmCancelNotify", instanceId, request != nullptr, &CKXStack::AlarmCancelNotify,
                   connectionId, transId, request);
}

int KX_ArmPwdChgNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                       const ArmPwdNotifyReqInfo* request)
{
    return Forward("ArmPwdChgNotify", instanceId, kUntested, &CKXStack::ArmPwdChgNotify, connectionId,
                   transId, request);
}

int KX_ExtensionQuery2(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                       const ExtQuery2ReqInfo* request)
{
    return Forward("ExtensionQuery2", instanceId, kUntested, &CKXStack::ExtensionQuery2, connectionId,
                   transId, request);
}
