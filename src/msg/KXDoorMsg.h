// The messages of unlocking, events and live view.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlDoor.h"
#include "xml/KXXmlNames.h"

namespace kx {

inline constexpr FlatName kFlatUnlock{"UNLOCK", GetUnlockMsgName};
inline constexpr FlatName kFlatMonitor{"MONITOR", GetMonitorMsgName};

using CKXEventReqMsg = LongMsg<XmlBuildEventReq, XmlDecodeEventReq>;
using CKXEventRspMsg = LongMsg<XmlBuildCallRetCodeRsp, XmlDecodeCallGeneric>;

using CKXUnlockReqMsg = PartiesOnlyMsg<kFlatUnlock, XmlEncodeBufUnlockReq>;
using CKXUnlockRspMsg =
    WithFlatForm<CKXEventRspMsg, kFlatUnlock, XmlEncodeBufCallRetCodeRsp, XmlDecodeCallGeneric>;

// Each of these carries a request and its answer. "Shout" is talk-back.
using CKXMonitorStartReqMsg = WithFlatForm<LongMsg<XmlBuildMonitorReq, XmlDecodeMonitorReq>, kFlatMonitor,
                                           XmlEncodeBufMonitorReq, XmlDecodeMonitorReq>;
using CKXMonitorStopReqMsg = PartiesOnlyMsg<kFlatMonitor, CallHeaderOnlyBody::EncodeBuf>;
using CKXMonitorStartShoutReqMsg =
    WithFlatForm<LongMsg<XmlBuildMonitorShoutReq, XmlDecodeMonitorShoutReq>, kFlatMonitor,
                 XmlEncodeBufMonitorShoutReq, XmlDecodeMonitorShoutReq>;
using CKXMonitorStopShoutReqMsg = CKXMonitorStopReqMsg; ///< also the heartbeat

} // namespace kx
