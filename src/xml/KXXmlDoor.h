// The bodies of events, live view and talk-back. Those of unlocking are among the shared bodies.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/call.h>
#include <kxstack/door.h>

namespace kx {

void Describe(XmlFields& v, EventReqInfo& r);

using EventReqBody = XmlBody<EventReqInfo, kLongHeader | kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlBuildEventReq = EventReqBody::Build;
inline constexpr auto XmlDecodeEventReq = EventReqBody::Decode;

void Describe(XmlFields& v, MonitorParam& r);

using MonitorReqBody = XmlBody<MonitorParam, kLongHeader | kNamedRoot>;
inline constexpr auto XmlWriteMonitorReqContent = MonitorReqBody::WriteContent;
inline constexpr auto XmlBuildMonitorReq = MonitorReqBody::Build;
inline constexpr auto XmlEncodeBufMonitorReq = MonitorReqBody::EncodeBuf;
inline constexpr auto XmlDecodeMonitorReq = MonitorReqBody::Decode;

void DescribeShout(XmlFields& v, AudioMedia& r);

using MonitorShoutReqBody = XmlBody<AudioMedia, kLongHeader | kNamedRoot, DescribeShout>;
inline constexpr auto XmlWriteShoutReqContent = MonitorShoutReqBody::WriteContent;
inline constexpr auto XmlBuildMonitorShoutReq = MonitorShoutReqBody::Build;
inline constexpr auto XmlEncodeBufMonitorShoutReq = MonitorShoutReqBody::EncodeBuf;
inline constexpr auto XmlDecodeMonitorShoutReq = MonitorShoutReqBody::Decode;

} // namespace kx
