// The bodies of alarms.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/service.h>

namespace kx {

void Describe(XmlFields& v, AlarmInfo& r);

using AlarmReqBody = XmlBody<AlarmInfo, kNamedRoot>;
inline constexpr auto XmlWriteAlarmReqContent = AlarmReqBody::WriteContent;
inline constexpr auto XmlBuildAlarmReq = AlarmReqBody::Build;
inline constexpr auto XmlEncodeBufAlarmReq = AlarmReqBody::EncodeBuf;
inline constexpr auto XmlDecodeAlarmReq = AlarmReqBody::Decode;

/// Exists in the flat form only.
struct AlarmRspInfo : RetCodeInfo {
    char publishId[64] = {};
};
void Describe(XmlFields& v, AlarmRspInfo& r);

using AlarmRspBody = XmlBody<AlarmRspInfo, kNamedRoot>;
inline constexpr auto XmlEncodeBufAlarmRsp = AlarmRspBody::EncodeBuf;
inline constexpr auto XmlDecodeAlarmRsp = AlarmRspBody::Decode;

struct AlarmReportInfo {
    std::vector<uint8_t> extraData;
};
void Describe(XmlFields& v, AlarmReportInfo& r);

using StartAlarmReportReqBody = XmlBody<AlarmReportInfo, kLongHeader | kNamedRoot | kContentIfSet>;
inline constexpr auto XmlBuildStartAlarmReportReq = StartAlarmReportReqBody::Build;
inline constexpr auto XmlEncodeBufStartAlarmReportReq = StartAlarmReportReqBody::EncodeBuf;
inline constexpr auto XmlDecodeStartAlarmReportReq = StartAlarmReportReqBody::Decode;

void Describe(XmlFields& v, AlarmNotifyInfo& r);

using NotifyQNWAlarmReqBody = XmlBody<AlarmNotifyInfo, kLongHeader | kNamedRoot>;
inline constexpr auto XmlBuildNotifyQNWAlarmReq = NotifyQNWAlarmReqBody::Build;
inline constexpr auto XmlEncodeBufNotifyQNWAlarmReq = NotifyQNWAlarmReqBody::EncodeBuf;
inline constexpr auto XmlDecodeNotifyQNWAlarmReq = NotifyQNWAlarmReqBody::Decode;

} // namespace kx
