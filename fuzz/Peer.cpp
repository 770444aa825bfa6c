#include "Peer.h"

#include "Require.h"
#include "Script.h"
#include "msg/KXMsgType.h"
#include "runtime/KXDataBlock.h"

#include <kxstack/base.h>

#include <algorithm>

namespace kxfuzz {

using namespace kx;

Peer::Peer(uint8_t deviceType) : m_deviceType(deviceType)
{
    Require(m_socket.Open(platform::Protocol::Udp).Ok() && m_socket.SetNonBlocking().Ok() &&
                m_socket.Bind(*platform::Address::Parse("127.0.0.1", 0)).Ok(),
            "a peer can listen on loopback");
    m_address = m_socket.LocalAddress().value();
}

void Peer::Listen()
{
    uint8_t datagram[kBlockSize + 1];
    platform::Address sender;
    for (;;) {
        const platform::IoResult read = m_socket.ReceiveFrom(datagram, sizeof datagram, sender);
        if (read.status == platform::IoStatus::WouldBlock)
            return;
        Require(read.bytes >= kHeaderSize && read.bytes <= kBlockSize, "what the unit sends is one block");
        const WireHeader header = WireHeader::Load(datagram);
        Require(header.bodyLength == read.bytes - kHeaderSize, "a block announces its own length");
        if (header.blockIndex <= 1)
            m_heard.push_back(header);
    }
}

WireHeader Peer::HeaderFor(MsgType type, uint16_t status, uint8_t age) const
{
    constexpr uint32_t kOwnWord = 7;
    WireHeader header{{{m_deviceType, KX_DEVICE_QRW, type}, {0, kOwnWord + age}, age, kAuth, status}};
    if (type == msg::kInvite)
        return header;

    // An answer belongs to a request; anything else, to the last word in its category.
    std::vector<MsgHeader> matters;
    const auto collect = [&](auto fits) {
        std::copy_if(m_heard.rbegin(), m_heard.rend(), std::back_inserter(matters), fits);
    };
    collect([&](const MsgHeader& heard) { return heard.typeWord.type.Answer() == type; });
    collect([&](const MsgHeader& heard) { return heard.typeWord.type.category == type.category; });
    if (matters.empty())
        return header;

    const MsgHeader& matter = matters[age % matters.size()];
    header.cseq = matter.cseq;
    header.sessionId = {matter.sessionId.high != 0 ? matter.sessionId.high : kOwnWord, matter.sessionId.low};
    return header;
}

} // namespace kxfuzz
