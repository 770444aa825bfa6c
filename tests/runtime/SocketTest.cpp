#include "platform/Socket.h"

#include <gtest/gtest.h>

#include <thread>

namespace kx::platform {
namespace {

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kDeadlineMs = 10'000;

class Sockets : public testing::Test {
protected:
    Sockets() { StartNetwork(); }
    ~Sockets() override { StopNetwork(); }

    static Socket Bound(Protocol protocol)
    {
        Socket socket;
        EXPECT_TRUE(socket.Open(protocol).Ok() && socket.Bind({kLoopback, 0}).Ok() &&
                    socket.SetNonBlocking().Ok());
        return socket;
    }
};

TEST(SocketAddress, OnlyFourDottedNumbersParse)
{
    const std::pair<const char*, const char*> accepted[] = {
        {"10.0.200.7", "10.0.200.7"}, {"255.255.255.255", "255.255.255.255"}, {"10.000.001.010", "10.0.1.8"}};
    for (const auto& [text, host] : accepted)
        EXPECT_EQ(Address::Parse(text, 1).value_or(Address{}).Host(), host);
    EXPECT_EQ(Address::Parse("1.2.3.4", 1)->ip, 0x01020304U);
    for (const char* text :
         {"", "1.2.3", "1.2.3.", "1.2.3.4.5", "1..3.4", "1.2.3.256", "1.2.3.-4", "1.2.3.4x", "door"})
        EXPECT_FALSE(Address::Parse(text, 1)) << text;
}

TEST_F(Sockets, ADatagramArrivesWholeOrNotAtAll)
{
    const Socket sender = Bound(Protocol::Udp);
    const Socket receiver = Bound(Protocol::Udp);
    char buffer[4];
    Address from;
    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, from).status, IoStatus::WouldBlock);

    for (const size_t size : {5, 0, 4}) {
        ASSERT_EQ(sender.SendTo("12345", size, *receiver.LocalAddress()).bytes, size);
        Watch watch{receiver.Handle(), true};
        ASSERT_TRUE(WaitFor(watch, kDeadlineMs).Ok() && watch.readable);
        const IoResult result = receiver.ReceiveFrom(buffer, sizeof buffer, from);
        EXPECT_EQ(result.status, size > sizeof buffer ? IoStatus::TooLong : IoStatus::Done);
        EXPECT_EQ(result.bytes, size > sizeof buffer ? 0 : size);
    }
    EXPECT_EQ(from.Host(), "127.0.0.1");
    EXPECT_EQ(from.port, sender.LocalAddress()->port);
}

TEST_F(Sockets, ARefusedConnectIsReportedAndSendingRaisesNoSignal)
{
    const Socket notListening = Bound(Protocol::Tcp);
    const Socket client = Bound(Protocol::Tcp);
    IoResult result = client.Connect(*notListening.LocalAddress());
    if (result.status == IoStatus::WouldBlock) {
        Watch watch{client.Handle(), false, true};
        ASSERT_TRUE(WaitFor(watch, kDeadlineMs).Ok() && watch.writable);
        result = client.ConnectResult();
    }
    EXPECT_EQ(result.status, IoStatus::Failed);
    EXPECT_EQ(client.Send("x", 1).status, IoStatus::Failed);
}

TEST_F(Sockets, APollerReportsReadySocketsAndEachWakeOnce)
{
    const Socket quiet = Bound(Protocol::Udp);
    const Socket busy = Bound(Protocol::Udp);
    std::vector<Watch> watches{{quiet.Handle(), true}, {busy.Handle(), true}};
    Poller poller;
    ASSERT_TRUE(poller.Open().Ok());

    std::thread waker([&] { poller.Wake(); });
    EXPECT_TRUE(poller.Wait(watches, kDeadlineMs).Ok());
    waker.join();
    EXPECT_EQ(poller.Wait(watches, 1).status, IoStatus::WouldBlock);

    quiet.SendTo("x", 1, *busy.LocalAddress());
    EXPECT_TRUE(poller.Wait(watches, kDeadlineMs).Ok());
    EXPECT_FALSE(watches[0].readable);
    EXPECT_TRUE(watches[1].readable);
}

} // namespace
} // namespace kx::platform
