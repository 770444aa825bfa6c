// The buffers in which every byte is sent and received, and the pool that recycles them.
#pragma once

#include "platform/Socket.h"
#include "runtime/KXLock.h"
#include "runtime/KXWireHeader.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace kx {

constexpr size_t kBlockSize = 1400;
constexpr size_t kBlockBodySize = kBlockSize - kHeaderSize;
constexpr size_t kMaxBlocks = 255; ///< the header counts blocks in one byte
constexpr size_t kMaxBodySize = kMaxBlocks * kBlockBodySize;

/// Names a socket. Unlike a descriptor it is never used again.
using SocketId = uint64_t;
constexpr SocketId kNoSocket = 0;

struct DataBlock;
class CKXMsgBuf;

struct ReturnToPool {
    void operator()(DataBlock* first) const;
};

/// A block together with those linked behind it. They go back to their pool with the handle.
using BlockChain = std::unique_ptr<DataBlock, ReturnToPool>;

struct DataBlock {
    std::array<uint8_t, kBlockSize> payload;
    uint32_t used = 0;       ///< header included; on the send list, the bytes still to send
    uint32_t sendOffset = 0; ///< bytes that a stream has taken already
    SocketId socket = kNoSocket;
    platform::Address peer;
    bool disconnected = false; ///< no message, but word that the stream has ended; no datagram can forge it
    BlockChain next;
    CKXMsgBuf* pool = nullptr;

    WireHeader Header() const { return WireHeader::Load(payload.data()); }
    uint8_t BlockIndex() const { return payload[header_at::kBlockIndex]; }
    /// The size of the message that the block is receiving from a stream, as far as is known yet.
    uint64_t ExpectedSize() const
    {
        return kHeaderSize + (used < kHeaderSize ? uint64_t{0} : Header().bodyLength);
    }
    /// The bytes in use behind the header.
    std::string_view Body() const
    {
        return {reinterpret_cast<const char*>(payload.data()) + kHeaderSize,
                used > kHeaderSize ? used - kHeaderSize : 0};
    }
};

/// Starts with 8 blocks, grows by 2 when empty and never shrinks. Must outlive its blocks.
class CKXMsgBuf {
public:
    bool Init();
    /// Null when there is no memory.
    BlockChain GetBlock();
    /// False for an empty chain.
    bool PutBlocks(BlockChain chain);
    bool FreeAll();

    size_t Total() const;
    size_t Left() const;

    /// Appends to a chain; each new block repeats the first one's header. Returns 0, or -1 when the pool
    /// is exhausted or more than kMaxBlocks would be needed.
    static int AppendData(DataBlock& first, std::string_view bytes);
    /// Links `block` into `chain`, which may be empty, by block index. False, with `block` left to the
    /// caller, when that index is there already.
    static bool InsertOrdered(BlockChain& chain, BlockChain& block);

private:
    void Grow(size_t blocks);

    mutable Mutex m_lock;
    /// Has room for every block made, so that taking one back cannot fail.
    std::vector<std::unique_ptr<DataBlock>> m_freeList;
    size_t m_total = 0;
};

} // namespace kx
