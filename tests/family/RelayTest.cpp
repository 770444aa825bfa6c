// The device configuration query between two peers: D0001 asks, and the server M0001 is asked.
#include "family/ServiceBodies.h"
#include "stack/KXStack.h"

namespace kxtest {
namespace {

constexpr uint32_t kServerAuth = 0x55667788;
constexpr uint64_t kSession = 0x100000002;
constexpr const char* kConfig =
    "<type>1</type><info><type>5</type><software><version>4000000000</version><build-date>0</build-date>"
    "</software><hardware><version>2</version><build-date>-1</build-date></hardware><model>M7</model></info>";

std::string Ends(const std::string& from, const std::string& to)
{
    return Tag("from", Tag("device-id", from)) + Tag("to", Tag("device-id", to));
}

Message Query(const std::string& ends, uint32_t auth = kAuth)
{
    const std::string head = Head("System", "qdw to qmw unknown", kCseq, kSession) + ends;
    return {0x34350121, kCseq, auth, 0, Body(head, "<content><type>1</type></content>"), kSession};
}

Message Answer(const std::string& ends, uint32_t auth, uint16_t status,
               const char* content = "<type>0</type>")
{
    return {0x35340122, kCseq, auth, status, SystemBody("qmw to qdw unknown", Tag("content", content), ends)};
}

class Relay : public RegisteredTest {
protected:
    void SetUp() override
    {
        RegisteredTest::SetUp();
        serverConnection = RegisterWith(server, RecordFor(server, KX_DEVICE_QMW, "M0001"), kServerAuth);
    }

    void RouteOver(uint32_t connectionId)
    {
        host.React([connectionId](uint32_t, KXHostEvent& event) {
            event.value = static_cast<int32_t>(connectionId);
            return 0;
        });
    }

    kx::CKXStack& Stack() const { return *kx::CKXGeneral::Instance().FindInstance("test", instance); }

    const std::string ends = Ends("D0001", "M0001");
    Peer server;
    uint32_t serverConnection = 0;
};

TEST_F(Relay, ChangesOnlyTheAuthValueAndCannotBeRefused)
{
    host.Return(1);
    peer.Send(Query(ends));
    EXPECT_EQ(server.Receive(), Query(ends, kServerAuth));
    EXPECT_EQ(peer.Receive(), Answer(ends, kAuth, 100));
    EXPECT_EQ(host.Expect(KX_EVENT_DEVICE_CONFIG, KX_CODE_REQUEST).connection, connection);

    const struct {
        uint16_t status;
        const char* content;
        int result;
    } answers[] = {{100, "<type>0</type>", -10001}, {803, "<type>1</type>", -10}, {200, kConfig, 0}};
    for (const auto& row : answers) {
        host.React([row](uint32_t, KXHostEvent& event) {
            const DevCfgQuery& query = *event.data.deviceConfig;
            EXPECT_EQ(query.result, row.result);
            EXPECT_STREQ(query.info != nullptr ? query.info->model : "none",
                         row.status == 200 ? "M7" : "none");
            EXPECT_STREQ(event.from.deviceId, "D0001");
            return 1;
        });
        server.Send(Answer(ends, kServerAuth, row.status, row.content));
        EXPECT_EQ(peer.Receive(), Answer(ends, kAuth, row.status, row.content));
        const HostEvent event = host.Expect(KX_EVENT_DEVICE_CONFIG, KX_CODE_ANSWER);
        EXPECT_EQ(event.connection, serverConnection);
        EXPECT_EQ(event.id, 0U);
    }
}

TEST_F(Relay, TakesTheConnectionThatTheHostNames)
{
    const std::string strangers = Ends("X1", "X2");
    RouteOver(serverConnection);
    peer.Send(Query(strangers));
    EXPECT_EQ(server.Receive(), Query(strangers, kServerAuth));
    EXPECT_EQ(peer.Receive().status, 100);

    RouteOver(connection);
    server.Send(Answer(strangers, kServerAuth, 200));
    EXPECT_EQ(peer.Receive(), Answer(strangers, kAuth, 200));

    // What could not be read does not go on as a success.
    server.Send({0x35340122, kCseq, kServerAuth, 200, "<kx_msg>"});
    EXPECT_EQ(peer.Receive(), Answer("", kAuth, 801));
}

TEST_F(Relay, TellsTheRequesterOfATargetThatCannotBeReached)
{
    peer.Send(Query(Ends("D0001", "m0001")));
    EXPECT_EQ(peer.Receive(), Answer(Ends("D0001", "m0001"), kAuth, 802));

    RouteOver(serverConnection + 1);
    peer.Send(Query(ends));
    EXPECT_EQ(peer.Receive(), Answer(ends, kAuth, 802));

    RouteOver(serverConnection);
    Stack().ReleaseRegister(serverConnection);
    peer.Send(Query(ends));
    EXPECT_EQ(peer.Receive(), Answer(ends, kAuth, 803));
}

TEST_F(Relay, PassesOnNoAnswerOfAStrangerAndNoneMeantForThisUnit)
{
    server.Send(Answer(ends, kAuth, 200));
    server.Send(Answer(Ends("R0001", "M0001"), kServerAuth, 100));
    server.Send(Answer(Ends("R0001", "M0001"), kServerAuth, 200));
    ExpectSilence(server, kServerAuth);

    // While a registration is under way the connection's auth value is 0.
    Peer newcomer;
    const RegisterInfo info = RecordFor(newcomer, KX_DEVICE_QDW, "D0002");
    uint32_t id = 0;
    ASSERT_EQ(KX_Register(instance, &id, &info), KX_OK);
    const Message registration = newcomer.Expect(0x0201);
    newcomer.Send(Answer(ends, 0, 200));
    newcomer.Send(Query(Ends("D0002", "D0001"), 0));
    newcomer.Send(registration.Answer(200));
    host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_OK);
    ExpectSilence();
}

TEST_F(Relay, AnswersAnotherQueryTypeForThisUnitWithoutAnInfo)
{
    const std::string toUnit = Ends("D0001", "R0001");
    peer.Send({0x34350121, kCseq, kAuth, 0, PeerBody("<type>2</type>", toUnit)});
    EXPECT_EQ(peer.Receive(), Answer(toUnit, kAuth, 200, "<type>2</type>"));
}

} // namespace
} // namespace kxtest
