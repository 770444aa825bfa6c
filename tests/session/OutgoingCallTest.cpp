#include "session/CallScene.h"

#include "conn/KXConnUser.h"

#include <set>
#include <utility>

namespace kxtest {
namespace {

using OutgoingCall = CallTest;

TEST_F(OutgoingCall, RingsTalksAndHangsUp)
{
    const Message invitation = Place();
    const uint64_t answered = std::exchange(session, static_cast<uint32_t>(session));
    EXPECT_EQ(invitation, FromUnit(kInvite, "Invite request", 0, 0, Tag("content", kMediaXml)));
    session = answered;
    EXPECT_EQ(Status(), KX_CALL_STATUS_INVITING);
    EXPECT_EQ(Hangup(), KX_ERR_WRONG_STATE);

    peer.Send(InviteAnswer(100));
    peer.Send(InviteAnswer(180));
    const KXCallOffer ring = host.Expect(KX_EVENT_CALL, KX_CALL_RINGING).record.data.call;
    ExpectMedia(ring.media);
    EXPECT_EQ(ring.ring.maxTalkTime, 90);
    EXPECT_EQ(Status(), KX_CALL_STATUS_RING_BACK);

    peer.Send(InviteAnswer(200));
    ExpectMedia(host.Expect(KX_EVENT_CALL, KX_CALL_ACCEPTED).record.data.call.media);
    EXPECT_EQ(peer.Receive(), FromUnit(kAck, "ack", 0));
    EXPECT_EQ(Status(), KX_CALL_STATUS_TALKING);

    ASSERT_EQ(Hangup(), KX_OK);
    EXPECT_EQ(peer.Receive(), FromUnit(kBye, "Bye request", 1));
    peer.Send(FromDoor(kBye + 1, 1, 200));
    ExpectEnd(KX_CALL_HANGUP_ANSWER, KX_RESULT_OK);
}

TEST_F(OutgoingCall, NamesItsCalleeAndHasASessionIdOfItsOwn)
{
    for (int call = 0; call < 8; ++call)
        ASSERT_EQ(KX_Call(instance, connection, &id, &kMedia, &kSideDoor), KX_OK);
    std::set<uint64_t> sessions;
    for (int call = 0; call < 8; ++call) {
        const Message invitation = peer.Receive();
        EXPECT_THAT(invitation.body, testing::HasSubstr(kUnitToSideDoor));
        EXPECT_TRUE(sessions.insert(invitation.session).second);
    }
}

TEST_F(OutgoingCall, EndsWhenRefusedOrUnanswered)
{
    for (const auto& [status, result] : {std::pair{804, KX_RESULT_STATUS_804}, {300, KX_RESULT_OTHER}}) {
        Place();
        peer.Send(InviteAnswer(static_cast<uint16_t>(status)));
        ExpectEnd(KX_CALL_ENDED, result);
    }
    SetTimeout(kSoonMs);
    Place();
    peer.Send(InviteAnswer(100));
    ExpectEnd(KX_CALL_ENDED, KX_RESULT_TIMEOUT);
}

TEST_F(OutgoingCall, RingAndAcknowledgementEachStopTheRequestTimer)
{
    Stepper stepper(Connection());
    KX_SetSessionHeartbeat(instance, 0);
    SetTimeout(1);
    for (const auto& [status, reached] :
         {std::pair{180, KX_CALL_STATUS_RING_BACK}, {200, KX_CALL_STATUS_TALKING}}) {
        Place();
        stepper.Deliver(InviteAnswer(static_cast<uint16_t>(status)));
        stepper.Tick(5);
        EXPECT_EQ(Status(), reached);
    }
}

TEST_F(OutgoingCall, StrayAnswersChangeNothing)
{
    Place();
    std::vector<Message> strays(6, InviteAnswer(801));
    strays[0].auth = 1;
    ++strays[1].cseq;
    strays[1].session += kHighWord; // and must not be adopted
    ++strays[2].session;
    strays[3].body = PeerBody("", kDoorToUnit);
    strays[4].body = "<kx_msg>";
    strays[5].type = 0x3433080E;
    for (const Message& stray : strays)
        peer.Send(stray);
    peer.Send(InviteAnswer(180));
    host.Expect(KX_EVENT_CALL, KX_CALL_RINGING);

    // From now on the high word counts too.
    session += kHighWord;
    peer.Send(InviteAnswer(801));
    ExpectSilence();
}

TEST_F(OutgoingCall, IsNotAcknowledgedWhenTheHostDeclinesOrCancels)
{
    PlaceAndRing();
    host.Return(KX_RESULT_REFUSED);
    peer.Send(InviteAnswer(200));
    host.Expect(KX_EVENT_CALL, KX_CALL_ACCEPTED);

    When(KX_CALL_ACCEPTED,
         [&](uint32_t call) { EXPECT_EQ(KX_CancelCall(instance, connection, call, 0), KX_OK); });
    peer.Send(InviteAnswer(200));
    host.Expect(KX_EVENT_CALL, KX_CALL_ACCEPTED);
    const Message cancel = peer.Expect(0x0808);
    peer.Send(InviteAnswer(200));
    ExpectSilence();
    peer.Send(cancel.Answer(200, cancel.body));
    ExpectEnd(KX_CALL_CANCEL_ANSWER, KX_RESULT_OK);
}

TEST_F(OutgoingCall, IsCancelledInIndentedTextEvenBeforeTheFirstAnswer)
{
    const uint64_t low = Place().session;
    ASSERT_EQ(KX_CancelCall(instance, connection, id, 0), KX_OK);
    const std::string body =
        Body(Head("CANCEL", "", 1, low) + parties, Tag("content", Tag("del-leave-msg", "0")));
    EXPECT_EQ(peer.Receive(), (Message{0x33340808, 1, kAuth, 0, Indented(body), low}));
    peer.Send(FromDoor(kCancel + 1, 1, 200));
    ExpectEnd(KX_CALL_CANCEL_ANSWER, KX_RESULT_OK);
}

TEST_F(OutgoingCall, APlacementThatFailsLeavesNoCall)
{
    Place();
    const uint32_t previous = std::exchange(id, 0);
    EXPECT_EQ(KX_Call(instance, connection, &id, nullptr, nullptr), KX_ERR_INVALID_PARAM);
    EXPECT_EQ(KX_Call(instance, connection + 1, &id, &kMedia, nullptr), KX_ERR_NO_CONNECTION);
    EXPECT_EQ(KX_GetLastError(), KX_ERR_NO_CONNECTION);
    {
        const FailingSends failing;
        EXPECT_EQ(KX_Call(instance, connection, &id, &kMedia, nullptr), KX_ERR_SOCKET);
    }
    EXPECT_EQ(KX_GetCallStatus(instance, connection, previous + 1), KX_ERR_NO_CALL);
    Unregister();
    EXPECT_EQ(KX_Call(instance, connection, &id, &kMedia, nullptr), KX_ERR_WRONG_STATE);
    EXPECT_EQ(id, 0U);
}

TEST_F(OutgoingCall, BelongsToItsConnectionAndEndsSilentlyWithIt)
{
    Peer other;
    const uint32_t otherConnection = RegisterWith(other, RecordFor(other, KX_DEVICE_QDW, "D0002"));
    uint32_t otherCall = 0;
    ASSERT_EQ(KX_Call(instance, otherConnection, &otherCall, &kMedia, nullptr), KX_OK);
    other.Expect(0x0801);
    Place();
    EXPECT_EQ(KX_CallRelease(instance, otherConnection, id), KX_ERR_NO_CALL);
    other.Send(InviteAnswer(801));
    ExpectSilence(other);

    Unregister();
    EXPECT_EQ(Status(), KX_ERR_NO_CALL);
    EXPECT_EQ(KX_CallRelease(instance, otherConnection, otherCall), KX_OK);
    ExpectSilence(other);
}

TEST_F(OutgoingCall, IsOutOfReachOnceItsConnectionIsLostOrReset)
{
    const auto expectOfEach = [&](uint32_t on, int expected) {
        EXPECT_THAT(
            (std::vector{KX_AcceptCall(instance, on, id, &kMedia), KX_RefuseCall(instance, on, id),
                         KX_CancelCall(instance, on, id, 0), KX_Preview(instance, on, id, &kMedia.videoSend),
                         KX_LeaveMsg(instance, on, id, &kMedia.audioSend), KX_Hangup(instance, on, id),
                         KX_GetCallStatus(instance, on, id), KX_CallRelease(instance, on, id)}),
            testing::Each(expected));
    };
    PlaceAndRing();
    Connection().SetKeepAliveLost(3);
    expectOfEach(connection, KX_ERR_NOT_CONNECTED);
    Unregister();
    expectOfEach(connection, KX_ERR_NO_CALL);

    // Nor does the next registration revive it, although the door grants the same auth value.
    const uint32_t former = std::exchange(connection, RegisterWith(peer, RecordFor(peer)));
    expectOfEach(former, KX_ERR_NOT_CONNECTED);
    expectOfEach(connection, KX_ERR_NO_CALL);
    peer.Send(InviteAnswer(200));
    ExpectSilence();
    EXPECT_EQ(Place().cseq, 1U);
}

TEST_F(OutgoingCall, EndsOnTheFourthTickWithoutAGenuineAnswer)
{
    Stepper stepper(Connection());
    Place();
    SetTimeout(1);
    stepper.Deliver(InviteAnswer(180));
    host.Expect(KX_EVENT_CALL, KX_CALL_RINGING);

    stepper.Tick(3);
    Message answer = FromDoor(kBeatAnswer, 0, 200);
    Connection().SetKeepAliveLost(2);
    stepper.Deliver(answer);
    EXPECT_EQ(Connection().GetKeepAliveLost(), 0U);
    stepper.Tick(3);
    answer.auth = 1;
    stepper.Deliver(answer);
    EXPECT_EQ(host.Waiting(), 0U);
    stepper.Tick();
    ExpectEnd(KX_CALL_ENDED, KX_RESULT_HEARTBEAT_LOST);
    for (int beat = 0; beat < 6; ++beat)
        EXPECT_EQ(peer.Receive(), FromUnit(kBeat, "unknown", 0));
    EXPECT_FALSE(peer.ReceiveBlock(0));
}

// The four requests that wait for an answer.

struct Request {
    const char* name;
    uint8_t command;
    int32_t event;
    int granted; ///< the call's status afterwards
    int (*send)(uint32_t instance, uint32_t connection, uint32_t call);
};

class CallRequestTest : public CallTest, public testing::WithParamInterface<Request> {
protected:
    void SetUp() override
    {
        CallTest::SetUp();
        KX_SetSessionHeartbeat(instance, 0);
        if (GetParam().command == kBye)
            BeRungAndTalk();
        else
            PlaceAndRing();
        before = Status();
    }
    int Send() { return GetParam().send(instance, connection, id); }
    Message Ask(uint16_t status)
    {
        EXPECT_EQ(Send(), KX_OK);
        const Message request = peer.Receive();
        EXPECT_EQ(request.type, 0x33340800U | GetParam().command);
        return request.Answer(status, request.body);
    }
    int StatusAfterFailure() const { return GetParam().granted == KX_ERR_NO_CALL ? KX_ERR_NO_CALL : before; }

    int before = 0;
};

INSTANTIATE_TEST_SUITE_P(
    Each, CallRequestTest,
    testing::Values(Request{"Cancel", kCancel, KX_CALL_CANCEL_ANSWER, KX_ERR_NO_CALL,
                            [](auto... ids) { return KX_CancelCall(ids..., 1); }},
                    Request{"Preview", kPreview, KX_CALL_PREVIEW_ANSWER, KX_CALL_STATUS_PREVIEWING,
                            [](auto... ids) { return KX_Preview(ids..., &kMedia.videoSend); }},
                    Request{"LeaveMsg", kLeaveMsg, KX_CALL_LEAVE_MSG_ANSWER, KX_CALL_STATUS_LEAVING_MSG,
                            [](auto... ids) { return KX_LeaveMsg(ids..., &kMedia.audioSend); }},
                    Request{"Bye", kBye, KX_CALL_HANGUP_ANSWER, KX_ERR_NO_CALL, KX_Hangup}),
    [](const auto& row) { return row.param.name; });

TEST_P(CallRequestTest, IsGrantedOnlyByItsOwnAnswer)
{
    const Message answer = Ask(200);
    EXPECT_EQ(Send(), KX_ERR_WRONG_STATE);
    Message forged = answer, stale = answer;
    forged.auth = 1;
    ++stale.cseq;
    peer.Send(forged);
    peer.Send(stale);
    ExpectSilence();

    peer.Send(answer);
    peer.Send(answer);
    ExpectEvent(GetParam().event, KX_RESULT_OK);
    ExpectSilence();
    EXPECT_EQ(Status(), GetParam().granted);
}

TEST_P(CallRequestTest, IsRefused)
{
    peer.Send(Ask(801));
    ExpectEvent(GetParam().event, KX_RESULT_REFUSED);
    EXPECT_EQ(Status(), StatusAfterFailure());
}

TEST_P(CallRequestTest, MayBeRepeatedWhenNotSentAndTimesOut)
{
    {
        const FailingSends failing;
        EXPECT_EQ(Send(), KX_ERR_FAILED);
    }
    SetTimeout(kSoonMs);
    Ask(200);
    ExpectEvent(GetParam().event, KX_RESULT_TIMEOUT);
    EXPECT_EQ(Status(), StatusAfterFailure());
    EXPECT_EQ(Send(), Status() == KX_ERR_NO_CALL ? KX_ERR_NO_CALL : KX_OK);
}

} // namespace
} // namespace kxtest
