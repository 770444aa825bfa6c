// The messages of calls. Most classes carry a request and its answer.
#pragma once

#include "msg/KXMsgForms.h"
#include "xml/KXXmlCall.h"
#include "xml/KXXmlNames.h"

namespace kx {

inline constexpr FlatName kFlatInvite{"INVITE", GetCallMsgName};
inline constexpr FlatName kFlatPreview{"PREVIEW", GetCallMsgName};
inline constexpr FlatName kFlatLeaveMsg{"LEAVE_MSG", GetCallMsgName};
inline constexpr FlatName kFlatCancel{"CANCEL", GetCallMsgName};

/// The invitation, and every answer to it but the ring.
using CKXCallReqMsg = WithFlatForm<LongMsg<XmlBuildCallReq, XmlDecodeCallReq>, kFlatInvite,
                                   XmlEncodeBufCallReq, XmlDecodeCallReq>;
using CKXCallRspRingMsg = WithFlatForm<LongMsg<XmlBuildCallRspRing, XmlDecodeCallRspRing>, kFlatInvite,
                                       XmlEncodeBufCallRspRing, XmlDecodeCallRspRing>;

using CKXCallPreviewReqMsg = PartiesOnlyMsg<kFlatPreview, XmlEncodeBufCallPreviewReq>;
using CKXCallLeaveMsgReqMsg = PartiesOnlyMsg<kFlatLeaveMsg, XmlEncodeBufCallPreviewReq>;

/// The acknowledgement, the answer to a cancel, the bye and the heartbeat.
class CKXCallAckMsg : public LongMsg<XmlBuildCallHeaderOnly, XmlDecodeCallHeaderOnly> {
public:
    using XmlMsg::XmlMsg;

    /// The heartbeat has no flat form.
    int EncodeBuf(uint8_t* buffer, size_t size) const override;
    int DecodeBuf(const uint8_t* buffer, size_t size) override;
};

/// Peers expect the indented flat text even in the block form, where it must fit one block.
class CKXCallCancelReqMsg : public WithFlatForm<RecordMsg<CancelInfo, kPlain, CKXCallMsgBase>, kFlatCancel,
                                                XmlEncodeBufCallCancelReq, XmlDecodeCallGeneric> {
public:
    using WithFlatForm::WithFlatForm;
    /// A request that arrives without a value means 0.
    CKXCallCancelReqMsg() { body.delLeaveMsg = 0; }

    int Encode(DataBlock& first) const override;
    int Decode(const DataBlock& first) override { return DecodeBuf(first.payload.data(), first.used); }
};

} // namespace kx
