#include "session/Scene.h"

#include "conn/KXConnUser.h"

#include <cstring>

namespace kxtest {
namespace {

constexpr MonitorParam kParam{1, 2, 3, 4, 5, "10.0.0.9", 65535};
const std::string kDetail = "<media-detail><media-type>1</media-type><bitrate>3</bitrate>"
                            "<transport-protocol>5</transport-protocol><ip-address>10.0.0.9</ip-address>"
                            "<receive-port>65535</receive-port><format-type>2</format-type>"
                            "<frame-rate>4</frame-rate></media-detail>";

class MonitorTest : public SessionTest {
protected:
    /// Returns the answer that would accept it.
    Message Start()
    {
        EXPECT_EQ(KX_StartMonitor(instance, connection, &id, &kParam, nullptr), KX_OK);
        request = peer.Expect(0x0501);
        Message answer = request.Answer(200, PeerBody(kDetail, kUnitToDoor));
        session = answer.session |= kHighWord;
        return answer;
    }
    HostEvent Establish()
    {
        peer.Send(Start());
        return ExpectEvent(KX_MONITOR_STARTED, kParam.mediaType);
    }

    int Stop(uint8_t establishedOnly = 0)
    {
        return KX_StopMonitor(instance, connection, id, establishedOnly);
    }
    HostEvent ExpectEvent(int32_t code, int result)
    {
        return ExpectResult(KX_EVENT_MONITOR, code, id, result);
    }
    void ExpectEnd(int32_t code, int result)
    {
        EXPECT_STREQ(ExpectEvent(code, result).record.to.deviceId, "D0001");
        EXPECT_EQ(Stop(), KX_ERR_NO_MONITOR_TO_STOP);
    }

    Message FromDoor(uint8_t command, uint16_t status = 0, uint32_t auth = kAuth) const
    {
        return {0x34330500U | command, 9, auth, status, PeerBody("", kUnitToDoor), session};
    }
    Message FromUnit(uint8_t command, const std::string& action, uint32_t cseq, uint16_t status = 0) const
    {
        const std::string head = Head("Monitor", "qrw to qdw " + action, cseq, session) + kUnitToDoor;
        return {0x33340500U | command, cseq, kAuth, status, Body(head), session};
    }

    uint32_t id = 0;
    uint64_t session = 0;
    Message request;
};

TEST_F(MonitorTest, StartsAndStops)
{
    const HostEvent started = Establish();
    const uint32_t low = static_cast<uint32_t>(session);
    const std::string head = Head("Monitor", "qrw to qdw start monitor request", request.cseq, low);
    EXPECT_EQ(request, (Message{0x33340501, request.cseq, kAuth, 0,
                                Body(head + kUnitToDoor, Tag("content", kDetail)), low}));
    EXPECT_EQ(std::memcmp(&started.record.data.monitor, &kParam, offsetof(MonitorParam, receivePort) + 2), 0);

    ASSERT_EQ(Stop(1), KX_OK);
    EXPECT_EQ(Stop(), KX_ERR_WRONG_STATE);
    const Message stop = peer.Receive();
    EXPECT_EQ(stop, FromUnit(3, "stop monitor request", stop.cseq));
    peer.Send(stop.Answer(200, stop.body));
    ExpectEnd(KX_MONITOR_STOP_ANSWER, KX_RESULT_OK);
}

TEST_F(MonitorTest, AStartThatComesToNothingIsReported)
{
    Message refusal = Start();
    refusal.status = 803;
    peer.Send(refusal);
    ExpectEnd(KX_MONITOR_ENDED, KX_RESULT_STATUS_803);

    Message broken = Start();
    broken.body = "<kx_msg><content>";
    peer.Send(broken);
    ExpectEnd(KX_MONITOR_ENDED, KX_RESULT_OTHER);

    SetTimeout(kSoonMs);
    Message trying = Start();
    trying.status = 100;
    peer.Send(trying);
    ExpectEnd(KX_MONITOR_ENDED, KX_RESULT_TIMEOUT);
}

TEST_F(MonitorTest, AStartThatFailsLeavesNothing)
{
    const PartyInfo console{KX_DEVICE_QNW, "", "", "N0001"};
    EXPECT_EQ(KX_StartMonitor(instance, connection, &id, &kParam, &console), KX_ERR_WRONG_PEER_TYPE);
    EXPECT_EQ(KX_StartMonitor(instance, connection, &id, nullptr, nullptr), KX_ERR_INVALID_PARAM);
    {
        const FailingSends failing;
        EXPECT_EQ(KX_StartMonitor(instance, connection, &id, &kParam, nullptr), KX_ERR_SOCKET);
    }
    Unregister();
    EXPECT_EQ(KX_StartMonitor(instance, connection, &id, &kParam, nullptr), KX_ERR_WRONG_STATE);
    EXPECT_EQ(id, 0U);
    EXPECT_EQ(KX_MonitorRelease(instance, connection, 0), KX_ERR_NO_MONITOR_TO_RELEASE);
}

TEST_F(MonitorTest, StrayMessagesChangeNothing)
{
    const Message answer = Start();
    Message forged = answer, stale = answer;
    forged.auth = 1;
    ++stale.cseq;
    for (const Message& stray : {forged, stale, FromDoor(3), FromDoor(4, 200)})
        peer.Send(stray);
    ExpectSilence();
    peer.Send(answer);
    ExpectEvent(KX_MONITOR_STARTED, kParam.mediaType);

    ASSERT_EQ(Stop(), KX_OK);
    const Message stop = peer.Expect(0x0503);
    Message otherSession = forged = stale = stop.Answer(200);
    forged.auth = 1;
    ++stale.cseq;
    otherSession.session += kHighWord;
    for (const Message& stray :
         {answer, forged, stale, otherSession, stop.Answer(100), FromDoor(3, 0, 1), FromDoor(1), FromDoor(5),
          FromDoor(6, 200), FromDoor(7), FromDoor(8, 200), FromDoor(9)})
        peer.Send(stray);
    ExpectSilence();
    peer.Send(stop.Answer(801, stop.body));
    ExpectEnd(KX_MONITOR_STOP_ANSWER, KX_RESULT_REFUSED);
}

TEST_F(MonitorTest, AStopWhileTheStartIsPendingIsCompletedByItsAnswer)
{
    const Message started = Start();
    EXPECT_EQ(Stop(1), KX_ERR_WRONG_STATE);
    ASSERT_EQ(Stop(0), KX_OK);
    Message stopped = peer.Expect(0x0503).Answer(200, PeerBody("", kUnitToDoor));
    stopped.session = session;
    peer.Send(started);
    peer.Send(stopped);
    ExpectEnd(KX_MONITOR_STOP_ANSWER, KX_RESULT_OK);
}

TEST_F(MonitorTest, AStopThatWasNotSentChangesNothingAndOneThatWasTimesOut)
{
    const Message started = Start();
    {
        const FailingSends failing;
        EXPECT_EQ(Stop(), KX_ERR_SOCKET);
    }
    KX_SetSessionHeartbeat(instance, 0);
    peer.Send(started);
    ExpectEvent(KX_MONITOR_STARTED, kParam.mediaType);

    SetTimeout(kSoonMs);
    ASSERT_EQ(Stop(), KX_OK);
    ExpectEnd(KX_MONITOR_STOP_ANSWER, KX_RESULT_TIMEOUT);
}

TEST_F(MonitorTest, TheDoorUnitMayStopIt)
{
    Establish();
    Message stop = FromDoor(3);
    stop.session = kHighWord; // its own half is enough
    peer.Send(stop);
    EXPECT_EQ(peer.Receive(), FromUnit(4, "stop monitor response", 9, 200));
    ExpectEnd(KX_MONITOR_ENDED, KX_RESULT_OK);

    Establish();
    const FailingSends failing;
    peer.Send(FromDoor(3));
    ExpectEnd(KX_MONITOR_ENDED, KX_RESULT_OTHER);
}

TEST_F(MonitorTest, AHostThatDeclinesThePictureStopsIt)
{
    host.Return(KX_RESULT_REFUSED);
    Establish();
    peer.Send(peer.Expect(0x0503).Answer(200, PeerBody("", kUnitToDoor)));
    ExpectEnd(KX_MONITOR_STOP_ANSWER, KX_RESULT_OK);

    const Message started = Start();
    const FailingSends failing;
    peer.Send(started);
    ExpectEvent(KX_MONITOR_STARTED, kParam.mediaType);
    ExpectEnd(KX_MONITOR_ENDED, KX_RESULT_OTHER);
}

TEST_F(MonitorTest, MonitorsStartedTogetherKeepTheirMessagesApart)
{
    uint32_t ids[8];
    for (uint32_t& each : ids)
        ASSERT_EQ(KX_StartMonitor(instance, connection, &each, &kParam, nullptr), KX_OK);
    std::vector<Message> answers;
    while (answers.size() < std::size(ids))
        answers.push_back(peer.Receive().Answer(801));
    for (size_t index = answers.size(); index-- > 0;) {
        peer.Send(answers[index]);
        ExpectResult(KX_EVENT_MONITOR, KX_MONITOR_ENDED, ids[index], KX_RESULT_REFUSED);
    }
}

TEST_F(MonitorTest, EndsOnTheFourthTickWithoutAGenuineAnswer)
{
    Stepper stepper(Connection());
    const Message started = Start();
    SetTimeout(1);
    stepper.Deliver(started);
    ExpectEvent(KX_MONITOR_STARTED, kParam.mediaType);

    stepper.Tick(3);
    Connection().SetKeepAliveLost(2);
    stepper.Deliver(FromDoor(10, 200));
    EXPECT_EQ(Connection().GetKeepAliveLost(), 0U);
    stepper.Tick(3);
    stepper.Deliver(FromDoor(10, 200, 1));
    EXPECT_EQ(host.Waiting(), 0U);
    stepper.Tick();
    ExpectEnd(KX_MONITOR_ENDED, KX_RESULT_HEARTBEAT_LOST);
    for (int beat = 0; beat < 6; ++beat)
        EXPECT_EQ(peer.Receive(), FromUnit(9, "unknown", 0));
    EXPECT_FALSE(peer.ReceiveBlock(0));
}

TEST_F(MonitorTest, HostMayEndItInAnyWayWhileHearingThatItStarted)
{
    const std::function<int()> endings[] = {[&] { return KX_MonitorRelease(instance, connection, id); },
                                            [&] { return Connection().ReleaseRegister(); },
                                            [&] { return KX_ReleaseInstance(instance); }};
    for (const auto& end : endings) {
        if (!Connection().State().IsRegistered())
            connection = RegisterWith(peer, RecordFor(peer));
        Stepper stepper(Connection());
        When(KX_MONITOR_STARTED, [&](uint32_t) { EXPECT_EQ(end(), KX_OK); });
        const Message started = Start();
        SetTimeout(1);
        stepper.Deliver(started);
        stepper.Tick(4);
        SetTimeout(kNeverMs);

        ExpectEvent(KX_MONITOR_STARTED, kParam.mediaType);
        EXPECT_EQ(host.Waiting(), 0U);
        EXPECT_FALSE(peer.ReceiveBlock(0));
        EXPECT_NE(KX_MonitorRelease(instance, connection, id), KX_OK);
    }
}

} // namespace
} // namespace kxtest
