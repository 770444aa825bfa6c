// Wine sends from 127.0.0.1 whichever loopback address a socket is bound to, so it cannot play a stranger.
#include "query/QueryScene.h"

namespace kxtest {
namespace {

/// Sends from another loopback address than the server's.
void SendAsStranger(const std::string& datagram, uint16_t port)
{
    kx::platform::Socket stranger;
    ASSERT_TRUE(stranger.Open(kx::platform::Protocol::Udp).Ok() && stranger.Bind({0x7F000002, 0}).Ok());
    ASSERT_TRUE(stranger.SendTo(datagram.data(), datagram.size(), {0x7F000001, port}).Ok());
}

class StrangerQueryTest : public QueryScene {};

TEST_F(StrangerQueryTest, StrangersAndRuntsAreNoAnswer)
{
    const Message request = Begin(&QueryScene::AskAccount);
    SendAsStranger(request.Answer(603).Datagram(), peer.UnitPort());
    SendAsStranger(std::string(1401, 'x'), peer.UnitPort());
    peer.SendBytes(request.Answer(603).Datagram().substr(0, 31));
    peer.Send(LongAccountAnswer(request));
    EXPECT_EQ(Result(), KX_OK);

    const Message forged =
        Begin(&QueryScene::AskTime).Answer(200, PeerBody(Tag("TimeValue", kShortestPacket)));
    SendAsStranger(forged.Datagram(), peer.UnitPort());
    EXPECT_EQ(Result(), KX_ERR_BAD_ANSWER);
}

/// The device-information query waits 500 ms whatever the time-out.
TEST_F(StrangerQueryTest, WhatIsDroppedDoesNotRenewTheWait)
{
    SetTimeout(200);
    for (const auto ask : {&QueryScene::AskAccount, &QueryScene::AskDevInfo}) {
        // The first block of several, whatever they hold, then only what is dropped.
        const std::string block = LongAccountAnswer(Begin(ask)).Datagrams().at(0);
        EXPECT_TRUE(Eventually([&] {
            peer.SendBytes(block);
            peer.SendBytes(block.substr(0, 31));
            SendAsStranger(block, peer.UnitPort());
            return HasEnded();
        }));
        EXPECT_EQ(Result(), KX_ERR_SOCKET);
    }
}

} // namespace
} // namespace kxtest
