// The network thread: from the sockets to the receive list, and for streams from the send list back.
#include "runtime/KXGeneral.h"

#include "conn/KXConnUser.h"
#include "runtime/KXExportGuard.h"
#include "runtime/KXResult.h"
#include "runtime/KXTrace.h"

namespace kx {
namespace {

using platform::IoResult;
using platform::IoStatus;

constexpr uint32_t kWaitMs = 100;
/// So that one flooded socket starves neither the others nor the stop.
constexpr int kMaxReadsPerPass = 64;

} // namespace

void CKXGeneral::NetTransThread(Run& run)
{
    KX_LOG(Info) << "CKXGeneral::NetTransThread() sock process thread start.";
    AnnounceThread("CKXGeneral::NetTransThread", KX_SOURCE_PLACE);

    switch (GetTransportMode()) {
    case Transport::Tcp:
        KX_LOG(Info) << "CKXGeneral::NetTransThread() : socket recv thread start,protocol is TCP.";
        NetTransTcp(run);
        break;
    case Transport::Udp:
        KX_LOG(Info) << "CKXGeneral::NetTransThread() : socket recv thread start,protocol is UDP.";
        NetTransUdp(run);
        break;
    default:
        KX_LOG(Error) << "CKXGeneral::NetTransThread() : unknown protocol,exit thread.";
        return;
    }

    for (const SocketId socket : m_sockList.RemoveUpTo(run.lastSocket))
        if (const auto connection = FindConnBySocket(socket))
            connection->OnDisConnect(socket);
}

void CKXGeneral::NetPass(Run& run, const char* method, SockList::Server serve)
{
    IoResult waited{IoStatus::Failed};
    Survive([&] { waited = m_sockList.Pass(run.poller, kWaitMs, serve); });
    if (waited.status != IoStatus::Failed)
        return;
    RecordError(KX_ERR_SOCKET);
    KX_LOG(Error) << "CKXGeneral::" << method << "() : socket select errno=" << waited.error << ".";
    run.stop.Wait(kWaitMs); // a wait that fails, fails at once
}

void CKXGeneral::NetTransUdp(Run& run)
{
    const auto serve = [this](SockEntry& entry, const platform::Watch&) {
        ReadDatagrams(entry);
        return true;
    };
    while (!run.stop.IsSet())
        NetPass(run, __func__, serve);
}

void CKXGeneral::ReadDatagrams(const SockEntry& entry)
{
    for (int reads = 0; reads < kMaxReadsPerPass; ++reads) {
        BlockChain block = m_pool.GetBlock();
        if (!block) {
            KX_LOG(Error) << "CKXGeneral::NetTransUdp() : out of memory.";
            return;
        }
        const IoResult read = entry.socket->io.ReceiveFrom(block->payload.data(), kBlockSize, block->peer);
        if (!read.Ok()) {
            if (read.status != IoStatus::WouldBlock)
                KX_LOG(Error) << "CKXGeneral::NetTransUdp() : socket recvfrom errno=" << read.error << ".";
            return;
        }
        if (read.bytes < kHeaderSize) {
            KX_LOG(Error) << "CKXGeneral::NetTransUdp() : pakcet data to small,len=" << read.bytes << ".";
            continue;
        }
        block->used = static_cast<uint32_t>(read.bytes);
        block->socket = entry.socket->id;
        AddDataRecv(std::move(block));
    }
}

void CKXGeneral::NetTransTcp(Run& run)
{
    std::vector<SocketId> connected;
    const auto serve = [&](SockEntry& entry, const platform::Watch& ready) {
        if (entry.connecting) {
            // A connect that failed is left to its timer, which also paces the retries.
            if (const IoResult result = entry.socket->io.ConnectResult(); !result.Ok()) {
                KX_LOG(Error) << "CKXGeneral::NetTransTcp() : socket connect errno=" << result.error << ".";
                return false;
            }
            connected.push_back(entry.socket->id);
            entry.connecting = false;
        }
        if ((!ready.readable || ReadStream(entry)) && (!ready.writable || WriteStream(entry)))
            return true;
        EndStream(entry);
        return false;
    };

    while (!run.stop.IsSet()) {
        NetPass(run, __func__, serve);
        // With the socket list unlocked: this takes the connection's lock and may call the host.
        for (const SocketId socket : connected)
            if (const auto connection = FindConnBySocket(socket))
                Survive([&] { connection->OnConnect(socket); });
        connected.clear();
    }
}

/// Reads towards one message. False when the stream is over, or its framing is lost.
bool CKXGeneral::ReadStream(SockEntry& entry)
{
    if (!entry.pending)
        entry.pending = m_pool.GetBlock();
    if (!entry.pending) {
        RecordError(KX_ERR_NO_MEMORY);
        KX_LOG(Error) << "CKXGeneral::NetTransTcp() : out of memory.";
        return true;
    }

    DataBlock& block = *entry.pending;
    while (block.used < block.ExpectedSize()) {
        if (block.ExpectedSize() > kBlockSize) {
            KX_LOG(Error) << "CKXGeneral::NetTransTcp() : recv length invalid.";
            return false;
        }
        const IoResult read =
            entry.socket->io.Receive(&block.payload[block.used], block.ExpectedSize() - block.used);
        if (read.status == IoStatus::Failed)
            KX_LOG(Error) << "CKXGeneral::NetTransTcp() : socket recv errno=" << read.error << ".";
        if (!read.Ok())
            return read.status == IoStatus::WouldBlock;
        block.used += static_cast<uint32_t>(read.bytes);
    }
    block.socket = entry.socket->id;
    block.peer = entry.peer;
    AddDataRecv(std::move(entry.pending));
    return true;
}

/// Sends what waits for the socket. False when the stream is over.
bool CKXGeneral::WriteStream(SockEntry& entry)
{
    // Held throughout, so that no sender finds the list empty while a block of it is in our hands.
    const Guard guard(m_dataLock);
    while (BlockChain block = GetSendDataBySock(entry.socket->id)) {
        const IoResult sent = entry.socket->io.Send(&block->payload[block->sendOffset], block->used);
        if (!sent.Ok() && sent.status != IoStatus::WouldBlock) {
            KX_LOG(Error) << "CKXGeneral::NetTransTcp() socket send error.errno=" << sent.error << ".";
            return false;
        }
        block->sendOffset += static_cast<uint32_t>(sent.bytes);
        block->used -= static_cast<uint32_t>(sent.bytes);
        if (block->used > 0)
            return AddDataSendToHead(std::move(block));
    }
    entry.flags &= ~kWatchWrite;
    return true;
}

/// The news queues behind the messages that the stream has delivered.
void CKXGeneral::EndStream(SockEntry& entry)
{
    BlockChain marker = entry.pending ? std::move(entry.pending) : m_pool.GetBlock();
    if (!marker)
        return;
    marker->payload.fill(0);
    marker->used = kHeaderSize;
    marker->socket = entry.socket->id;
    marker->peer = entry.peer;
    marker->disconnected = true;
    AddDataRecv(std::move(marker));
}

} // namespace kx
