// The messages of the service requests.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlAlarm.h"
#include "xml/KXXmlNames.h"

namespace kx {

inline constexpr FlatName kFlatAlarm{"ALARM", GetAlarmMsgName};

using CKXAlarmReqMsg = WithFlatForm<ShortMsg<XmlBuildAlarmReq, XmlDecodeAlarmReq>, kFlatAlarm,
                                    XmlEncodeBufAlarmReq, XmlDecodeAlarmReq>;
using CKXAlarmRspMsg = WithFlatForm<HeaderOnlyMsg, kFlatAlarm, XmlEncodeBufAlarmRsp, XmlDecodeAlarmRsp>;

} // namespace kx
