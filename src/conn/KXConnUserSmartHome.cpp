// The smart-home requests.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"

namespace kx {
namespace {

/// For an answer that can decline by a result of its own, although its status accepts.
template <class Member> auto ShowingUnlessDeclined(Member KXEventData::*shown)
{
    return [shown](Outcome& outcome, auto& answer) {
        if (answer.body.result != 0)
            outcome.result = KX_RESULT_REFUSED;
        Showing(shown)(outcome, answer);
    };
}

} // namespace

// Devices and scenes

int CKXConnUser::SH_OnDeviceControlReq(CQvnDeviceControlReqMsg& request)
{
    return Serve<CQvnDeviceControlRspMsg>(family::kDeviceControl, __func__, request,
                                          Asking(&KXEventData::deviceControl));
}

int CKXConnUser::SH_OnDeviceControlRsp(CQvnDeviceControlRspMsg& answer)
{
    return Complete(family::kDeviceControl, __func__, answer);
}

int CKXConnUser::SH_DeviceStateNotify(uint32_t& transId, const DeviceStateNotifyReqInfo& record)
{
    return Send<CQvnDeviceStateNotifyReqMsg>(family::kDeviceStateNotify, __func__, transId, record);
}

int CKXConnUser::SH_OnDeviceStateNotifyReq(CQvnDeviceStateNotifyReqMsg& request)
{
    return Serve<CQvnDeviceStateNotifyRspMsg>(family::kDeviceStateNotify, __func__, request,
                                              Asking(&KXEventData::deviceState));
}

int CKXConnUser::SH_OnDeviceStateNotifyRsp(CQvnDeviceStateNotifyRspMsg& answer)
{
    return Complete(family::kDeviceStateNotify, __func__, answer);
}

int CKXConnUser::SH_OnSceneControlReq(CQvnSceneControlReqMsg& request)
{
    return Serve<CQvnSceneControlRspMsg>(family::kSceneControl, __func__, request,
                                         Asking(&KXEventData::sceneControl));
}

int CKXConnUser::SH_OnSceneControlRsp(CQvnSceneControlRspMsg& answer)
{
    return Complete(family::kSceneControl, __func__, answer);
}

int CKXConnUser::SH_SceneControlDeviceFail(uint32_t& transId, const SceneControlDeviceFailReqInfo& record)
{
    return Send<CQvnSceneControlDeviceFailReqMsg>(family::kSceneControlDeviceFail, __func__, transId, record);
}

int CKXConnUser::SH_OnSceneControlDeviceFailReq(CQvnSceneControlDeviceFailReqMsg& request)
{
    return Serve<CQvnSceneControlDeviceFailRspMsg>(family::kSceneControlDeviceFail, __func__, request,
                                                   Asking(&KXEventData::sceneDeviceFail));
}

int CKXConnUser::SH_OnSceneControlDeviceFailRsp(CQvnSceneControlDeviceFailRspMsg& answer)
{
    return Complete(family::kSceneControlDeviceFail, __func__, answer);
}

int CKXConnUser::SH_SceneControlEnd(uint32_t& transId, const SceneControlReqInfo& record)
{
    return Send<CQvnSceneControlEndReqMsg>(family::kSceneControlEnd, __func__, transId, record);
}

int CKXConnUser::SH_OnSceneControlEndReq(CQvnSceneControlEndReqMsg& request)
{
    return Serve<CQvnSceneControlEndRspMsg>(family::kSceneControlEnd, __func__, request,
                                            Asking(&KXEventData::sceneControl));
}

int CKXConnUser::SH_OnSceneControlEndRsp(CQvnSceneControlEndRspMsg& answer)
{
    return Complete(family::kSceneControlEnd, __func__, answer);
}

int CKXConnUser::SH_SceneChangeNotify(uint32_t& transId, const SceneChangeNotifyReqInfo& record)
{
    return Send<CQvnSceneChangeNotifyReqMsg>(family::kSceneChangeNotify, __func__, transId, record);
}

int CKXConnUser::SH_OnSceneChangeNotifyReq(CQvnSceneChangeNotifyReqMsg& request)
{
    return Serve<CQvnSceneChangeNotifyRspMsg>(family::kSceneChangeNotify, __func__, request,
                                              Asking(&KXEventData::sceneChange));
}

int CKXConnUser::SH_OnSceneChangeNotifyRsp(CQvnSceneChangeNotifyRspMsg& answer)
{
    return Complete(family::kSceneChangeNotify, __func__, answer);
}

int CKXConnUser::SH_OnScene2ArmStateGetReq(CQvnScene2ArmStateGetReqMsg& request)
{
    return Serve<CQvnScene2ArmStateGetRspMsg>(family::kScene2ArmStateGet, __func__, request,
                                              Taking(&KXEventData::sceneArmState, Asking()));
}

int CKXConnUser::SH_OnScene2ArmStateGetRsp(CQvnScene2ArmStateGetRspMsg& answer)
{
    return Complete(family::kScene2ArmStateGet, __func__, answer, Showing(&KXEventData::sceneArmState));
}

// Configuration files

int CKXConnUser::SH_GetConfigVer(uint32_t& transId, const GetConfigVerReqInfo& record)
{
    return Send<CQvnGetConfigVerReqMsg>(family::kGetConfigVer, __func__, transId, record);
}

int CKXConnUser::SH_OnGetConfigVerReq(CQvnGetConfigVerReqMsg& request)
{
    return Serve<CQvnGetConfigVerRspMsg>(
        family::kGetConfigVer, __func__, request,
        Taking(&KXEventData::configVersion, Asking(&KXEventData::typeQuery)));
}

int CKXConnUser::SH_OnGetConfigVerRsp(CQvnGetConfigVerRspMsg& answer)
{
    return Complete(family::kGetConfigVer, __func__, answer,
                    ShowingUnlessDeclined(&KXEventData::configVersion));
}

int CKXConnUser::SH_DownloadConfig(uint32_t& transId, const GetConfigVerReqInfo& record)
{
    return Send<CQvnDownloadConfigReqMsg>(family::kDownloadConfig, __func__, transId, record);
}

int CKXConnUser::SH_OnDownloadConfigReq(CQvnDownloadConfigReqMsg& request)
{
    return Serve<CQvnDownloadConfigRspMsg>(
        family::kDownloadConfig, __func__, request,
        Taking(&KXEventData::configDownload, Asking(&KXEventData::typeQuery)));
}

int CKXConnUser::SH_OnDownloadConfigRsp(CQvnDownloadConfigRspMsg& answer)
{
    return Complete(family::kDownloadConfig, __func__, answer,
                    ShowingUnlessDeclined(&KXEventData::configDownload));
}

int CKXConnUser::SH_OnConfigUploadNotifyReq(CQvnConfigUploadNotifyReqMsg& request)
{
    return Serve<CQvnConfigUploadNotifyRspMsg>(family::kConfigUploadNotify, __func__, request,
                                               Asking(&KXEventData::uploadNotify));
}

int CKXConnUser::SH_OnConfigUploadNotifyRsp(CQvnConfigUploadNotifyRspMsg& answer)
{
    return Complete(family::kConfigUploadNotify, __func__, answer);
}

int CKXConnUser::SH_ConfigUploadStart(uint32_t& transId, const GetConfigVerReqInfo& record)
{
    return Send<CQvnConfigUploadStartReqMsg>(family::kConfigUploadStart, __func__, transId, record);
}

int CKXConnUser::SH_OnConfigUploadStartReq(CQvnConfigUploadStartReqMsg& request)
{
    return Serve<CQvnConfigUploadStartRspMsg>(
        family::kConfigUploadStart, __func__, request,
        Taking(&KXEventData::uploadStart, Asking(&KXEventData::typeQuery)));
}

int CKXConnUser::SH_OnConfigUploadStartRsp(CQvnConfigUploadStartRspMsg& answer)
{
    return Complete(family::kConfigUploadStart, __func__, answer, Showing(&KXEventData::uploadStart));
}

int CKXConnUser::SH_ConfigUploadEnd(uint32_t& transId, const ConfigUploadEndReqInfo& record)
{
    return Send<CQvnConfigUploadEndReqMsg>(family::kConfigUploadEnd, __func__, transId, record);
}

int CKXConnUser::SH_OnConfigUploadEndReq(CQvnConfigUploadEndReqMsg& request)
{
    return Serve<CQvnConfigUploadEndRspMsg>(family::kConfigUploadEnd, __func__, request,
                                            Asking(&KXEventData::uploadEnd));
}

int CKXConnUser::SH_OnConfigUploadEndRsp(CQvnConfigUploadEndRspMsg& answer)
{
    return Complete(family::kConfigUploadEnd, __func__, answer);
}

int CKXConnUser::SH_ConfigChangeNotify(uint32_t& transId, const ConfigChangeNotifyReqInfo& record)
{
    return Send<CQvnConfigChangeNotifyReqMsg>(family::kConfigChangeNotify, __func__, transId, record);
}

int CKXConnUser::SH_OnConfigChangeNotifyReq(CQvnConfigChangeNotifyReqMsg& request)
{
    return Serve<CQvnConfigChangeNotifyRspMsg>(family::kConfigChangeNotify, __func__, request,
                                               Asking(&KXEventData::configChange));
}

int CKXConnUser::SH_OnConfigChangeNotifyRsp(CQvnConfigChangeNotifyRspMsg& answer)
{
    return Complete(family::kConfigChangeNotify, __func__, answer);
}

// Meters and cameras

int CKXConnUser::AmrDataReport(uint32_t& transId, const AmrDataReportReqInfo& record)
{
    return Send<CQvnAmrDataReportReqMsg>(family::kAmrDataReport, __func__, transId, record);
}

int CKXConnUser::OnAmrDataReportReq(CQvnAmrDataReportReqMsg& request)
{
    return Serve<CQvnAmrDataReportRspMsg>(family::kAmrDataReport, __func__, request,
                                          Asking(&KXEventData::meterData));
}

int CKXConnUser::OnAmrDataReportRsp(CQvnAmrDataReportRspMsg& answer)
{
    return Complete(family::kAmrDataReport, __func__, answer);
}

int CKXConnUser::IPCGrant(uint32_t& transId, const IpcGrantReqInfo& record)
{
    return Send<CQvnIpcGrantReqMsg>(family::kIpcGrant, __func__, transId, record);
}

int CKXConnUser::OnIPCGrantReq(CQvnIpcGrantReqMsg& request)
{
    return Serve<CQvnIpcGrantRspMsg>(family::kIpcGrant, __func__, request, Asking(&KXEventData::cameraGrant));
}

int CKXConnUser::OnIPCGrantRsp(CQvnIpcGrantRspMsg& answer)
{
    return Complete(family::kIpcGrant, __func__, answer);
}

} // namespace kx
