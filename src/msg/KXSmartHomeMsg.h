// The messages of smart home, weather, information and arming, and of extension query 2. None has a flat
// form.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlArming.h"
#include "xml/KXXmlExtQuery2.h"
#include "xml/KXXmlSmartHome.h"
#include "xml/KXXmlWeather.h"

namespace kx {

/// A block of theirs gives all that it carried, whatever length its header announces.
template <auto Build, auto Read, MsgRules kRules = kPlain>
using QvnMsg = ShortMsg<Build, Read, kRules | kJoinsHeldBytes>;

// Devices and scenes

using CQvnDeviceControlReqMsg = QvnMsg<XmlBuildDeviceControlReq, XmlDecodeDeviceControlReq>;
using CQvnDeviceControlRspMsg = QvnMsg<XmlBuildHeaderOnlyRsp, XmlDecodeHeaderOnly>;

using CQvnDeviceStateNotifyReqMsg = QvnMsg<XmlBuildDeviceStateNotifyReq, XmlDecodeDeviceStateNotifyReq>;
using CQvnDeviceStateNotifyRspMsg = CQvnDeviceControlRspMsg;

using CQvnSceneControlReqMsg = QvnMsg<XmlBuildSceneControlReq, XmlDecodeSceneControlReq>;
using CQvnSceneControlRspMsg = CQvnDeviceControlRspMsg;

using CQvnSceneControlDeviceFailReqMsg =
    QvnMsg<XmlBuildSceneControlDeviceFailReq, XmlDecodeSceneControlDeviceFailReq>;
using CQvnSceneControlDeviceFailRspMsg = CQvnDeviceControlRspMsg;

using CQvnSceneChangeNotifyReqMsg = QvnMsg<XmlBuildSceneChangeNotifyReq, XmlDecodeSceneChangeNotifyReq>;
using CQvnSceneChangeNotifyRspMsg = QvnMsg<XmlBuildHeaderOnlyRsp, XmlCheckHeaderOnly>;

using CQvnSceneControlEndReqMsg = CQvnSceneControlReqMsg;
using CQvnSceneControlEndRspMsg = CQvnSceneChangeNotifyRspMsg;

using CQvnScene2ArmStateGetReqMsg = QvnMsg<XmlBuildScene2ArmStateGetReq, XmlDecodeHeaderOnly>;
using CQvnScene2ArmStateGetRspMsg =
    QvnMsg<XmlBuildScene2ArmStateGetRsp, XmlDecodeScene2ArmStateGetRsp, kSendsResult>;

// Configuration files

using CQvnGetConfigVerReqMsg = QvnMsg<XmlBuildTypeReq, XmlDecodeTypeReq>;
using CQvnGetConfigVerRspMsg = QvnMsg<XmlBuildGetConfigVerRsp, XmlDecodeGetConfigVerRsp>;

using CQvnDownloadConfigReqMsg = CQvnGetConfigVerReqMsg;
using CQvnDownloadConfigRspMsg = QvnMsg<XmlBuildDownloadConfigRsp, XmlDecodeDownloadConfigRsp>;

using CQvnConfigUploadNotifyReqMsg = QvnMsg<XmlBuildConfigUploadNotifyReq, XmlDecodeConfigUploadNotifyReq>;
using CQvnConfigUploadNotifyRspMsg = CQvnDeviceControlRspMsg;

using CQvnConfigUploadStartReqMsg = CQvnGetConfigVerReqMsg;
using CQvnConfigUploadStartRspMsg =
    QvnMsg<XmlBuildConfigUploadStartRsp, XmlDecodeConfigUploadStartRsp, kSendsResult | kReceivesResult>;

using CQvnConfigUploadEndReqMsg = QvnMsg<XmlBuildConfigUploadEndReq, XmlDecodeConfigUploadEndReq>;
using CQvnConfigUploadEndRspMsg = CQvnDeviceControlRspMsg;

using CQvnConfigChangeNotifyReqMsg = QvnMsg<XmlBuildConfigChangeNotifyReq, XmlDecodeConfigChangeNotifyReq>;
using CQvnConfigChangeNotifyRspMsg = CQvnDeviceControlRspMsg;

// Meters and cameras

using CQvnAmrDataReportReqMsg = QvnMsg<XmlBuildAmrDataReportReq, XmlDecodeAmrDataReportReq>;
using CQvnAmrDataReportRspMsg = CQvnDeviceControlRspMsg;

using CQvnIpcGrantReqMsg = QvnMsg<XmlBuildIpcGrantReq, XmlDecodeIpcGrantReq>;
using CQvnIpcGrantRspMsg = CQvnDeviceControlRspMsg;

// Weather and information

using CQvnWeatherGetReqMsg = QvnMsg<XmlBuildWeatherGetReq, XmlDecodeWeatherGetReq>;
using CQvnWeatherGetRspMsg = QvnMsg<XmlBuildWeatherGetRsp, XmlDecodeWeatherGetRsp, kReceivesResult>;

using CQvnWeatherNotifyReqMsg = QvnMsg<XmlBuildWeatherNotifyReq, XmlDecodeWeatherNotifyReq>;
using CQvnWeatherNotifyRspMsg = CQvnDeviceControlRspMsg;

using CQvnInfoGetReqMsg = CQvnGetConfigVerReqMsg;
using CQvnInfoGetRspMsg = QvnMsg<XmlBuildInfoGetRsp, XmlDecodeInfoGetRsp, kReceivesResult>;

using CQvnInfoPushReqMsg = QvnMsg<XmlBuildInfoPushReq, XmlDecodeInfoPushReq>;
using CQvnInfoPushRspMsg = CQvnDeviceControlRspMsg;

// Arming

using CQvnAlarmIOQueryReqMsg = QvnMsg<XmlBuildAlarmIOQueryReq, XmlDecodeHeaderAndContent>;
using CQvnAlarmIOQueryRspMsg = QvnMsg<XmlBuildAlarmIOQueryRsp, XmlDecodeAlarmIOQueryRsp>;

using CQvnAlarmArmReqMsg = QvnMsg<XmlBuildAlarmArmReq, XmlDecodeAlarmArmReq>;
using CQvnAlarmArmRspMsg = QvnMsg<XmlBuildAlarmArmRsp, XmlDecodeAlarmArmRsp>;

using CQvnAlarmDisArmReqMsg = QvnMsg<XmlBuildAlarmDisArmReq, XmlDecodeAlarmDisArmReq>;
using CQvnAlarmDisArmRspMsg = CQvnDeviceControlRspMsg;

using CQvnAlarmStatusNotifyReqMsg = QvnMsg<XmlBuildAlarmStatusNotifyReq, XmlDecodeAlarmStatusNotifyReq>;
using CQvnAlarmStatusNotifyRspMsg = QvnMsg<XmlBuildAlarmNotifyRsp, XmlDecodeHeaderOnly>;

using CQvnAlarmCancelNotifyReqMsg = QvnMsg<XmlBuildAlarmCancelNotifyReq, XmlDecodeAlarmCancelNotifyReq>;
using CQvnAlarmCancelNotifyRspMsg = CQvnAlarmStatusNotifyRspMsg;

using CArmPwdNotifyReqMsg = ShortMsg<XmlBuildArmPwd, XmlDecodeArmPwd>;
using CArmPwdNotifyRspMsg = HeaderOnlyMsg;

using CArmPwdQueryReqMsg = HeaderOnlyMsg;
using CArmPwdQueryRspMsg = CArmPwdNotifyReqMsg;

// Extension query 2

using CKXExtQuery2ReqMsg = ShortMsg<XmlBuildExtQuery2Req, XmlDecodeExtQuery2Req>;
using CKXExtQuery2RspMsg = ShortMsg<XmlBuildExtQuery2Rsp, XmlDecodeExtQuery2Rsp>;

} // namespace kx
