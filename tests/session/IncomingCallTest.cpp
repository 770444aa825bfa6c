#include "session/CallScene.h"

#include "conn/KXConnUser.h"
#include "support/Log.h"

namespace kxtest {
namespace {

using IncomingCall = CallTest;

TEST_F(IncomingCall, RingsTalksAndIsHungUp)
{
    host.React([](uint32_t, KXHostEvent& event) {
        if (event.code == KX_CALL_INCOMING) {
            ExpectMedia(event.data.call.media);
            EXPECT_STREQ(event.to.deviceId, "R0001");
            event.data.call = {{}, {30, 20, 90, 1}};
            event.data.call.media.videoSend.port = 99;
        }
        return KX_RESULT_OK;
    });
    // Whoever the caller meant, it has reached this unit.
    Message invitation = Invitation();
    invitation.body.replace(invitation.body.find("R0001"), 5, "R0999");
    invitation.body.replace(invitation.body.find("0.0.0.0"), 7, "10.0.0.5");
    peer.Send(invitation);
    const Message ring = HearAnswer();
    EXPECT_EQ(static_cast<uint32_t>(session), invitation.session);
    EXPECT_NE(session >> 32, 0U);
    EXPECT_EQ(ring, FromUnit(kInviteAnswer, "Invite response", 40, 180,
                             Tag("content", kRingXml + "<video-send><port>99</port></video-send>")));

    ASSERT_EQ(Accept(), KX_OK);
    EXPECT_EQ(peer.Receive(), FromUnit(kInviteAnswer, "Invite response", 40, 200, Tag("content", kMediaXml)));
    EXPECT_EQ(Status(), KX_CALL_STATUS_INVITING);
    for (const int result :
         {Accept(), KX_RefuseCall(instance, connection, id), KX_CancelCall(instance, connection, id, 0),
          KX_Preview(instance, connection, id, &kMedia.videoSend)})
        EXPECT_EQ(result, KX_ERR_WRONG_STATE);

    peer.Send(FromDoor(kAck, 40));
    ExpectEvent(KX_CALL_ACKNOWLEDGED, KX_RESULT_OK);
    EXPECT_EQ(Status(), KX_CALL_STATUS_TALKING);

    peer.Send(FromDoor(kBye, 41));
    EXPECT_EQ(peer.Receive(), FromUnit(kBye + 1, "Bye response", 41, 200));
    ExpectEnd(KX_CALL_ENDED, KX_RESULT_OK);
    EXPECT_THAT(ReadLog(),
                testing::HasSubstr("CKXCall::OnCallReq() : process ok. from D0001 to R0001 call sessionId " +
                                   std::to_string(session >> 32) + "1 call id " + std::to_string(id) +
                                   " rsp 180."));
}

TEST_F(IncomingCall, IsRefusedByTheHostsResultOrLater)
{
    const auto expectRefusal = [&](const Message& answer, uint16_t status) {
        EXPECT_EQ(answer, FromUnit(kInviteAnswer, "Invite response", 40, status, "<content/>"));
        EXPECT_EQ(Status(), KX_ERR_NO_CALL);
    };
    BeRung();
    ASSERT_EQ(KX_RefuseCall(instance, connection, id), KX_OK);
    expectRefusal(peer.Receive(), 801);

    for (const auto& [result, status] :
         {std::pair{-7, 801}, {-8, 804}, {-10, 803}, {-12, 807}, {-9, 801}, {1, 801}}) {
        host.Return(result);
        expectRefusal(BeRung(), static_cast<uint16_t>(status));
    }
}

TEST_F(IncomingCall, ARepeatedInvitationIsAnotherCall)
{
    const Message invitation = Invitation();
    peer.Send(invitation);
    peer.Send(invitation);
    const uint64_t firstSession = HearAnswer().session;
    const uint32_t first = id;
    EXPECT_NE(HearAnswer().session, firstSession);
    EXPECT_NE(id, first);
}

TEST_F(IncomingCall, IsCancelledWithAValueForTheHost)
{
    When(KX_CALL_CANCELLED, [&](uint32_t call) {
        EXPECT_EQ(KX_GetCallStatus(instance, connection, call), KX_CALL_STATUS_RING_BACK);
    });
    for (const auto& [content, value] : {std::pair{Tag("del-leave-msg", "7"), 7}, {"", 0}}) {
        BeRung();
        Message cancel = FromDoor(kCancel, 41, 0, content);
        cancel.session = static_cast<uint32_t>(session); // the caller missed the ring
        peer.Send(cancel);
        EXPECT_EQ(peer.Receive(), FromUnit(kCancel + 1, "Cancel response", 41, 200));
        ExpectEnd(KX_CALL_CANCELLED, value);
    }
}

TEST_F(IncomingCall, HostDecidesOnPreviewAndLeavingAMessage)
{
    BeRung();
    peer.Send(FromDoor(kLeaveMsg, 41));
    ExpectEvent(KX_CALL_LEAVE_MSG_REQUEST, 0);
    EXPECT_EQ(peer.Receive(), FromUnit(kLeaveMsg + 1, "leave word response", 41, 200));
    EXPECT_EQ(Status(), KX_CALL_STATUS_INVITING);

    host.Return(KX_RESULT_FAILED);
    session += kHighWord; // which a preview request may change
    peer.Send(FromDoor(kPreview, 42));
    ExpectEvent(KX_CALL_PREVIEW_REQUEST, 0);
    EXPECT_EQ(peer.Receive(), FromUnit(kPreview + 1, "preview response", 42, 801));
    EXPECT_EQ(Status(), KX_CALL_STATUS_RING_BACK);
}

TEST_F(IncomingCall, StrayRequestsAreNotAnswered)
{
    BeRung();
    for (const uint8_t command : {kInvite, kAck, kPreview, kLeaveMsg, kCancel, kBeat}) {
        Message forged = FromDoor(command, 40);
        forged.auth = 1;
        peer.Send(forged);
    }
    for (const uint8_t command : {kAck, kLeaveMsg}) {
        Message otherSession = FromDoor(command, 40);
        otherSession.session += kHighWord;
        peer.Send(otherSession);
    }
    peer.Send(FromDoor(kAck, 41));
    peer.Send(FromDoor(kBye, 41));
    ExpectSilence();
    EXPECT_EQ(Status(), KX_CALL_STATUS_INVITING);

    BeRungAndTalk();
    for (const uint8_t command : {kAck, kPreview, kLeaveMsg, kCancel})
        peer.Send(FromDoor(command, 40));
    ExpectSilence();
}

TEST_F(IncomingCall, BeforeTheAcknowledgementEitherSideMayHangUpOrItTimesOut)
{
    const auto accept = [&] {
        ASSERT_EQ(Accept(), KX_OK);
        peer.Expect(0x0802);
    };
    BeRung();
    accept();
    ASSERT_EQ(Hangup(), KX_OK);
    peer.Send(FromDoor(kBye + 1, peer.Expect(0x080A).cseq, 200));
    ExpectEnd(KX_CALL_HANGUP_ANSWER, KX_RESULT_OK);

    BeRung();
    accept();
    peer.Send(FromDoor(kBye, 41));
    peer.Expect(0x080B);
    ExpectEnd(KX_CALL_ENDED, KX_RESULT_OK);

    BeRung();
    ExpectSilence();
    SetTimeout(kSoonMs);
    accept();
    ExpectEnd(KX_CALL_ACKNOWLEDGED, KX_RESULT_TIMEOUT);
}

TEST_F(IncomingCall, EndsOnTheFourthTickWithoutTheCallersHeartbeat)
{
    Stepper stepper(Connection());
    SetTimeout(1);
    stepper.Deliver(Invitation());
    HearAnswer();
    stepper.Tick(3);
    stepper.Deliver(FromDoor(kBeat, 5));
    EXPECT_EQ(peer.Receive(), FromUnit(kBeatAnswer, "unknown", 5, 200));
    stepper.Tick(3);
    EXPECT_EQ(host.Waiting(), 0U);
    stepper.Tick();
    ExpectEnd(KX_CALL_ENDED, KX_RESULT_HEARTBEAT_LOST);
    EXPECT_FALSE(peer.ReceiveBlock(0));
}

TEST_F(IncomingCall, NoCallStaysBehindWhenItsLastMessageCannotBeSent)
{
    const auto unanswerable = [&](const Message& request, const std::function<void()>& expect) {
        const FailingSends failing;
        peer.Send(request);
        expect();
    };
    BeRung();
    unanswerable(FromDoor(kCancel, 41), [&] { ExpectEnd(KX_CALL_CANCELLED, 0); });
    BeRungAndTalk();
    unanswerable(FromDoor(kBye, 41), [&] { ExpectEnd(KX_CALL_ENDED, KX_RESULT_OK); });
    BeRung();

    const FailingSends failing;
    EXPECT_EQ(KX_RefuseCall(instance, connection, id), KX_ERR_FAILED);
    EXPECT_EQ(Status(), KX_ERR_NO_CALL);

    peer.Send(Invitation());
    id = host.Expect(KX_EVENT_CALL, KX_CALL_INCOMING).id;
    ExpectEnd(KX_CALL_ENDED, KX_RESULT_OTHER);

    host.Return(KX_RESULT_REFUSED);
    peer.Send(Invitation());
    id = host.Expect(KX_EVENT_CALL, KX_CALL_INCOMING).id;
    EXPECT_EQ(Status(), KX_ERR_NO_CALL);
}

TEST_F(IncomingCall, OnlySomeMisusesBecomeTheLastError)
{
    const auto expect = [](int result, int expected, bool recorded) {
        EXPECT_EQ(result, expected);
        EXPECT_EQ(KX_GetLastError() == expected, recorded) << expected;
        MarkLastError();
    };
    MarkLastError();
    expect(KX_AcceptCall(instance, 0, 1, nullptr), KX_ERR_INVALID_PARAM, true);
    expect(KX_Preview(instance, 0, 1, nullptr), KX_ERR_INVALID_PARAM, true);
    expect(KX_LeaveMsg(instance, 0, 1, nullptr), KX_ERR_INVALID_PARAM, false);
    expect(KX_AcceptCall(instance, 0, 1, &kMedia), KX_ERR_NOT_CONNECTED, true);
    expect(KX_RefuseCall(instance, 0, 1), KX_ERR_NOT_CONNECTED, true);
    expect(KX_Hangup(instance, 0, 1), KX_ERR_NOT_CONNECTED, false);
    expect(Accept(), KX_ERR_NO_CALL, false);
}

} // namespace
} // namespace kxtest
