// The bodies of extension query 2.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/extension2.h>

namespace kx {

void Describe(XmlFields& v, ExtQuery2ReqInfo& r);
inline constexpr auto XmlBuildExtQuery2Req = XmlBody<ExtQuery2ReqInfo, kNeedsHeader>::Build;
inline constexpr auto XmlDecodeExtQuery2Req = XmlBody<ExtQuery2ReqInfo, kNeedsHeader>::Decode;

void Describe(XmlFields& v, ExtQuery2RspInfo& r);
inline constexpr auto XmlBuildExtQuery2Rsp = XmlBody<ExtQuery2RspInfo, kNeedsHeader>::Build;
inline constexpr auto XmlDecodeExtQuery2Rsp = XmlBody<ExtQuery2RspInfo, kNeedsHeader>::Decode;

} // namespace kx
