#include "runtime/KXDataBlock.h"

#include <gmock/gmock.h>

#include <numeric>
#include <vector>

namespace kx {
namespace {

using testing::ElementsAre;

class BlockPool : public testing::Test {
protected:
    BlockChain HeaderOnly()
    {
        BlockChain block = pool.GetBlock();
        std::iota(block->payload.begin(), block->payload.begin() + 32, uint8_t{1});
        block->used = 32;
        return block;
    }

    CKXMsgBuf pool;
};

TEST_F(BlockPool, StartsWithEightGrowsByTwoAndTakesChainsBack)
{
    pool.Init();
    EXPECT_EQ(pool.Total(), 8U);
    BlockChain chain = HeaderOnly();
    ASSERT_EQ(CKXMsgBuf::AppendData(*chain, std::string(9 * size_t{1368}, 'x')), 0);
    EXPECT_EQ(pool.Total(), 10U);
    EXPECT_EQ(pool.Left(), 1U);

    chain.reset();
    EXPECT_EQ(pool.Left(), 10U);
    EXPECT_FALSE(pool.PutBlocks(nullptr));
    pool.FreeAll();
    EXPECT_EQ(pool.Total(), 0U);
}

TEST_F(BlockPool, ARecycledBlockRemembersNothing)
{
    BlockChain chain = pool.GetBlock();
    chain->next = pool.GetBlock();
    for (DataBlock* block : {chain.get(), chain->next.get()}) {
        block->used = block->sendOffset = 7;
        block->socket = 7;
        block->peer = {7, 7};
        block->disconnected = true;
    }
    EXPECT_TRUE(pool.PutBlocks(std::move(chain)));

    for (const BlockChain& block : {pool.GetBlock(), pool.GetBlock()}) {
        EXPECT_EQ(block->used + block->sendOffset + block->socket + block->peer.ip + block->peer.port, 0U);
        EXPECT_FALSE(block->disconnected || block->next);
    }
    EXPECT_EQ(pool.Total(), 2U);
}

TEST_F(BlockPool, AppendingSpillsIntoBlocksThatRepeatTheHeader)
{
    const struct {
        std::vector<size_t> appends;
        std::vector<uint32_t> used;
    } cases[] = {
        {{0}, {32}},
        {{1000, 368}, {1400}},
        {{1368, 0, 1}, {1400, 33}},
        {{3000}, {1400, 1400, 296}},
        {{1400, 1336}, {1400, 1400}},
    };
    for (const auto& row : cases) {
        const BlockChain chain = HeaderOnly();
        std::string written;
        for (const size_t size : row.appends) {
            std::string bytes(size, '\0');
            std::generate(bytes.begin(), bytes.end(),
                          [n = written.size()]() mutable { return char(n++ % 101); });
            ASSERT_EQ(CKXMsgBuf::AppendData(*chain, bytes), 0);
            written += bytes;
        }

        std::string body;
        std::vector<uint32_t> used;
        for (const DataBlock* block = chain.get(); block; block = block->next.get()) {
            EXPECT_TRUE(
                std::equal(block->payload.begin(), block->payload.begin() + 32, chain->payload.begin()));
            body += block->Body();
            used.push_back(block->used);
        }
        EXPECT_EQ(used, row.used);
        EXPECT_EQ(body, written);
    }
}

TEST_F(BlockPool, AChainEndsAt255Blocks)
{
    const BlockChain chain = HeaderOnly();
    EXPECT_EQ(CKXMsgBuf::AppendData(*chain, std::string(255 * size_t{1368}, 'x')), 0);
    EXPECT_EQ(CKXMsgBuf::AppendData(*chain, "x"), -1);
    EXPECT_EQ(pool.Total() - pool.Left(), 255U);
}

TEST_F(BlockPool, InsertOrderedSortsByIndexAndRefusesRepeats)
{
    BlockChain chain;
    const auto insert = [&](uint8_t index) {
        BlockChain block = pool.GetBlock();
        block->payload[31] = index;
        const bool inserted = CKXMsgBuf::InsertOrdered(chain, block);
        EXPECT_EQ(inserted, block == nullptr);
        return inserted;
    };
    for (const uint8_t index : {3, 1, 200, 2})
        EXPECT_TRUE(insert(index));
    for (const uint8_t index : {1, 3, 200})
        EXPECT_FALSE(insert(index));

    std::vector<int> order;
    for (const DataBlock* block = chain.get(); block; block = block->next.get())
        order.push_back(block->BlockIndex());
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 200));
}

} // namespace
} // namespace kx
