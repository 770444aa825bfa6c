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

} // namespace kx
