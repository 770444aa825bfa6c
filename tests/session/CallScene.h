// One call between the unit and the door, placed by either.
#pragma once

#include "session/Scene.h"

namespace kxtest {

inline constexpr CallMedia kMedia{
    {1, 2, 3, 4, 5, "10.0.0.9", 6}, {0, 0, 0, 0, 0, "", 7}, {8, 9, 10, "10.0.0.9", 11}, {0, 0, 0, "", 12}};
inline const std::string kMediaXml =
    "<audio-send><port>12</port></audio-send>"
    "<audio-receive><media-trans-protocol>10</media-trans-protocol><encoding>8</encoding>"
    "<ip-address>10.0.0.9</ip-address><port>11</port><bitrate>9</bitrate></audio-receive>"
    "<video-receive><media-trans-protocol>5</media-trans-protocol><encoding>1</encoding>"
    "<ip-address>10.0.0.9</ip-address><port>6</port><bitrate>3</bitrate><frame-rate>4</frame-rate>"
    "<media-format>2</media-format></video-receive>"
    "<video-send><port>7</port></video-send>";
inline const std::string kRingXml =
    "<msg-info><max-ring-time>30</max-ring-time><max-leave-time>20</max-leave-time>"
    "<max-talk-time>90</max-talk-time><media-save-flag>1</media-save-flag></msg-info>";

enum CallCommand : uint8_t {
    kInvite = 1,
    kInviteAnswer,
    kAck,
    kPreview,
    kLeaveMsg = 6,
    kCancel = 8,
    kBye = 10,
    kBeat = 12,
    kBeatAnswer
};

class CallTest : public SessionTest {
protected:
    /// Places a call and returns the invitation. `session` is then what the door will answer with.
    Message Place()
    {
        EXPECT_EQ(KX_Call(instance, connection, &id, &kMedia, nullptr), KX_OK);
        const Message invitation = peer.Expect(0x0801);
        parties = kUnitToDoor;
        session = invitation.session | kHighWord;
        inviteCseq = invitation.cseq;
        return invitation;
    }
    Message InviteAnswer(uint16_t status) const
    {
        return FromDoor(kInviteAnswer, inviteCseq, status, (status == 180 ? kRingXml : "") + kMediaXml);
    }
    void PlaceAndRing()
    {
        Place();
        peer.Send(InviteAnswer(180));
        host.Expect(KX_EVENT_CALL, KX_CALL_RINGING);
    }

    Message Invitation()
    {
        parties = kDoorToUnit;
        session = static_cast<uint32_t>(session) + 1;
        inviteCseq = 40;
        return FromDoor(kInvite, inviteCseq, 0, kMediaXml);
    }
    /// Takes the incoming-call event and returns the unit's first answer, whose session id the door adopts.
    Message HearAnswer()
    {
        id = host.Expect(KX_EVENT_CALL, KX_CALL_INCOMING).id;
        const Message answer = peer.Expect(0x0802);
        session = answer.session;
        return answer;
    }
    Message BeRung()
    {
        peer.Send(Invitation());
        return HearAnswer();
    }
    void BeRungAndTalk()
    {
        BeRung();
        EXPECT_EQ(Accept(), KX_OK);
        peer.Expect(0x0802);
        peer.Send(FromDoor(kAck, inviteCseq));
        ExpectEvent(KX_CALL_ACKNOWLEDGED, KX_RESULT_OK);
    }

    Message FromDoor(uint8_t command, uint32_t cseq, uint16_t status = 0,
                     const std::string& content = {}) const
    {
        return {0x34330800U | command, cseq, kAuth, status, PeerBody(content, parties), session};
    }
    Message FromUnit(uint8_t command, const std::string& action, uint32_t cseq, uint16_t status = 0,
                     const std::string& content = {}) const
    {
        const std::string head = Head("Call", "qrw to qdw " + action, cseq, session) + parties;
        return {0x33340800U | command, cseq, kAuth, status, Body(head, content), session};
    }

    int Accept() { return KX_AcceptCall(instance, connection, id, &kMedia); }
    int Hangup() { return KX_Hangup(instance, connection, id); }
    int Status() { return KX_GetCallStatus(instance, connection, id); }

    void ExpectEvent(int32_t code, int result)
    {
        const KXHostEvent event = ExpectResult(KX_EVENT_CALL, code, id, result).record;
        EXPECT_STREQ(event.from.deviceId, parties == kUnitToDoor ? "R0001" : "D0001");
        EXPECT_STREQ(event.to.deviceId, parties == kUnitToDoor ? "D0001" : "R0001");
    }
    void ExpectEnd(int32_t code, int result)
    {
        ExpectEvent(code, result);
        EXPECT_EQ(Status(), KX_ERR_NO_CALL);
    }
    static void ExpectMedia(const CallMedia& media)
    {
        EXPECT_THAT((std::vector{media.videoReceive.port, media.videoSend.port, media.audioReceive.port,
                                 media.audioSend.port}),
                    testing::ElementsAre(6, 7, 11, 12));
    }

    uint32_t id = 0;
    uint64_t session = 0;
    uint32_t inviteCseq = 0;
    std::string parties;
};

} // namespace kxtest
