// The messages of registration.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlNames.h"
#include "xml/KXXmlRegister.h"

namespace kx {

inline constexpr FlatName kFlatRegister{"REGISTER", GetRegMsgName};
inline constexpr FlatName kFlatKeepAlive{"KEEPALIVE", GetKeepAliveMsgName};

using CKXRegReqMsg = WithFlatForm<ShortMsg<XmlBuildRegReq, XmlDecodeRegReq>, kFlatRegister,
                                  XmlEncodeBufRegReq, XmlDecodeRegReq>;
using CKXRegRspMsg = WithFlatForm<ShortMsg<XmlBuildRegRsp, XmlDecodeRegRsp>, kFlatRegister,
                                  XmlEncodeBufRegRsp, XmlDecodeRegRsp>;

using CKXKeepAliveReqMsg = WithFlatForm<HeaderOnlyMsg, kFlatKeepAlive, XmlEncodeBufKeepAliveReq>;
using CKXKeepAliveRspMsg = WithFlatForm<HeaderOnlyMsg, kFlatKeepAlive, XmlEncodeBufRetCodeRsp>;

using CKXUnRegisterReqMsg = WithFlatHeader<BareXmlMsg>;
using CKXUnRegisterRspMsg = WithFlatHeader<BareXmlMsg>;

} // namespace kx
