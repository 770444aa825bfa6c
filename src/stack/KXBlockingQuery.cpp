#include "stack/KXBlockingQuery.h"

#include "platform/Clock.h"
#include "runtime/KXPortSearch.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

#include <array>

namespace kx {
namespace {

using platform::IoResult;
using platform::IoStatus;

/// Room for a request, and for an answer that is read at once.
using FlatBuffer = std::array<uint8_t, 1024>;

constexpr const char* kWaitFailed = "socket select error. errno=";

void LogFailure(const char* prefix, std::string_view text, int64_t number)
{
    if (text.back() == '=')
        KX_LOG(Error) << prefix << text << number << ".";
    else
        KX_LOG(Error) << prefix << text;
}

bool AreOfOneMessage(const DataBlock& a, const DataBlock& b)
{
    return std::equal(&a.payload[header_at::kSource], &a.payload[header_at::kBlockIndex],
                      &b.payload[header_at::kSource]);
}

} // namespace

int QueryKind::Fail(int code, const char* text, int64_t number) const
{
    LogFailure(says.prefix, text, number);
    return RecordError(code);
}

BlockingQuery::BlockingQuery(const QueryKind& kind, std::string_view host, uint16_t port, uint32_t waitMs)
    : m_kind(kind), m_target(platform::Address::Parse(host, port)), m_waitMs(waitMs),
      m_isTcp(CKXStack::GetTransportMode() == Transport::Tcp)
{}

BlockingQuery::~BlockingQuery()
{
    if (m_isTcp && m_socket.IsOpen())
        m_socket.Shutdown();
}

int BlockingQuery::Run(std::atomic<uint32_t>& transIds, CKXMsg& request, CKXMsg& answer)
{
    if (const int error = Open())
        return error;
    request.header.cseq = ++transIds;
    if (const int error = Send(request))
        return error;
    if (const int error = m_kind.readsOnce ? ReceiveOnce(answer) : ReceiveBlocks(answer))
        return error;
    return Check(request, answer);
}

int BlockingQuery::Open()
{
    if (!m_socket.Open(m_isTcp ? platform::Protocol::Tcp : platform::Protocol::Udp).Ok())
        return m_kind.Fail(KX_ERR_SOCKET, m_kind.says.noSocket);
    if (const IoResult set = m_socket.SetNonBlocking(); !set.Ok())
        return m_kind.Fail(KX_ERR_SOCKET, m_kind.says.stillBlocking, set.error);
    if (m_isTcp)
        return Connect();
    const IoResult bound = m_kind.bindsPort ? BindToFreePort(m_socket, CKXStack::kBaseUdpPort) : IoResult{};
    return bound.Ok() ? KX_OK : m_kind.Fail(KX_ERR_SOCKET, m_kind.says.noPort, bound.error);
}

int BlockingQuery::Connect()
{
    IoResult connected = m_target ? m_socket.Connect(*m_target) : IoResult{IoStatus::Failed};
    if (connected.status == IoStatus::WouldBlock) {
        platform::Watch watch{m_socket.Handle()};
        watch.wantWrite = true;
        const IoResult waited = WaitFor(watch, m_waitMs);
        if (waited.status == IoStatus::WouldBlock)
            return m_kind.expectsSilence ? KX_ERR_SOCKET : TimedOut();
        if (!waited.Ok())
            return RecordError(SocketError(kWaitFailed, waited.error));
        connected = m_socket.ConnectResult();
    }
    return connected.Ok() ? KX_OK : SocketError("socket connect error. errno=", connected.error);
}

int BlockingQuery::Send(const CKXMsg& request)
{
    FlatBuffer buffer;
    const int encoded = request.EncodeBuf(buffer.data(), buffer.size());
    if (encoded <= 0)
        return m_kind.Fail(KX_ERR_ENCODE, "packet encode error.");

    const auto size = static_cast<size_t>(encoded);
    IoResult sent{IoStatus::Failed};
    if (m_target)
        sent = m_isTcp ? m_socket.Send(buffer.data(), size) : m_socket.SendTo(buffer.data(), size, *m_target);
    if (!sent.Ok() || sent.bytes != size)
        return RecordError(SocketError("socket send or sendto error. errno=", sent.error));
    return KX_OK;
}

int BlockingQuery::ReceiveOnce(CKXMsg& answer)
{
    if (const int error = AwaitData(m_waitMs))
        return error;

    FlatBuffer buffer;
    platform::Address sender;
    const IoResult read = m_socket.ReceiveFrom(buffer.data(), buffer.size(), sender);
    if (!read.Ok() && read.status != IoStatus::Closed)
        return m_kind.Fail(KX_ERR_BAD_ANSWER, m_kind.says.readFailed, read.error);
    if (!m_isTcp && sender.ip != m_target->ip)
        return m_kind.Fail(KX_ERR_BAD_ANSWER, "packet from another address.");
    if (read.bytes < kHeaderSize)
        return m_kind.Fail(KX_ERR_BAD_ANSWER,
                           "packet too short. pakcet length=", static_cast<int64_t>(read.bytes));

    m_isReadable = answer.DecodeBuf(buffer.data(), read.bytes) == 0;
    return KX_OK;
}

int BlockingQuery::ReceiveBlocks(CKXMsg& answer)
{
    BlockChain chain;
    size_t blocks = 0;
    do {
        if (const int error = ReceiveNextBlock(chain))
            return error;
        ++blocks;
    } while (chain->BlockIndex() != 0 && blocks != chain->Header().blockCount);

    m_isReadable = answer.Decode(*chain) == 0;
    return KX_OK;
}

/// One wait covers all that is dropped on the way, or anyone could keep the caller here for ever.
int BlockingQuery::ReceiveNextBlock(BlockChain& chain)
{
    BlockChain block = CKXStack::GetMsgBufPool().GetBlock();
    if (!block)
        return m_kind.Fail(KX_ERR_NO_MEMORY, "out of memory.");

    const uint64_t start = platform::MonotonicMicros();
    for (uint64_t waitedMs = 0; waitedMs <= m_waitMs;
         waitedMs = (platform::MonotonicMicros() - start) / 1000) {
        if (const int error = AwaitData(static_cast<uint32_t>(m_waitMs - waitedMs)))
            return error;
        if (const int error = m_isTcp ? ReadStream(*block) : ReadDatagram(*block))
            return error;
        if (m_isTcp && block->used < block->ExpectedSize())
            continue;
        if (block->used >= kHeaderSize && (!chain || AreOfOneMessage(*chain, *block)) &&
            CKXMsgBuf::InsertOrdered(chain, block))
            return KX_OK;
        block->used = 0;
    }
    return TimedOut();
}

/// A stranger's datagram leaves the block empty.
int BlockingQuery::ReadDatagram(DataBlock& block)
{
    platform::Address sender;
    const IoResult read = m_socket.ReceiveFrom(block.payload.data(), block.payload.size(), sender);
    const bool isFromTarget = read.status != IoStatus::WouldBlock && sender.ip == m_target->ip;
    if (read.status == IoStatus::Failed || (isFromTarget && read.status == IoStatus::TooLong))
        return m_kind.Fail(KX_ERR_BAD_ANSWER, m_kind.says.readFailed, read.error);
    block.used = isFromTarget ? static_cast<uint32_t>(read.bytes) : 0;
    return KX_OK;
}

/// Takes what has arrived of one block.
int BlockingQuery::ReadStream(DataBlock& block)
{
    while (block.used < block.ExpectedSize()) {
        if (block.ExpectedSize() > kBlockSize)
            return m_kind.Fail(KX_ERR_BAD_ANSWER, "packet too long. body length=", block.Header().bodyLength);
        const IoResult read = m_socket.Receive(&block.payload[block.used], block.ExpectedSize() - block.used);
        if (read.status == IoStatus::WouldBlock)
            break;
        if (!read.Ok())
            return m_kind.Fail(KX_ERR_BAD_ANSWER, m_kind.says.readFailed, read.error);
        block.used += static_cast<uint32_t>(read.bytes);
    }
    return KX_OK;
}

int BlockingQuery::AwaitData(uint32_t waitMs)
{
    platform::Watch watch{m_socket.Handle()};
    watch.wantRead = true;
    const IoResult waited = WaitFor(watch, waitMs);
    if (waited.Ok())
        return KX_OK;
    if (waited.status != IoStatus::WouldBlock) {
        const int error = SocketError(kWaitFailed, waited.error);
        return m_kind.expectsSilence ? error : RecordError(error);
    }
    return TimedOut();
}

int BlockingQuery::Check(const CKXMsg& request, const CKXMsg& answer) const
{
    const QueryWording& says = m_kind.says;
    if (answer.header.cseq != request.header.cseq) {
        KX_LOG(Error) << says.prefix << says.transIdSent << request.header.cseq << says.transIdReceived
                      << answer.header.cseq << ".";
        return RecordError(KX_ERR_BAD_ANSWER);
    }
    if (!answer.IsOk())
        return m_kind.Fail(KX_ERR_QUERY_REFUSED, says.refused);
    return m_isReadable ? KX_OK : m_kind.Unreadable();
}

int BlockingQuery::TimedOut() const
{
    if (m_kind.expectsSilence)
        KX_LOG(Info) << m_kind.says.exchangePrefix << "socket select error. timeout.";
    else
        KX_LOG(Error) << m_kind.says.exchangePrefix << "socket select timeout.";
    return KX_ERR_SOCKET;
}

int BlockingQuery::SocketError(const char* text, int error) const
{
    LogFailure(m_kind.says.exchangePrefix, text, error);
    return KX_ERR_SOCKET;
}

} // namespace kx
