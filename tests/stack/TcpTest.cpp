/*
 * Covers what is particular to a stream: connecting, cutting it into messages, losing it, and
 * queueing when it is full. SetUp has already registered, so a test starts with a granted
 * connection and its id in connection. The order of events and messages matters more here than
 * their content, which other tests compare in full.
 */
#include "conn/KXConnUser.h"
#include "stack/KXStack.h"
#include "support/Fixture.h"
#include "support/Log.h"

namespace kxtest {
namespace {

// Serves as a probe: the stack answers it with 200, which proves that the stream was read
// correctly up to its end.
const Message kAlarm{0x34330401, 5, kAuth, 0, PeerBody(Tag("alarm-type", "1"))};

class TcpTest : public StackTest {
protected:
    TcpTest() : StackTest(kx::platform::Protocol::Tcp) {}
    void SetUp() override { connection = RegisterWith(peer, RecordFor(peer)); }
};

TEST_F(TcpTest, CarriesRequestsBothWaysAndUnregisters)
{
    uint32_t transId = 0;
    const AlarmInfo alarm{};
    ASSERT_EQ(KX_AlarmReport(instance, connection, &transId, &alarm), KX_OK);
    peer.Send(peer.Expect(0x0401).Answer(200));
    EXPECT_EQ(host.Expect(KX_EVENT_ALARM, KX_ALARM_ANSWER).id, transId);

    Message longAlarm = kAlarm;
    // Trailing blanks make the message long without changing its meaning, so the answer must be
    // the same as for the short one.
    longAlarm.body += std::string(3000, ' ');
    peer.Send(longAlarm);
    EXPECT_EQ(peer.Receive(), kAlarm.Answer(200));
    host.Expect(KX_EVENT_ALARM, KX_ALARM_REQUEST);

    ASSERT_EQ(KX_UnRegister(instance, connection), KX_OK);
    peer.Send(peer.Expect(0x0205).Answer(200));
    EXPECT_EQ(host.Expect(KX_EVENT_UNREGISTRATION, KX_CODE_ANSWER).record.value, KX_RESULT_OK);
    // Nothing more may follow once the unregistration has been granted.
    EXPECT_EQ(peer.ReceiveBlock(), std::nullopt);
}

TEST_F(TcpTest, KeepsItsFramingHoweverTheStreamIsCut)
{
    // Each answer shows that the unit has read all before it, and so has been left with a torn message.
    const std::string bytes = kAlarm.Datagram();
    std::string rest = bytes;
    // The first round sends a whole alarm and 5 bytes of the next, the second sends the rest of
    // that one and 32 bytes more, and so on. The last cut is 0, so no torn piece is left over.
    for (const size_t cut : {size_t{5}, size_t{32}, size_t{40}, size_t{0}}) {
        peer.SendBytes(rest + bytes.substr(0, cut));
        rest = bytes.substr(cut);
        EXPECT_EQ(peer.Receive(), kAlarm.Answer(200));
    }
}

TEST_F(TcpTest, RegistersAgainAfterACloseOrALengthThatCannotBe)
{
    host.Return(KX_REGISTER_AGAIN);
    // A return under the same id needs a new stream, so the peer has to accept again before it can
    // read the register request.
    const auto expectReturn = [&] {
        EXPECT_EQ(host.Expect(KX_EVENT_CONNECTION, KX_RESULT_CONNECTION_LOST).connection, connection);
        peer.Accept();
        peer.Send(peer.Expect(0x0201).Answer(200));
        EXPECT_EQ(host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_OK).connection, connection);
    };
    peer.Disconnect();
    expectReturn();
    // Only the first 32 bytes are sent, and the peer does not close, so the loss must come from
    // what they announce.
    peer.SendBytes(Message{0x34330401, 1, 0, 0, std::string(1369, ' ')}.Datagram().substr(0, 32));
    expectReturn();
}

TEST_F(TcpTest, ACloseDuringUnregistrationEndsTheRegistrationQuietly)
{
    ASSERT_EQ(KX_UnRegister(instance, connection), KX_OK);
    peer.Expect(0x0205);
    // Closes in place of an answer. The registration must end, but with neither a loss nor an
    // outcome reported.
    peer.Disconnect();
    uint32_t transId = 0;
    const AlarmInfo alarm{};
    // The end brings no event, so a call that needs a registration is repeated until it is refused
    // for its state.
    EXPECT_TRUE(Eventually(
        [&] { return KX_AlarmReport(instance, connection, &transId, &alarm) == KX_ERR_WRONG_STATE; }));
    EXPECT_EQ(host.Waiting(), 0U);
}

TEST_F(TcpTest, AConnectThatFailsIsReportedAndLeavesNothing)
{
    RegisterInfo info{};
    {
        // Lives just long enough to yield a port on which nobody listens afterwards.
        const Peer gone(kx::platform::Protocol::Tcp);
        info = RecordFor(gone);
    }
    SetTimeout(kSoonMs);
    uint32_t id = 0;
    // The second attempt would not get through if the first had left something behind.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int result = KX_OK;
        // The previous attempt may still be ending after its event, so this code means that it is
        // too early.
        EXPECT_TRUE(
            Eventually([&] { return (result = KX_Register(instance, &id, &info)) != KX_ERR_REGISTERING; }));
        // Some systems know at once that nobody listens.
        if (result == KX_OK)
            EXPECT_EQ(host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_FAILED).connection, id);
        else
            EXPECT_EQ(result, KX_ERR_FAILED);
    }
}

TEST_F(TcpTest, ARequestThatCannotFollowItsConnectIsReportedAndTimesOut)
{
    const auto door = kx::CKXGeneral::Instance().FindInstance("test", instance)->FindConnUserById(connection);
    Unregister();
    // Optional, because the failing has to begin inside the block below and last beyond it.
    std::optional<FailingSends> failing;
    {
        // Keeps the network thread from going on until sends fail.
        const kx::CKXConnUser::Transition step(*door);
        const RegisterInfo info = RecordFor(peer);
        ASSERT_EQ(KX_Register(instance, &connection, &info), KX_OK);
        if (door->State().status != kx::RegisterStatus::Connecting)
            GTEST_SKIP() << "this system connects at once";
        // Must come before the step ends, or the network thread could still send the register
        // request.
        failing.emplace();
        SetTimeout(kSoonMs);
    }
    // The host hears first that the request was not sent and then, as no answer can come, of the
    // timeout.
    host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_NOT_SENT);
    host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_TIMEOUT);
}

TEST_F(TcpTest, WhatHasToWaitIsSentInOrder)
{
    // Holds the ids in the order of the calls, which is the order in which the peer must see them
    // as cseq.
    std::vector<uint32_t> sent;
    const auto send = [&] {
        const AlarmInfo alarm{1, 2, 3, 4};
        ASSERT_EQ(KX_AlarmReport(instance, connection, &sent.emplace_back(), &alarm), KX_OK);
    };
    const size_t logged = ReadLog().size();
    // The peer reads nothing during this loop, so the stream fills up. The log tells when a
    // message first had to wait.
    while (ReadLog().find("to send list.", logged) == std::string::npos) {
        ASSERT_LT(sent.size(), 200'000U) << "the stream never filled";
        for (int burst = 0; burst < 1000; ++burst)
            send();
    }
    // Reading makes room, which a later message must not take before those that wait.
    const size_t backlog = sent.size();
    // The bound grows as the loop adds messages. With a backlog of 8000, one more goes out at
    // reads 0, 8 and so on up to 7992, which makes 1000 more and 9000 reads in all.
    for (size_t read = 0; read < sent.size(); ++read) {
        ASSERT_EQ(peer.Receive().cseq, sent[read]);
        if (read < backlog && read % 8 == 0)
            send();
    }
}

} // namespace
} // namespace kxtest
