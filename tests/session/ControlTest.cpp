// Unlocks and events.
#include "session/Scene.h"

#include <cstring>

namespace kxtest {
namespace {

const EventReqInfo kEvent{1, 2, -3, "me", "you", 3, {'a', 0, 'b'}};
const std::string kEventContent = "<msg-type>1</msg-type><msg-id>2</msg-id><msg-time>-3</msg-time>"
                                  "<msg-sender>me</msg-sender><msg-reciever>you</msg-reciever>"
                                  "<msg-resv1>3</msg-resv1><msg-resv2>YQBi</msg-resv2>";

struct Control {
    const char* name;
    uint32_t category;
    uint16_t command;
    std::string content;
    int (*send)(uint32_t instance, uint32_t connection, uint32_t* id, const PartyInfo* target);
};

class ControlRequestTest : public SessionTest, public testing::WithParamInterface<Control> {
protected:
    int Send(const PartyInfo* target = nullptr) { return GetParam().send(instance, connection, &id, target); }
    Message Ask()
    {
        EXPECT_EQ(Send(), KX_OK);
        return peer.Expect(GetParam().command);
    }
    HostEvent ExpectOutcome(uint32_t of, int result)
    {
        return ExpectResult(GetParam().category, KX_CODE_ANSWER, of, result);
    }

    uint32_t id = 0;
};

INSTANTIATE_TEST_SUITE_P(Both, ControlRequestTest,
                         testing::Values(Control{"unlock", KX_EVENT_UNLOCK, 0x0301, "", KX_Unlock},
                                         Control{
                                             "event", KX_EVENT_EVENT, 0x0303, Tag("content", kEventContent),
                                             [](uint32_t instance, uint32_t connection, uint32_t* id,
                                                const PartyInfo* target) {
                                                 return KX_Event(instance, connection, id, &kEvent, target);
                                             }}),
                         [](const auto& row) { return row.param.name; });

TEST_P(ControlRequestTest, GoesToThePeerAndNamesTheTarget)
{
    const auto expected = [&](uint32_t devices, const std::string& route, const std::string& parties) {
        const std::string head = Head("Control", route + GetParam().name + " request", id) + parties;
        return Message{devices | GetParam().command, id, kAuth, 0, Body(head, GetParam().content)};
    };
    const Message direct = Ask();
    EXPECT_EQ(direct, expected(0x33340000, "qrw to qdw ", kUnitToDoor));

    Peer server;
    connection = RegisterWith(server, RecordFor(server, KX_DEVICE_QMW, "M0001"));
    ASSERT_EQ(Send(&kSideDoor), KX_OK);
    EXPECT_EQ(server.Receive(), expected(0x33350000, "qrw to qmw ", kUnitToSideDoor));
    EXPECT_EQ(Send(), GetParam().category == KX_EVENT_UNLOCK ? KX_ERR_WRONG_PEER_TYPE : KX_OK);
}

TEST_P(ControlRequestTest, ComesFromAnIndoorUnitWhateverTheInstanceIs)
{
    const LocalInfo console{KX_DEVICE_QNW, "", "", "N0001"};
    ASSERT_EQ(KX_SetLocalInfo(instance, &console), KX_OK);
    const Message request = Ask();
    EXPECT_EQ(request.type, 0x33340000U | GetParam().command);
    EXPECT_THAT(request.body, testing::HasSubstr("<end-type>54</end-type></from>"));
}

TEST_P(ControlRequestTest, EachFinalAnswerEndsItsOwnRequestOnce)
{
    const Message first = Ask(), second = Ask(), third = Ask();
    peer.Send(second.Answer(100));
    peer.Send(second.Answer(804, PeerBody("", kUnitToSideDoor)));
    EXPECT_STREQ(ExpectOutcome(second.cseq, KX_RESULT_STATUS_804).record.to.deviceId, "D0002");

    Message forged = third.Answer(200);
    forged.auth = 1;
    peer.Send(forged);
    ExpectOutcome(third.cseq, KX_RESULT_STATUS_806);

    peer.Send(first.Answer(200));
    peer.Send(first.Answer(200));
    ExpectOutcome(first.cseq, KX_RESULT_OK);
    ExpectSilence();
}

TEST_P(ControlRequestTest, TimesOut)
{
    SetTimeout(kSoonMs);
    const Message request = Ask();
    EXPECT_STREQ(ExpectOutcome(id, KX_RESULT_TIMEOUT).record.to.deviceId, "D0001");
    peer.Send(request.Answer(200));
    ExpectSilence();
}

TEST_P(ControlRequestTest, AFailureLeavesNothing)
{
    Stepper stepper(Connection());
    SetTimeout(1);
    {
        const FailingSends failing;
        EXPECT_EQ(Send(), KX_ERR_FAILED);
    }
    stepper.Tick();
    Unregister();
    EXPECT_EQ(Send(), KX_ERR_WRONG_STATE);
    EXPECT_EQ(KX_GetLastError(), KX_ERR_WRONG_STATE);
    ++connection;
    EXPECT_EQ(Send(), KX_ERR_NO_CONNECTION);
    EXPECT_EQ(KX_GetLastError(), KX_ERR_NO_CONNECTION);
    EXPECT_EQ(id, 0U);
    EXPECT_EQ(host.Waiting(), 0U);
}

TEST_P(ControlRequestTest, OnlyAnEventOutlivesItsRegistration)
{
    Stepper stepper(Connection());
    SetTimeout(1);
    Ask();
    Unregister();
    stepper.Tick();
    if (GetParam().category == KX_EVENT_EVENT)
        ExpectOutcome(id, KX_RESULT_TIMEOUT);
    EXPECT_EQ(host.Waiting(), 0U);
}

TEST_P(ControlRequestTest, HostMayReleaseTheInstanceInsideTheOutcome)
{
    When(KX_CODE_ANSWER, [&](uint32_t) { EXPECT_EQ(KX_ReleaseInstance(instance), KX_OK); });
    Ask();
    peer.Send(Ask().Answer(200));
    ExpectOutcome(id, KX_RESULT_OK);
}

using DoorArguments = SessionTest;

TEST_F(DoorArguments, ANullIdOrEventIsTheLastErrorWhereMonitorsAndCallsLeaveIt)
{
    uint32_t id = 0;
    const MonitorParam param{};
    const CallMedia media{};
    const auto expect = [mark = MarkLastError()](int result, int expected, bool isRecorded) {
        EXPECT_EQ(result, expected);
        EXPECT_EQ(KX_GetLastError(), isRecorded ? expected : mark) << expected;
        MarkLastError();
    };
    expect(KX_Unlock(instance, connection, nullptr, nullptr), KX_ERR_INVALID_PARAM, true);
    expect(KX_Unlock(instance + 1, connection, nullptr, nullptr), KX_ERR_NO_INSTANCE, false);
    expect(KX_Event(instance, connection, nullptr, &kEvent, nullptr), KX_ERR_INVALID_PARAM, true);
    expect(KX_Event(instance, connection, &id, nullptr, nullptr), KX_ERR_INVALID_PARAM, true);
    expect(KX_StartMonitor(instance, connection, nullptr, &param, nullptr), KX_ERR_INVALID_PARAM, false);
    expect(KX_StartMonitor(instance, connection, &id, nullptr, nullptr), KX_ERR_INVALID_PARAM, false);
    expect(KX_Call(instance, connection, nullptr, &media, nullptr), KX_ERR_INVALID_PARAM, false);
    EXPECT_EQ(id, 0U);
    ExpectSilence();
}

using EventTest = SessionTest;

TEST_F(EventTest, DataLengthMustFitItsField)
{
    uint32_t id = 0;
    EventReqInfo event = kEvent;
    for (const auto& [length, result] :
         {std::pair{-1, KX_ERR_INVALID_PARAM}, {513, KX_ERR_INVALID_PARAM}, {512, KX_OK}}) {
        event.dataLength = length;
        EXPECT_EQ(KX_Event(instance, connection, &id, &event, nullptr), result) << length;
    }
}

TEST_F(EventTest, FromThePeerIsAnsweredAsTheHostSays)
{
    const Message request{0x34330303, 9, kAuth, 0, PeerBody(kEventContent, kDoorToUnit), 5};
    const std::string head = Head("Control", "qrw to qdw event response", 9) + kDoorToUnit;
    host.React([](uint32_t, KXHostEvent& event) {
        EXPECT_EQ(std::memcmp(event.data.event, &kEvent, sizeof kEvent), 0);
        return KX_RESULT_OK;
    });
    peer.Send(request);
    EXPECT_EQ(peer.Receive(),
              (Message{0x33340304, 9, kAuth, 200,
                       Body(head, Tag("content", Tag("ret-code", "200") + Tag("ret-description", "OK")))}));
    EXPECT_STREQ(host.Expect(KX_EVENT_EVENT, KX_CODE_REQUEST).record.from.deviceId, "D0001");

    host.Return(KX_RESULT_FAILED);
    peer.Send(request);
    EXPECT_EQ(peer.Expect(0x0304).status, 801);
}

TEST_F(EventTest, BrokenOrForgedNeverReachesTheHost)
{
    for (const std::string& body :
         {std::string("<kx_msg>"), PeerBody(Tag("msg-resv2", std::string(684, 'A')))}) {
        peer.Send({0x34330303, 9, kAuth, 0, body});
        EXPECT_EQ(peer.Expect(0x0304).status, 801);
    }
    peer.Send({0x34330303, 9, 0, 0, PeerBody(kEventContent)});
    ExpectSilence();
}

TEST_F(StackTest, NobodyRingsOrSendsEventsBeforeTheRegistrationIsGranted)
{
    const RegisterInfo info = RecordFor(peer);
    ASSERT_EQ(KX_Register(instance, &connection, &info), KX_OK);
    Message welcome = peer.Expect(0x0201).Answer(200);
    peer.Send({0x34330303, 1, 0, 0, PeerBody(kEventContent, kDoorToUnit)});
    peer.Send({0x34330801, 2, 0, 0, PeerBody("", kDoorToUnit), 5});
    welcome.auth = kAuth;
    peer.Send(welcome);
    host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_OK);

    // A call refused before it begins keeps id 0; left behind under a registration, it would answer to it.
    peer.Send({0x34330801, 3, 1, 0, PeerBody("", kDoorToUnit), 6});
    ExpectSilence();
    EXPECT_EQ(KX_GetCallStatus(instance, connection, 0), KX_ERR_NO_CALL);
}

} // namespace
} // namespace kxtest
