// From a socket to a handler.
#include "runtime/KXThread.h"
#include "support/Fixture.h"
#include "support/Log.h"
#include "support/Sandbox.h"

#include <algorithm>
#include <future>

namespace kxtest {
namespace {

using testing::HasSubstr;

Message Alarm(int type, size_t padding = 0)
{
    return {0x34330401, 5, kAuth, 0,
            PeerBody(std::string(padding, ' ') + Tag("alarm-type", std::to_string(type)))};
}

size_t CountInLog(const std::string& line)
{
    const std::string log = ReadLog();
    size_t found = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++found;
    return found;
}

class NetworkTest : public RegisteredTest {};

TEST_F(NetworkTest, ReassemblesBlocksInAnyOrder)
{
    int type = 0;
    host.React([&](uint32_t, KXHostEvent& event) {
        type = event.data.alarm->alarmType;
        return 0;
    });
    std::vector<size_t> order{0, 1, 2};
    for (int round = 1; round <= 6; ++round, std::next_permutation(order.begin(), order.end())) {
        const std::vector<std::string> blocks = Alarm(round, 3000).Datagrams();
        for (const size_t index : order)
            peer.SendBytes(blocks.at(index));
        host.Expect(KX_EVENT_ALARM, KX_ALARM_REQUEST);
        EXPECT_EQ(type, round);
    }
}

TEST_F(NetworkTest, DropsDatagramsThatAreNoMessages)
{
    peer.SendBytes(Alarm(1).Datagram().substr(0, 31));
    peer.SendBytes(Alarm(1, 1401 - Alarm(1).Datagram().size()).Datagram());
    peer.SendBytes('\xFF' + std::string(31, '\0')); // must not pass for the end of a stream
    peer.Send({0x34330203, 1, kAuth});              // only we send keep-alives
    ExpectSilence();

    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("pakcet data to small,len=31."));
    EXPECT_THAT(log, HasSubstr("socket recvfrom errno="));
    EXPECT_THAT(log, HasSubstr("unknow msg type. cmd=2 type=3 deviceid=D0001 ip=127.0.0.1 port="));
}

TEST_F(NetworkTest, TakesAFullBlockAndAnyLeadBytes)
{
    std::string datagram = Alarm(1, 1400 - Alarm(1).Datagram().size()).Datagram();
    datagram[0] = '\xFF';
    peer.SendBytes(datagram);
    EXPECT_EQ(peer.Expect(0x0402).status, 200);
}

TEST_F(NetworkTest, WhileACallbackRunsHearsRequestsByTheirFirstBlocksAndARepeatedOneOnce)
{
    kx::Event entered, resume;
    std::vector<int32_t> heard;
    host.React([&](uint32_t, KXHostEvent& event) {
        heard.push_back(event.data.alarm->alarmType);
        if (heard.size() == 1) {
            entered.Set();
            resume.Wait(kDeadlineMs);
        }
        return 0;
    });
    peer.Send(Alarm(1));
    ASSERT_TRUE(entered.Wait(kDeadlineMs));

    // Alarm 2 has one counted block and comes twice, between the two blocks of alarm 3. The half alarm
    // behind them all is read last, and says so in the log.
    const std::string behind = "CKXGeneral::AddDataRecv() block is not one,block num=3index=1.";
    const std::string refusal = "CKXGeneral::AddDataRecv() add block failed,block num=1index=1.";
    const size_t behindBefore = CountInLog(behind), refusalsBefore = CountInLog(refusal);
    const std::vector<std::string> longer = Alarm(3, 2000).Datagrams();
    peer.SendBytes(longer.at(0));
    peer.SendBytes(Alarm(2).Datagram(1, 1));
    peer.SendBytes(Alarm(2).Datagram(1, 1));
    peer.SendBytes(longer.at(1));
    peer.SendBytes(Alarm(4).Datagram(3, 1));
    EXPECT_TRUE(Eventually([&] { return CountInLog(behind) > behindBefore; }));
    resume.Set();

    for (int answer = 0; answer < 3; ++answer) {
        host.Expect(KX_EVENT_ALARM, KX_ALARM_REQUEST);
        EXPECT_EQ(peer.Expect(0x0402).status, 200);
    }
    ExpectSilence();
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(CountInLog(refusal), refusalsBefore + 1);
}

TEST_F(NetworkTest, EventsCarryNothingButTheirFields)
{
    uint32_t transId = 0;
    const AlarmInfo alarm{};
    ASSERT_EQ(KX_AlarmReport(instance, connection, &transId, &alarm), KX_OK);
    peer.Send(peer.Receive().Answer(200));

    const KXHostEvent event = host.Expect(KX_EVENT_ALARM, KX_ALARM_ANSWER).record;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&event);
    EXPECT_EQ(std::count(bytes, bytes + sizeof event, 0), 3592 - 2);
}

TEST_F(NetworkTest, BlocksOfAClosedSocketNeverReachItsSuccessor)
{
    // Half an alarm waits in the receive list while the host registers anew, on the same port.
    const std::vector<std::string> halves = Alarm(2, 2000).Datagrams();
    peer.SendBytes(halves[0]);
    ExpectSilence();

    const uint16_t port = peer.UnitPort();
    Unregister();
    connection = RegisterWith(peer, RecordFor(peer));
    if (HasPrivateNetwork()) {
        EXPECT_EQ(peer.UnitPort(), port);
    }
    peer.SendBytes(halves[1]);
    ExpectSilence();
}

TEST_F(NetworkTest, WatchesMoreThan256Sockets)
{
    std::vector<Peer> peers(300);
    for (Peer& other : peers)
        RegisterWith(other, RecordFor(other));
    ExpectSilence(peers.back());
    ExpectSilence();
}

TEST_F(NetworkTest, AFloodedSocketStarvesNeitherAnotherNorTheStop)
{
    Peer quiet;
    RegisterWith(quiet, RecordFor(quiet));

    std::atomic<bool> done{false};
    const auto flood = std::async(std::launch::async, [&] {
                           const std::string fragment = Alarm(1).Datagram(2, 1);
                           for (int sent = 0; sent < 2'000'000 && !done; ++sent)
                               peer.SendBytes(fragment);
                           return done.load();
                       }).share();
    ExpectSilence(quiet);
    KX_CleanupStack();
    done = true;
    EXPECT_TRUE(flood.get()) << "served only once the flood was over";
}

} // namespace
} // namespace kxtest
