// The socket list, the send list and the receive list.
#include "runtime/KXGeneral.h"

#include "platform/Clock.h"
#include "runtime/KXResult.h"
#include "runtime/KXTrace.h"

namespace kx {

bool CKXGeneral::AddSockToList(const NamedSocket& socket, const platform::Address& peer, uint32_t flags)
{
    try {
        m_sockList.Add(socket, peer, flags);
        return true;
    } catch (const std::bad_alloc&) {
        KX_LOG(Error) << "CKXStack::AddSockToList() : out of memory.";
        RecordError(KX_ERR_NO_MEMORY);
        return false;
    }
}

bool CKXGeneral::RemoveSockFromList(SocketId socket)
{
    // The socket list is done before m_dataLock is taken, so the two are not nested here. The send
    // queue goes even if the socket was not listed.
    const bool removed = m_sockList.Remove(socket);
    const Guard guard(m_dataLock);
    m_sendList.erase(socket);
    return removed;
}

bool CKXGeneral::AddDataSend(BlockChain block)
{
    if (!block)
        return false;
    const Guard guard(m_dataLock);
    // Reading the key is still valid here: the queue is looked up first, and the block moves only
    // inside push_back.
    m_sendList[block->socket].push_back(std::move(block));
    KX_LOG(Warning) << "dravenlokstu-->CKXGeneral::AddDataSend() m_sendList.push_back";
    return true;
}

// Puts back a block that was sent in part, ahead of later ones, so the stream keeps its byte
// order. After 400 of 1000 bytes, WriteStream returns it with sendOffset raised by 400 and used at
// 600.
bool CKXGeneral::AddDataSendToHead(BlockChain block)
{
    if (!block)
        return false;
    const Guard guard(m_dataLock);
    m_sendList[block->socket].push_front(std::move(block));
    KX_LOG(Warning) << "dravenlokstu-->CKXGeneral::AddDataSendToHead() m_sendList.push_back";
    return true;
}

BlockChain CKXGeneral::GetSendDataBySock(SocketId socket)
{
    const Guard guard(m_dataLock);
    // Checked first so that the lookup below does not create a queue for an unknown socket. A
    // queue that runs empty stays in the map until the socket is removed, hence the test for both
    // cases.
    if (!HasSendData(socket))
        return nullptr;
    std::deque<BlockChain>& queue = m_sendList[socket];
    BlockChain block = std::move(queue.front());
    queue.pop_front();
    KX_LOG(Warning) << "dravenlokstu-->CKXGeneral::GetSendDataBySock() m_sendList.pop DataBlock";
    return block;
}

bool CKXGeneral::HasSendData(SocketId socket) const
{
    const Guard guard(m_dataLock);
    const auto queue = m_sendList.find(socket);
    return queue != m_sendList.end() && !queue->second.empty();
}

bool CKXGeneral::AddDataRecv(BlockChain block)
{
    if (!block)
        return false;
    // Both are read now because the block is moved away before the last log line needs them.
    const uint8_t count = block->payload[header_at::kBlockCount];
    const uint8_t index = block->BlockIndex();
    if (count != 0)
        KX_LOG(Info) << "CKXGeneral::AddDataRecv() block is not one,block num=" << count << "index=" << index
                     << ".";

    Guard guard(m_dataLock);
    const bool added = m_recvList.Add(std::move(block), platform::MonotonicMicros());
    // Asks about the whole list, not this block: a fragment that completes nothing still wakes the
    // thread if another message is ready.
    const bool hasWork = m_recvList.HasComplete();
    guard.UnLock();

    // Set outside the lock, which is the first thing that the woken thread needs.
    if (hasWork)
        m_dataEvent.Set();
    if (!added)
        KX_LOG(Error) << "CKXGeneral::AddDataRecv() add block failed,block num=" << count << "index=" << index
                      << ".";
    return added;
}

} // namespace kx
