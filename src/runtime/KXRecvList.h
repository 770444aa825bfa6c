// Received messages on their way to the dispatcher, and the reassembly of long ones.
#pragma once

#include "runtime/KXDataBlock.h"

#include <list>
#include <map>
#include <set>

namespace kx {

/// Anyone on the network can fill this list, so it is bounded in size and in time. Its owner locks it.
class RecvList {
public:
    static constexpr size_t kMaxWaitingBlocks = 4096;
    static constexpr uint64_t kIncompleteLifeMicros = 30'000'000;

    /// False when the block was dropped: a repeat, an impossible index, or no room.
    bool Add(BlockChain block, uint64_t nowMicros);
    /// The complete message whose first block came before those of the others, or nothing.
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
        uint64_t arrival = 0;
        Message message;
    };
    using IncompleteList = std::list<Incomplete>;

    static Key KeyOf(const DataBlock& block);
    bool MakeRoom();
    bool Assemble(BlockChain block, uint64_t nowMicros);
    Message Unlink(IncompleteList::iterator incomplete);
    void DropOldestIncomplete();

    /// Dispatched in the order in which their first blocks arrived, not in which they completed.
    std::map<uint64_t, Message> m_complete;
    IncompleteList m_incomplete; ///< oldest first
    std::map<Key, IncompleteList::iterator> m_incompleteByKey;
    /// A message of one counted block is complete as it arrives; while it waits, its key refuses a repeat.
    std::set<Key> m_waitingSingleBlocks;
    uint64_t m_arrivals = 0;
    size_t m_blocks = 0;
};

} // namespace kx
