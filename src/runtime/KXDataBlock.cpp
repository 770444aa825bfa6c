#include "runtime/KXDataBlock.h"

#include "runtime/KXTrace.h"

#include <algorithm>

namespace kx {
namespace {

constexpr size_t kInitialBlocks = 8;
constexpr size_t kGrowthBlocks = 2;

/// Leaves the payload alone; the block must be unlinked already.
void Reset(DataBlock& block)
{
    block.used = 0;
    block.sendOffset = 0;
    block.socket = kNoSocket;
    block.peer = {};
    block.disconnected = false;
    block.pool = nullptr;
}

/// Moves as much of `bytes` into the block as fits.
void Fill(DataBlock& block, std::string_view& bytes)
{
    const size_t count = std::min(bytes.size(), kBlockSize - block.used);
    std::copy_n(bytes.data(), count, reinterpret_cast<char*>(block.payload.data()) + block.used);
    block.used += static_cast<uint32_t>(count);
    bytes.remove_prefix(count);
}

} // namespace

void ReturnToPool::operator()(DataBlock* first) const
{
    first->pool->PutBlocks(BlockChain(first));
}

bool CKXMsgBuf::Init()
{
    const Guard guard(m_lock);
    Grow(kInitialBlocks);
    KX_LOG(Info) << "CKXMsgBuf::Init() , block total=" << m_total << ",left=" << m_freeList.size() << ".";
    return true;
}

void CKXMsgBuf::Grow(size_t blocks)
{
    try {
        if (m_freeList.capacity() < m_total + blocks)
            m_freeList.reserve(2 * (m_total + blocks));
        for (; blocks != 0; --blocks) {
            m_freeList.push_back(std::make_unique<DataBlock>());
            ++m_total;
        }
    } catch (const std::bad_alloc&) {
        return; // the pool makes do with what it got
    }
}

BlockChain CKXMsgBuf::GetBlock()
{
    const Guard guard(m_lock);
    if (m_freeList.empty())
        Grow(kGrowthBlocks);
    if (m_freeList.empty())
        return nullptr;
    BlockChain block(m_freeList.back().release());
    m_freeList.pop_back();
    block->pool = this;
    return block;
}

bool CKXMsgBuf::PutBlocks(BlockChain chain)
{
    if (!chain)
        return false;
    const Guard guard(m_lock);
    while (chain) {
        std::unique_ptr<DataBlock> block(chain.release());
        chain = std::move(block->next);
        Reset(*block);
        m_freeList.push_back(std::move(block));
    }
    return true;
}

bool CKXMsgBuf::FreeAll()
{
    const Guard guard(m_lock);
    m_total -= m_freeList.size();
    m_freeList.clear();
    return true;
}

size_t CKXMsgBuf::Total() const
{
    const Guard guard(m_lock);
    return m_total;
}

size_t CKXMsgBuf::Left() const
{
    const Guard guard(m_lock);
    return m_freeList.size();
}

int CKXMsgBuf::AppendData(DataBlock& first, std::string_view bytes)
{
    DataBlock* last = &first;
    size_t blocks = 1;
    for (; last->next; last = last->next.get())
        ++blocks;

    for (Fill(*last, bytes); !bytes.empty(); Fill(*last, bytes)) {
        if (++blocks > kMaxBlocks)
            return -1;
        last->next = last->pool->GetBlock();
        if (!last->next)
            return -1;
        last = last->next.get();
        std::copy_n(first.payload.begin(), kHeaderSize, last->payload.begin());
        last->used = kHeaderSize;
    }
    return 0;
}

bool CKXMsgBuf::InsertOrdered(BlockChain& chain, BlockChain& block)
{
    BlockChain* place = &chain;
    while (*place && (*place)->BlockIndex() < block->BlockIndex())
        place = &(*place)->next;
    if (*place && (*place)->BlockIndex() == block->BlockIndex())
        return false;
    block->next = std::move(*place);
    *place = std::move(block);
    return true;
}

} // namespace kx
