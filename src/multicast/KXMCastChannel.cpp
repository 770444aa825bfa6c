#include "multicast/KXMCastChannel.h"

#include "platform/Clock.h"
#include "runtime/KXText.h"
#include "runtime/KXTrace.h"

#include <algorithm>
#include <utility>

namespace kx {
namespace {

using platform::Address;
using platform::IoResult;
using platform::IoStatus;

constexpr uint32_t kWaitMs = 200;
constexpr size_t kReceiveBufferSize = 2048;

/// What cannot be read becomes the broadcast address, which the system refuses to join or, unasked, to send
/// to. The wildcard would not do: some systems take it for this machine.
Address AddressOf(std::string_view host, uint16_t port)
{
    constexpr uint32_t kBroadcast = 0xFFFFFFFF;
    return Address::Parse(host, port).value_or(Address{kBroadcast, port});
}

uint64_t NowMs()
{
    return platform::MonotonicMicros() / 1000;
}

bool Succeeded(const IoResult& result, const char* failure)
{
    if (!result.Ok())
        KX_LOG(Error) << failure << ",error code=" << result.error;
    return result.Ok();
}

/// The fragment count has 16 bits.
bool FitsInFragments(size_t length)
{
    if (length <= UINT16_MAX * kMCastFragmentSize)
        return true;
    KX_LOG(Error) << "CKXConfigImplClient::SendMCast_Msg() reply too long,length=" << length;
    return false;
}

} // namespace

MCastChannel::MCastChannel(const MultiCastParam& param)
    : m_callback(param.callback), m_context(param.context),
      m_group(AddressOf(TextOf(param.groupAddress), param.localPort)),
      m_replyTo(AddressOf(TextOf(param.replyAddress), param.replyPort))
{}

int MCastChannel::StartMCast()
{
    if (const int error = platform::StartNetwork(); error != 0) {
        KX_LOG(Error) << "CKXConfigImplClient::Start() Init WinSock failed! error code=" << error;
        return KX_ERR_NETWORK_STARTUP;
    }
    m_networkStarted = true;
    return OpenSockets() ? KX_OK : KX_ERR_SOCKET;
}

bool MCastChannel::OpenSockets()
{
    for (platform::Socket* socket : {&m_sendSocket, &m_receiveSocket}) {
        if (!Succeeded(socket->Open(platform::Protocol::Udp),
                       "CKXConfigImplClient::StartMCast() socket() error") ||
            !Succeeded(socket->SetMulticastLoop(),
                       "CKXConfigImplClient::StartMCast() setsockopt():IP_MULTICAST_LOOP error"))
            return false;
    }
    m_joined =
        Succeeded(m_receiveSocket.SetReuseAddress(),
                  "CKXConfigImplClient::StartMCast() setsockopt():SO_REUSEADDR error") &&
        Succeeded(m_receiveSocket.Bind({0, m_group.port}), "CKXMultiCastClient::StartMCast() bind() error") &&
        Succeeded(m_receiveSocket.JoinGroup(m_group.ip),
                  "CKXConfigImplClient::StartMCast() setsockopt():IP_ADD_MEMBERSHIP error");
    return m_joined && Succeeded(m_receiveSocket.SetNonBlocking(),
                                 "CKXConfigImplClient::StartMCast() set noblock mode error");
}

void MCastChannel::StopMCast()
{
    if (std::exchange(m_joined, false))
        Succeeded(m_receiveSocket.LeaveGroup(m_group.ip),
                  "CKXMultiCastClient::StopMCast() setsockopt():IP_DROP_MEMBERSHIP error");
    m_sendSocket.Close();
    m_receiveSocket.Close();
    if (std::exchange(m_networkStarted, false))
        platform::StopNetwork();
}

void MCastChannel::RecvLoop(MCastReassembler& reassembler)
{
    while (!m_stop.IsSet()) {
        try {
            if (AwaitDatagram())
                ReceiveDatagram(reassembler);
        } catch (...) { // no memory for this message or its reply, or a callback that threw
            KX_LOG(Error) << "CKXMultiCastClient::RecvLoop() message dropped by an exception.";
        }
        reassembler.Expire(NowMs());
    }
    StopMCast();
}

bool MCastChannel::AwaitDatagram() const
{
    platform::Watch watch{m_receiveSocket.Handle(), true};
    const IoResult result = platform::WaitFor(watch, kWaitMs);
    if (result.status == IoStatus::WouldBlock)
        return false;
    if (!Succeeded(result, "CKXMultiCastClient::RecvLoop() select() error"))
        m_stop.Wait(kWaitMs); // a wait that keeps failing must not spin
    return !m_stop.IsSet();
}

void MCastChannel::ReceiveDatagram(MCastReassembler& reassembler) const
{
    std::array<uint8_t, kReceiveBufferSize> datagram;
    const IoResult result = m_receiveSocket.Receive(datagram.data(), datagram.size());
    if (result.status == IoStatus::WouldBlock ||
        !Succeeded(result, "CKXMultiCastClient::RecvLoop() recvfrom() error"))
        return;
    reassembler.OnDataRecv(datagram.data(), result.bytes, NowMs(),
                           [this](const MCastMessage& request) { Answer(request); });
}

void MCastChannel::Answer(const MCastMessage& request) const
{
    const MCastHeader& header = request.header;
    uint8_t replyType = 0;
    int replyLength = 0;
    const auto askHost = [&](uint8_t* replyBuffer) {
        const int result =
            m_callback(m_context, header.type, header.destination.data(), header.sequence, request.data,
                       static_cast<int>(request.length), &replyType, replyBuffer, &replyLength);
        return result == 0 && !m_abandoned;
    };

    if (!askHost(nullptr))
        return;
    if (replyLength <= 0) {
        if (replyType != 0)
            SendMCast_Msg(replyType, header, nullptr, 0);
        return;
    }
    // Before the buffer, which the host may size far beyond what can be sent.
    if (!FitsInFragments(static_cast<size_t>(replyLength)))
        return;
    std::vector<uint8_t> reply(static_cast<size_t>(replyLength));
    if (askHost(reply.data()) && replyLength >= 0)
        SendMCast_Msg(replyType, header, reply.data(),
                      std::min(reply.size(), static_cast<size_t>(replyLength)));
}

void MCastChannel::SendMCast_Msg(uint8_t type, const MCastHeader& request, const uint8_t* data,
                                 size_t length) const
{
    if (!FitsInFragments(length))
        return;
    const size_t count = (length + kMCastFragmentSize - 1) / kMCastFragmentSize;
    MCastHeader header{type, request.destination, request.source};
    header.sequence = request.sequence;
    header.fragmentCount = static_cast<uint16_t>(count);

    std::array<uint8_t, kMCastHeaderSize + kMCastFragmentSize> datagram;
    do { // an empty reply is one datagram too
        const size_t offset = header.fragmentIndex * kMCastFragmentSize;
        header.fragmentLength = static_cast<uint16_t>(std::min(length - offset, kMCastFragmentSize));
        EncodeHdr(header, datagram.data());
        std::copy_n(data + offset, header.fragmentLength, datagram.data() + kMCastHeaderSize);
        if (!Succeeded(
                m_sendSocket.SendTo(datagram.data(), kMCastHeaderSize + header.fragmentLength, m_replyTo),
                "CKXConfigImplClient::SendMCast_Msg() socket sendto() failed"))
            return;
    } while (++header.fragmentIndex < count);
}

} // namespace kx
