// The messages of smart home, weather, information and arming, and of extension query 2. None has a flat
// form.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlArming.h"
#include "xml/KXXmlExtQuery2.h"
#include "xml/KXXmlSmartHome.h"
#include "xml/KXXmlWeather.h"

namespace kx {

// Devices and scenes

using CQvnDeviceControlReqMsg = ShortMsg<XmlBuildDeviceControlReq, XmlDecodeDeviceControlReq>;
using CQvnDeviceControlRspMsg = ShortMsg<XmlBuildHeaderOnlyRsp, XmlDecodeHeaderOnly>;

using CQvnDeviceStateNotifyReqMsg = ShortMsg<XmlBuildDeviceStateNotifyReq, XmlDecodeDeviceStateNotifyReq>;
using CQvnDeviceStateNotifyRspMsg = CQvnDeviceControlRspMsg;

using CQvnSceneControlReqMsg = ShortMsg<XmlBuildSceneControlReq, XmlDecodeSceneControlReq>;
using CQvnSceneControlRspMsg = CQvnDeviceControlRspMsg;

using CQvnSceneControlDeviceFailReqMsg =
    ShortMsg<XmlBuildSceneControlDeviceFailReq, XmlDecodeSceneControlDeviceFailReq>;
using CQvnSceneControlDeviceFailRspMsg = CQvnDeviceControlRspMsg;

using CQvnSceneChangeNotifyReqMsg = ShortMsg<XmlBuildSceneChangeNotifyReq, XmlDecodeSceneChangeNotifyReq>;
using CQvnSceneChangeNotifyRspMsg = ShortMsg<XmlBuildHeaderOnlyRsp, XmlCheckHeaderOnly>;

using CQvnSceneControlEndReqMsg = CQvnSceneControlReqMsg;
using CQvnSceneControlEndRspMsg = CQvnSceneChangeNotifyRspMsg;

using CQvnScene2ArmStateGetReqMsg = ShortMsg<XmlBuildScene2ArmStateGetReq, XmlDecodeHeaderOnly>;
using CQvnScene2ArmStateGetRspMsg =
    ShortMsg<XmlBuildScene2ArmStateGetRsp, XmlDecodeScene2ArmStateGetRsp, kSendsResult>;

// Configuration files

using CQvnGetConfigVerReqMsg = ShortMsg<XmlBuildTypeReq, XmlDecodeTypeReq>;
using CQvnGetConfigVerRspMsg = ShortMsg<XmlBuildGetConfigVerRsp, XmlDecodeGetConfigVerRsp>;

using CQvnDownloadConfigReqMsg = CQvnGetConfigVerReqMsg;
using CQvnDownloadConfigRspMsg = ShortMsg<XmlBuildDownloadConfigRsp, XmlDecodeDownloadConfigRsp>;

using CQvnConfigUploadNotifyReqMsg = ShortMsg<XmlBuildConfigUploadNotifyReq, XmlDecodeConfigUploadNotifyReq>;
using CQvnConfigUploadNotifyRspMsg = CQvnDeviceControlRspMsg;

using CQvnConfigUploadStartReqMsg = CQvnGetConfigVerReqMsg;
using CQvnConfigUploadStartRspMsg =
    ShortMsg<XmlBuildConfigUploadStartRsp, XmlDecodeConfigUploadStartRsp, kSendsResult | kReceivesResult>;

using CQvnConfigUploadEndReqMsg = ShortMsg<XmlBuildConfigUploadEndReq, XmlDecodeConfigUploadEndReq>;
using CQvnConfigUploadEndRspMsg = CQvnDeviceControlRspMsg;

using CQvnConfigChangeNotifyReqMsg = ShortMsg<XmlBuildConfigChangeNotifyReq, XmlDecodeConfigChangeNotifyReq>;
using CQvnConfigChangeNotifyRspMsg = CQvnDeviceControlRspMsg;

// Meters and cameras

using CQvnAmrDataReportReqMsg = ShortMsg<XmlBuildAmrDataReportReq, XmlDecodeAmrDataReportReq>;
using CQvnAmrDataReportRspMsg = CQvnDeviceControlRspMsg;

using CQvnIpcGrantReqMsg = ShortMsg<XmlBuildIpcGrantReq, XmlDecodeIpcGrantReq>;
using CQvnIpcGrantRspMsg = CQvnDeviceControlRspMsg;

// Weather and information

using CQvnWeatherGetReqMsg = ShortMsg<XmlBuildWeatherGetReq, XmlDecodeWeatherGetReq>;
using CQvnWeatherGetRspMsg = ShortMsg<XmlBuildWeatherGetRsp, XmlDecodeWeatherGetRsp, kReceivesResult>;

using CQvnWeatherNotifyReqMsg = ShortMsg<XmlBuildWeatherNotifyReq, XmlDecodeWeatherNotifyReq>;
using CQvnWeatherNotifyRspMsg = CQvnDeviceControlRspMsg;

using CQvnInfoGetReqMsg = CQvnGetConfigVerReqMsg;
using CQvnInfoGetRspMsg = ShortMsg<XmlBuildInfoGetRsp, XmlDecodeInfoGetRsp, kReceivesResult>;

using CQvnInfoPushReqMsg = ShortMsg<XmlBuildInfoPushReq, XmlDecodeInfoPushReq>;
using CQvnInfoPushRspMsg = CQvnDeviceControlRspMsg;

// Arming

using CQvnAlarmIOQueryReqMsg = ShortMsg<XmlBuildAlarmIOQueryReq, XmlDecodeHeaderAndContent>;
using CQvnAlarmIOQueryRspMsg = ShortMsg<XmlBuildAlarmIOQueryRsp, XmlDecodeAlarmIOQueryRsp>;

using CQvnAlarmArmReqMsg = ShortMsg<XmlBuildAlarmArmReq, XmlDecodeAlarmArmReq>;
using CQvnAlarmArmRspMsg = ShortMsg<XmlBuildAlarmArmRsp, XmlDecodeAlarmArmRsp>;

using CQvnAlarmDisArmReqMsg = ShortMsg<XmlBuildAlarmDisArmReq, XmlDecodeAlarmDisArmReq>;
using CQvnAlarmDisArmRspMsg = CQvnDeviceControlRspMsg;

using CQvnAlarmStatusNotifyReqMsg = ShortMsg<XmlBuildAlarmStatusNotifyReq, XmlDecodeAlarmStatusNotifyReq>;
using CQvnAlarmStatusNotifyRspMsg = ShortMsg<XmlBuildAlarmNotifyRsp, XmlDecodeHeaderOnly>;

using CQvnAlarmCancelNotifyReqMsg = ShortMsg<XmlBuildAlarmCancelNotifyReq, XmlDecodeAlarmCancelNotifyReq>;
using CQvnAlarmCancelNotifyRspMsg = CQvnAlarmStatusNotifyRspMsg;

using CArmPwdNotifyReqMsg = ShortMsg<XmlBuildArmPwd, XmlDecodeArmPwd>;
using CArmPwdNotifyRspMsg = HeaderOnlyMsg;

using CArmPwdQueryReqMsg = HeaderOnlyMsg;
using CArmPwdQueryRspMsg = CArmPwdNotifyReqMsg;

// Extension query 2

using CKXExtQuery2ReqMsg = ShortMsg<XmlBuildExtQuery2Req, XmlDecodeExtQuery2Req>;
using CKXExtQuery2RspMsg = ShortMsg<XmlBuildExtQuery2Rsp, XmlDecodeExtQuery2Rsp>;

} // namespace kx
