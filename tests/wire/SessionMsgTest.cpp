// What no session shows: the flat forms, the directions that only peers send, and strictness.
#include "msg/KXCallMsg.h"
#include "msg/KXDoorMsg.h"
#include "wire/Codec.h"

namespace kxtest {
namespace {

using namespace kx;

template <class Msg> Msg Addressed(typename Msg::Record body = {})
{
    Msg msg({}, {51, "", "R1", ""}, {52, "", "D1", ""});
    msg.body = body;
    return msg;
}

Message Wire(uint32_t type, const char* method, const char* action, const std::string& content = {},
             uint16_t status = 0)
{
    const std::string parties = "<from><device-id>R1</device-id><end-type>51</end-type></from>"
                                "<to><device-id>D1</device-id><end-type>52</end-type></to>";
    return {type, 7, 9, status, Body(Head(method, action, 7, 5) + parties, content), 5};
}

TEST(SessionMsg, FlatCallMessages)
{
    KXCallOffer offer{};
    offer.media.videoSend.port = 9;
    const std::string media = "<video-send><port>9</port></video-send>";
    ExpectFlatForm(Addressed<CKXCallReqMsg>(offer.media),
                   Wire(0x34330801, "INVITE", "QDW_TO_QRW_INVITE_REQ", Tag("content", media)));
    ExpectFlatForm(Addressed<CKXCallRspRingMsg>(offer), Wire(0x33340802, "INVITE", "QRW_TO_QDW_INVITE_RSP",
                                                             Tag("content", "<msg-info/>" + media), 180));
    ExpectFlatForm(Addressed<CKXCallPreviewReqMsg>(), Wire(0x33340804, "PREVIEW", "QRW_TO_QDW_PREVIEW_REQ"));
    ExpectFlatForm(Addressed<CKXCallLeaveMsgReqMsg>(),
                   Wire(0x34330806, "LEAVE_MSG", "QDW_TO_QRW_LEAVE_MSG_REQ"));

    const auto ack = Addressed<CKXCallAckMsg>();
    ExpectFlatForm(ack, Wire(0x34330803, "ACK", "QDW_TO_QRW_ACK"));
    ExpectFlatForm(ack, Wire(0x33340809, "CANCEL", "QRW_TO_QDW_CANCEL_RSP"));
    ExpectFlatForm(ack, Wire(0x3433080A, "BYE", "QDW_TO_QRW_BYE_REQ"));
    EXPECT_EQ(EncodedFlat(CKXCallAckMsg(HeaderOf({0x3334080C}))), std::nullopt);
}

TEST(SessionMsg, CancelLeavesANegativeValueOutAndMustFitOneBlock)
{
    Message wire = Wire(0x34330808, "CANCEL", "QDW_TO_QRW_CANCEL_REQ");
    wire.body = Indented(wire.body);
    auto cancel = Addressed<CKXCallCancelReqMsg>({-1});
    cancel.SetHeader(HeaderOf(wire));
    EXPECT_EQ(Encoded(cancel), wire.Datagrams());

    const std::string quotes(32, '"');
    cancel.body.delLeaveMsg = 255;
    SetText(cancel.from.displayName, quotes);
    SetText(cancel.from.deviceId, quotes);
    SetText(cancel.from.host, quotes);
    cancel.to = cancel.from;
    EXPECT_TRUE(Encoded(cancel).empty());
}

TEST(SessionMsg, DoorMessages)
{
    ExpectFlatForm(Addressed<CKXUnlockReqMsg>(), Wire(0x33340301, "UNLOCK", "QRW_TO_QDW_UNLOCK_REQ"));
    const std::string refusal = "<content><ret-code>801</ret-code></content>";
    ExpectFlatForm(Addressed<CKXUnlockRspMsg>(),
                   Wire(0x34330302, "UNLOCK", "QDW_TO_QRW_UNLOCK_RSP", refusal, 801));
    ExpectBlockForm(Addressed<CKXUnlockRspMsg>(),
                    Wire(0x34330302, "Control", "qdw to qrw unlock response", refusal, 801));
    EXPECT_EQ(EncodedFlat(CKXEventReqMsg()), std::nullopt);

    ExpectFlatForm(
        Addressed<CKXMonitorStartReqMsg>(),
        Wire(0x33340501, "MONITOR", "QRW_TO_QDW_MONITOR_START_REQ", "<content><media-detail/></content>"));
    ExpectFlatForm(Addressed<CKXMonitorStopReqMsg>(),
                   Wire(0x33340503, "MONITOR", "QRW_TO_QDW_MONITOR_STOP_REQ"));
    ExpectFlatForm(Addressed<CKXMonitorStartShoutReqMsg>(),
                   Wire(0x36340505, "MONITOR", "QNW_TO_QDW_MONITOR_START_SHOUT_REQ",
                        "<content><audio-send/></content>"));
    ExpectBlockForm(Addressed<CKXMonitorStartShoutReqMsg>({1, 2, 0, "", 0}),
                    Wire(0x34330506, "Monitor", "qdw to qrw start shout response",
                         Tag("content", Tag("audio-send", "<encoding>1</encoding><bitrate>2</bitrate>"))));
}

TEST(SessionMsg, OnlyAnEventNeedsHeaderAndContentButTakesAnyRoot)
{
    ExpectStrictness<CKXEventReqMsg>({false, true, true});
    ExpectStrictness<CKXCallReqMsg>({true});
    ExpectStrictness<CKXCallRspRingMsg>({true});
    ExpectStrictness<CKXCallCancelReqMsg>({true});
    ExpectStrictness<CKXMonitorStartReqMsg>({true});
    ExpectStrictness<CKXMonitorStartShoutReqMsg>({true});
}

TEST(SessionMsg, AnEventsDataLengthIsThatOfItsData)
{
    CKXEventReqMsg event;
    ASSERT_EQ(
        DecodeInto(event, {0, 0, 0, 0, PeerBody("<msg-resv1>100</msg-resv1><msg-resv2>YQBi</msg-resv2>")}),
        0);
    EXPECT_EQ(event.body.dataLength, 3);
}

} // namespace
} // namespace kxtest
