// Received messages on their way to the dispatcher, and the reassembly of long ones.
#pragma once

#include "runtime/KXDataBlock.h"

#include <deque>
#include <list>
#include <map>

namespace kx {

/// Anyone on the network can fill this list, so it is bounded in size and in time. Its owner locks it.
class RecvList {
public:
    static constexpr size_t kMaxWaitingBlocks = 4096;
    static constexpr uint64_t kIncompleteLifeMicros = 30'000'000;

    /// False when the block was dropped: a repeat, an impossible index, or no room.
    bool Add(BlockChain block, uint64_t nowMicros);
    /// The oldest complete message, or nothing.
    BlockChain TakeComplete();
    bool HasComplete() const { return !m_complete.empty(); }

    void DropExpired(uint64_t nowMicros);
    void Clear();

private:
    /// The blocks of a message share their socket and all of the header but its length and their index.
    using Key = std::pair<SocketId, std::array<uint8_t, header_at::kBlockIndex - header_at::kSource>>;

    struct Message {
        BlockChain chain;
        size_t blocks = 0;
    };
    struct Incomplete {
        Key key;
        uint64_t sinceMicros = 0;
        Message message;
    };
    using IncompleteList = std::list<Incomplete>;

    bool MakeRoom();
    bool Assemble(BlockChain block, uint64_t nowMicros);
    Message Unlink(IncompleteList::iterator incomplete);
    void DropOldestIncomplete();

    std::deque<Message> m_complete;
    IncompleteList m_incomplete; ///< oldest first
    std::map<Key, IncompleteList::iterator> m_incompleteByKey;
    size_t m_blocks = 0;
};

} // namespace kx
