// What a unit learns of its installation: its grant, the web service, the server's state and its cameras.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/service.h>

namespace kx {

void Describe(XmlFields& v, GrantConfigInfo& r);

using GrantConfigReqBody = XmlBody<GrantConfigInfo, kLongHeader | kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlWriteGrantConfigReqContent = GrantConfigReqBody::WriteContent;
inline constexpr auto XmlBuildGrantConfigReq = GrantConfigReqBody::Build;
inline constexpr auto XmlDecodeGrantConfigReq = GrantConfigReqBody::Decode;

void Describe(XmlFields& v, WebServiceUrlInfo& r);

/// A refusal has no content, so the account stays with whoever refuses.
using WebServiceUrlRspBody =
    XmlBody<WebServiceUrlInfo, kNeedsHeader | kNeedsContent | kContentIfOk | kNumbersOf127>;
inline constexpr auto XmlBuildGetWebServiceUrlRsp = WebServiceUrlRspBody::Build;
inline constexpr auto XmlDecodeGetWebServiceUrlRsp = WebServiceUrlRspBody::Decode;

struct ServerStateInfo {
    int32_t state = -1; ///< what the host sees of a request without content
};
void Describe(XmlFields& v, ServerStateInfo& r);

using StateNotifyQMWReqBody = XmlBody<ServerStateInfo, kNeedsHeader | kNeedsContent | kNumbersOf127>;
inline constexpr auto XmlBuildStateNotifyQMWReq = StateNotifyQMWReqBody::Build;
inline constexpr auto XmlDecodeStateNotifyQMWReq = StateNotifyQMWReqBody::Decode;

void Describe(XmlFields& v, AuthMonitorDevList& r);

using AuthMonitorDevListRspBody = XmlBody<AuthMonitorDevList, kNeedsHeader | kNumbersOf127>;
inline constexpr auto XmlBuildGetAuthMonitorDevListRsp = AuthMonitorDevListRspBody::Build;
inline constexpr auto XmlDecodeGetAuthMonitorDevListRsp = AuthMonitorDevListRspBody::Decode;

} // namespace kx
