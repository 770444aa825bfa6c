// The messages of the service requests.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlAgent.h"
#include "xml/KXXmlAlarm.h"
#include "xml/KXXmlDevice.h"
#include "xml/KXXmlNames.h"
#include "xml/KXXmlPassword.h"
#include "xml/KXXmlPublish.h"
#include "xml/KXXmlServer.h"

namespace kx {

inline constexpr FlatName kFlatAlarm{"ALARM", GetAlarmMsgName};
inline constexpr FlatName kFlatPassword{"PASSWORD", GetPasswordMsgName};
inline constexpr FlatName kFlatExtension{"EXYENSION", GetExtensionMsgName}; // peers expect this spelling
inline constexpr FlatName kFlatNotifyReq{"NOTIFY", "QMW_TO_QNW_NOTIFY_REQ"};
inline constexpr FlatName kFlatNotifyRsp{"NOTIFY", "QNW_TO_QMW_NOTIFY_RSP"};

/// Tells the peer its status once more; of a received one only the two ends are read.
using RetCodeAnswerMsg = LongMsg<XmlBuildCallRetCodeRsp, XmlDecodeCallRetCodeRsp>;

// Alarms

using CKXAlarmReqMsg = WithFlatForm<ShortMsg<XmlBuildAlarmReq, XmlDecodeAlarmReq>, kFlatAlarm,
                                    XmlEncodeBufAlarmReq, XmlDecodeAlarmReq>;
using CKXAlarmRspMsg = WithFlatForm<HeaderOnlyMsg, kFlatAlarm, XmlEncodeBufAlarmRsp, XmlDecodeAlarmRsp>;
using CKXStartAlarmReportReqMsg =
    WithFlatForm<LongMsg<XmlBuildStartAlarmReportReq, XmlDecodeStartAlarmReportReq>, kFlatNotifyReq,
                 XmlEncodeBufStartAlarmReportReq, XmlDecodeStartAlarmReportReq>;
using CKXNotifyQNWAlarmReqMsg =
    WithFlatForm<LongMsg<XmlBuildNotifyQNWAlarmReq, XmlDecodeNotifyQNWAlarmReq>, kFlatNotifyReq,
                 XmlEncodeBufNotifyQNWAlarmReq, XmlDecodeNotifyQNWAlarmReq>;

// Passwords

using CKXPasswordResetReqMsg =
    WithFlatForm<LongMsg<XmlBuildPasswordResetReq, XmlDecodePasswordResetReq>, kFlatPassword,
                 XmlEncodeBufPasswordResetReq, XmlDecodePasswordResetReq>;
using CKXPasswordResetRspMsg =
    WithFlatForm<RetCodeAnswerMsg, kFlatPassword, XmlEncodeBufCallRetCodeRsp, XmlDecodeCallGeneric>;
using CKXPasswordSetReqMsg = WithFlatForm<ShortMsg<XmlBuildPasswordSetReq, XmlDecodePasswordSetReq>,
                                          kFlatPassword, XmlEncodeBufPasswordSetReq, XmlDecodePasswordSetReq>;
using CKXPasswordSetRspMsg = WithFlatForm<HeaderOnlyMsg, kFlatPassword, XmlEncodeBufRetCodeRsp>;

// Information

using CKXInfoPublishReqMsg = LongMsg<XmlBuildInfoPublishReq, XmlDecodeInfoPublishReq>;
using CKXInfoConfirmReqMsg = LongMsg<XmlBuildInfoConfirmReq, XmlDecodeInfoConfirmReq>;

// Extensions and the console notify

template <const FlatName& kName>
using AgentInfoMsg = WithFlatForm<LongMsg<XmlBuildExtensionReq, XmlDecodeExtensionReq>, kName,
                                  XmlEncodeBufExtensionReq, XmlDecodeExtensionReq>;

using CKXExtensionReqMsg = AgentInfoMsg<kFlatExtension>;

class CKXNotifyReqMsg : public AgentInfoMsg<kFlatNotifyReq> {
public:
    CKXNotifyReqMsg() { body.notifyState = 0; }
};

/// An extension answer without a list does not decode, valid though it is. Its two ends are the header's
/// all the same, whatever its status and content, since the host is shown them with every answer.
class CKXExtensionRspMsg
    : public WithFlatForm<LongMsg<XmlBuildExtensionRsp, XmlDecodeExtensionRsp>, kFlatExtension,
                          XmlEncodeBufExtensionRsp, XmlDecodeExtensionRsp> {
    auto ListReader()
    {
        return [this, read = Reader<XmlDecodeExtensionRsp>()](const char* text, XmlHeaderInfo& xml) {
            const XmlResult result = read(text, xml);
            from = xml.from;
            to = xml.to;
            return result == XmlResult::Ok && !body.hasList ? XmlResult::Lacking : result;
        };
    }

public:
    int Decode(const DataBlock& first) override { return DecodeXml(first, ListReader()); }
    int DecodeBuf(const uint8_t* buffer, size_t size) override
    {
        return DecodeBufXml(buffer, size, ListReader());
    }
};

/// Also the answer of the alarm report and the console alarm, and the request that stops the report.
using CKXNotifyRspMsg =
    WithFlatForm<RetCodeAnswerMsg, kFlatNotifyRsp, XmlEncodeBufCallCancelReq, XmlDecodeCallGeneric>;

// The installation and its devices

using CKXGrantConfigReqMsg = LongMsg<XmlBuildGrantConfigReq, XmlDecodeGrantConfigReq>;
using CKXGrantConfigRspMsg = RetCodeAnswerMsg;

using CKXGetWebServiceUrlRspMsg = ShortMsg<XmlBuildGetWebServiceUrlRsp, XmlDecodeGetWebServiceUrlRsp>;
using CKXStateNotifyQMWReqMsg = ShortMsg<XmlBuildStateNotifyQMWReq, XmlDecodeStateNotifyQMWReq>;

using CKXGetAuthMonitorDevListReqMsg = BareXmlMsg;
using CKXGetAuthMonitorDevListRspMsg =
    ShortMsg<XmlBuildGetAuthMonitorDevListRsp, XmlDecodeGetAuthMonitorDevListRsp>;

using CKXGetDevInfoReqMsg = ShortMsg<XmlBuildGetDevInfoReq, XmlDecodeGetDevInfoReq>;
using CKXGetDevInfoRspMsg = ShortMsg<XmlBuildGetDevInfoRsp, XmlDecodeGetDevInfoRsp>;

using CKXGetDevCfgReqMsg = LongMsg<XmlBuildGetDevCfgReq, XmlDecodeGetDevCfgReq>;
using CKXGetDevCfgRspMsg = LongMsg<XmlBuildGetDevCfgRsp, XmlDecodeGetDevCfgRsp>;

} // namespace kx
