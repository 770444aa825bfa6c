// The messages of the pre-registration, the area query, the time query and the temporary account.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlNames.h"
#include "xml/KXXmlSystem.h"

namespace kx {

inline constexpr FlatName kFlatPrevRegReq{"PREREGISTER", "QRW_TO_QDW_PREREG_REQ"};
inline constexpr FlatName kFlatPrevRegRsp{"PREREGISTER", "QDW_TO_QRW_PREREG_RSP"};

using CKXPrevRegReqMsg = WithFlatForm<ShortMsg<XmlBuildPrevRegReq, XmlDecodePrevRegReq>, kFlatPrevRegReq,
                                      XmlEncodeBufPrevRegReq, XmlDecodePrevRegReq>;
using CKXPrevRegRspMsg = WithFlatForm<ShortMsg<XmlBuildPrevRegRsp, XmlDecodePrevRegRsp, kReadOnlyIfOk>,
                                      kFlatPrevRegRsp, XmlEncodeBufPrevRegRsp, XmlDecodePrevRegRsp>;

// Peers expect the request's direction in the name of the answer too.
inline constexpr FlatName kFlatQdwAreaReq{"SystemInfo", "QRW_TO_QMW_QDW_AREA_QUERY_REQ"};
inline constexpr FlatName kFlatQdwAreaRsp{"SystemInfo", "QRW_TO_QMW_QDW_AREA_QUERY_RSP"};

using CKXQdwAreaReqMsg = WithFlatForm<BareXmlMsg, kFlatQdwAreaReq, XmlEncodeBufQdwAreaReq>;
using CKXQdwAreaRspMsg = WithFlatForm<ShortMsg<XmlBuildQdwAreaRsp, XmlDecodeQdwAreaRsp, kReadOnlyIfOk>,
                                      kFlatQdwAreaRsp, XmlEncodeBufQdwAreaRsp, XmlDecodeQdwAreaRsp>;

inline constexpr FlatName kFlatNtp{"SYSTEM", GetNtpMsgName};

using CKXNTPReqMsg =
    WithFlatForm<ShortMsg<XmlBuildNtp, XmlDecodeNtp>, kFlatNtp, XmlEncodeBufNtp, XmlDecodeNtp>;
using CKXNTPRspMsg = CKXNTPReqMsg;

inline constexpr FlatName kFlatTmpAccountReq{"ACCOUNT", "Get tmp account req"};
inline constexpr FlatName kFlatTmpAccountRsp{"ACCOUNT", "Get tmp account rsp"};

using CKXGetTmpAccountReqMsg =
    WithFlatForm<ShortMsg<XmlBuildGetTmpAccountReq, XmlDecodeGetTmpAccountReq>, kFlatTmpAccountReq,
                 XmlEncodeBufGetTmpAccountReq, XmlDecodeGetTmpAccountReq>;
using CKXGetTmpAccountRspMsg =
    WithFlatForm<ShortMsg<XmlBuildGetTmpAccountRsp, XmlDecodeGetTmpAccountRsp>, kFlatTmpAccountRsp,
                 XmlEncodeBufGetTmpAccountRsp, XmlDecodeGetTmpAccountRsp>;

} // namespace kx
