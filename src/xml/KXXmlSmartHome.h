// The bodies of the smart-home requests.
#pragma once

#include "xml/KXXmlQvn.h"

#include <kxstack/smarthome.h>

namespace kx {

// Devices and scenes

void Describe(XmlFields& v, DeviceControlReqInfo& r);
// Each pair below names one instantiation of QvnBody, so both directions share a field list and an
// envelope. Changing a Describe therefore changes what is sent and what is understood at once.
inline constexpr auto XmlBuildDeviceControlReq = QvnBody<DeviceControlReqInfo>::Build;
inline constexpr auto XmlDecodeDeviceControlReq = QvnBody<DeviceControlReqInfo>::Decode;

// Carries the same fields as the control request except destUserId: a notification names the
// device it is about, but no addressee.
void Describe(XmlFields& v, DeviceStateNotifyReqInfo& r);
inline constexpr auto XmlBuildDeviceStateNotifyReq = QvnBody<DeviceStateNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeDeviceStateNotifyReq = QvnBody<DeviceStateNotifyReqInfo>::Decode;

// The scene is named by its id alone; which devices it moves is not part of the body.
void Describe(XmlFields& v, SceneControlReqInfo& r);
inline constexpr auto XmlBuildSceneControlReq = QvnBody<SceneControlReqInfo>::Build;
inline constexpr auto XmlDecodeSceneControlReq = QvnBody<SceneControlReqInfo>::Decode;

// Tells which device failed, but neither the scene nor the code and value that were tried.
void Describe(XmlFields& v, SceneControlDeviceFailReqInfo& r);
inline constexpr auto XmlBuildSceneControlDeviceFailReq = QvnBody<SceneControlDeviceFailReqInfo>::Build;
inline constexpr auto XmlDecodeSceneControlDeviceFailReq = QvnBody<SceneControlDeviceFailReqInfo>::Decode;

void Describe(XmlFields& v, SceneChangeNotifyReqInfo& r);
inline constexpr auto XmlBuildSceneChangeNotifyReq = QvnBody<SceneChangeNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeSceneChangeNotifyReq = QvnBody<SceneChangeNotifyReqInfo>::Decode;

// This request has no fields, hence no Describe here. It is decoded by XmlDecodeHeaderAndContent,
// which names the same instantiation.
inline constexpr auto XmlBuildScene2ArmStateGetReq = QvnBody<Scene2ArmStateGetReqInfo>::Build;

// Set r.result before building or decoding: the fields depend on it, yet it does not travel among
// them.
void Describe(XmlFields& v, Scene2ArmStateGetRspInfo& r);
inline constexpr auto XmlBuildScene2ArmStateGetRsp = QvnBody<Scene2ArmStateGetRspInfo>::Build;
inline constexpr auto XmlDecodeScene2ArmStateGetRsp = QvnBody<Scene2ArmStateGetRspInfo>::Decode;

// Configuration files

void Describe(XmlFields& v, GetConfigVerReqInfo& r);
// The content is a lone "type", so this pair fits a message that sends nothing else.
inline constexpr auto XmlBuildTypeReq = QvnBody<GetConfigVerReqInfo>::Build;
inline constexpr auto XmlDecodeTypeReq = QvnBody<GetConfigVerReqInfo>::Decode;

// Here the outcome is an element of the content, so a decoder learns it from the body itself.
void Describe(XmlFields& v, GetConfigVerRspInfo& r);
inline constexpr auto XmlBuildGetConfigVerRsp = QvnBody<GetConfigVerRspInfo>::Build;
inline constexpr auto XmlDecodeGetConfigVerRsp = QvnBody<GetConfigVerRspInfo>::Decode;

// A refusal still names the type it refers to, but carries no file address and no login.
void Describe(XmlFields& v, DownloadConfigRspInfo& r);
inline constexpr auto XmlBuildDownloadConfigRsp = QvnBody<DownloadConfigRspInfo>::Build;
inline constexpr auto XmlDecodeDownloadConfigRsp = QvnBody<DownloadConfigRspInfo>::Decode;

// There is no outcome to wait for, so the file address and login are described unconditionally.
void Describe(XmlFields& v, ConfigUploadNotifyReqInfo& r);
inline constexpr auto XmlBuildConfigUploadNotifyReq = QvnBody<ConfigUploadNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeConfigUploadNotifyReq = QvnBody<ConfigUploadNotifyReqInfo>::Decode;

// Its outcome is no element, so r.result must be set first, as for the arm state.
void Describe(XmlFields& v, ConfigUploadStartRspInfo& r);
inline constexpr auto XmlBuildConfigUploadStartRsp = QvnBody<ConfigUploadStartRspInfo>::Build;
inline constexpr auto XmlDecodeConfigUploadStartRsp = QvnBody<ConfigUploadStartRspInfo>::Decode;

// Only the address is repeated at the end of an upload; user and password are not.
void Describe(XmlFields& v, ConfigUploadEndReqInfo& r);
inline constexpr auto XmlBuildConfigUploadEndReq = QvnBody<ConfigUploadEndReqInfo>::Build;
inline constexpr auto XmlDecodeConfigUploadEndReq = QvnBody<ConfigUploadEndReqInfo>::Decode;

// A version of 0 is written like any other number, so a receiver can tell it from a missing one.
void Describe(XmlFields& v, ConfigChangeNotifyReqInfo& r);
inline constexpr auto XmlBuildConfigChangeNotifyReq = QvnBody<ConfigChangeNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeConfigChangeNotifyReq = QvnBody<ConfigChangeNotifyReqInfo>::Decode;

// Meters and cameras

void Describe(XmlFields& v, AmrDataReportReqInfo& r);
inline constexpr auto XmlBuildAmrDataReportReq = QvnBody<AmrDataReportReqInfo>::Build;
inline constexpr auto XmlDecodeAmrDataReportReq = QvnBody<AmrDataReportReqInfo>::Decode;

// One body may grant several cameras, each as an "info" element with its own login.
void Describe(XmlFields& v, IpcGrantReqInfo& r);
inline constexpr auto XmlBuildIpcGrantReq = QvnBody<IpcGrantReqInfo>::Build;
inline constexpr auto XmlDecodeIpcGrantReq = QvnBody<IpcGrantReqInfo>::Decode;

} // namespace kx
