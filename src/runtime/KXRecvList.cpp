#include "runtime/KXRecvList.h"

#include <algorithm>

namespace kx {

bool RecvList::Add(BlockChain block, uint64_t nowMicros)
{
    DropExpired(nowMicros);

    if (block->payload[header_at::kBlockCount] != 0)
        return Assemble(std::move(block), nowMicros);

    // The end of a stream is told only once, so it must not be lost to a flood.
    if (!MakeRoom() && !block->disconnected)
        return false;
    m_complete.emplace(++m_arrivals, Message{std::move(block), 1});
    ++m_blocks;
    return true;
}

bool RecvList::Assemble(BlockChain block, uint64_t nowMicros)
{
    const uint8_t count = block->payload[header_at::kBlockCount];
    if (block->BlockIndex() == 0 || block->BlockIndex() > count)
        return false;
    // A repeat that is refused anyway must not make room at another message's cost.
    const Key key = KeyOf(*block);
    if (m_waitingSingleBlocks.count(key) != 0 || !MakeRoom())
        return false;
    auto known = m_incompleteByKey.find(key);
    if (known == m_incompleteByKey.end())
        known = m_incompleteByKey
                    .emplace(key, m_incomplete.insert(m_incomplete.end(), {key, nowMicros, ++m_arrivals, {}}))
                    .first;

    Message& message = known->second->message;
    if (!CKXMsgBuf::InsertOrdered(message.chain, block))
        return false;
    ++m_blocks;
    if (++message.blocks == count) {
        if (count == 1)
            m_waitingSingleBlocks.insert(key);
        const uint64_t arrival = known->second->arrival;
        m_complete.emplace(arrival, Unlink(known->second));
    }
    return true;
}

RecvList::Key RecvList::KeyOf(const DataBlock& block)
{
    Key key{block.socket, {}};
    std::copy_n(&block.payload[header_at::kSource], key.second.size(), key.second.begin());
    return key;
}

bool RecvList::MakeRoom()
{
    while (m_blocks >= kMaxWaitingBlocks && !m_incomplete.empty())
        DropOldestIncomplete();
    return m_blocks < kMaxWaitingBlocks;
}

BlockChain RecvList::TakeComplete()
{
    if (m_complete.empty())
        return nullptr;
    Message message = std::move(m_complete.begin()->second);
    m_complete.erase(m_complete.begin());
    m_blocks -= message.blocks;
    if (message.chain->payload[header_at::kBlockCount] == 1)
        m_waitingSingleBlocks.erase(KeyOf(*message.chain));
    return std::move(message.chain);
}

void RecvList::DropExpired(uint64_t nowMicros)
{
    while (!m_incomplete.empty() && m_incomplete.front().sinceMicros + kIncompleteLifeMicros <= nowMicros)
        DropOldestIncomplete();
}

void RecvList::Clear()
{
    m_complete.clear();
    m_incomplete.clear();
    m_incompleteByKey.clear();
    m_waitingSingleBlocks.clear();
    m_blocks = 0;
}

RecvList::Message RecvList::Unlink(IncompleteList::iterator incomplete)
{
    Message message = std::move(incomplete->message);
    m_incompleteByKey.erase(incomplete->key);
    m_incomplete.erase(incomplete);
    return message;
}

void RecvList::DropOldestIncomplete()
{
    m_blocks -= Unlink(m_incomplete.begin()).blocks;
}

} // namespace kx
