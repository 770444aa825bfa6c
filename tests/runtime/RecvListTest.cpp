#include "runtime/KXRecvList.h"
#include "support/Wire.h"

#include <gmock/gmock.h>

namespace kxtest {
namespace {

using namespace kx;
using testing::ElementsAre;
using testing::IsEmpty;

class RecvListTest : public testing::Test {
protected:
    /// The body is the index, unless one is given.
    bool Add(uint32_t cseq, uint8_t count, uint8_t index, SocketId socket = 1, const std::string& body = {})
    {
        const std::string datagram =
            Message{0x34330401, cseq, 0, 0, body.empty() ? std::to_string(index) : body}.Datagram(count,
                                                                                                  index);
        BlockChain block = pool.GetBlock();
        std::copy(datagram.begin(), datagram.end(), block->payload.begin());
        block->used = static_cast<uint32_t>(datagram.size());
        block->socket = socket;
        return list.Add(std::move(block), now);
    }

    std::vector<std::string> TakeAll()
    {
        std::vector<std::string> bodies;
        while (const BlockChain chain = list.TakeComplete()) {
            bodies.emplace_back();
            for (const DataBlock* block = chain.get(); block != nullptr; block = block->next.get())
                bodies.back() += block->Body();
        }
        return bodies;
    }

    size_t BlocksHeld() const { return pool.Total() - pool.Left(); }

    CKXMsgBuf pool;
    RecvList list;
    uint64_t now = 1;
};

TEST_F(RecvListTest, KeepsMessagesApartByCseqAndBySocket)
{
    Add(1, 2, 2, 1, "b");
    Add(2, 2, 1, 1, "c");
    Add(1, 2, 1, 2, "e");
    EXPECT_THAT(TakeAll(), IsEmpty());

    Add(1, 2, 1, 1, "a");
    Add(2, 2, 2, 1, "d");
    Add(1, 2, 2, 2, "f");
    EXPECT_THAT(TakeAll(), ElementsAre("ab", "cd", "ef"));
    EXPECT_EQ(BlocksHeld(), 0U);
}

TEST_F(RecvListTest, DropsRepeatsAndImpossibleIndexes)
{
    EXPECT_TRUE(Add(1, 2, 2));
    EXPECT_FALSE(Add(1, 2, 2, 1, "again"));
    EXPECT_FALSE(Add(1, 2, 0));
    EXPECT_FALSE(Add(1, 2, 3));
    EXPECT_TRUE(Add(1, 0, 7)); // a count of 0 is a whole message
    EXPECT_TRUE(Add(1, 2, 1));
    EXPECT_THAT(TakeAll(), ElementsAre("12", "7"));
}

TEST_F(RecvListTest, HandsOnMessagesByTheirFirstArrivalAndRefusesAWaitingRepeat)
{
    /// A block to add and whether the list keeps it, or `kTake`: the receive thread takes what is complete.
    struct Step {
        uint32_t cseq;
        uint8_t count;
        uint8_t index;
        const char* body;
        bool kept;
    };
    constexpr Step kTake{0, 0, 0, nullptr, false};
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> taken;
    } cases[] = {
        {"a short message waits behind a longer one begun before it",
         {{1, 2, 1, "a", true}, {2, 0, 0, "x", true}, {3, 1, 1, "y", true}, {1, 2, 2, "b", true}},
         {"ab", "x", "y"}},
        {"what completes while nothing waits goes at once",
         {{1, 2, 1, "a", true}, {2, 0, 0, "x", true}, kTake, {1, 2, 2, "b", true}},
         {"x", "ab"}},
        {"the first block to arrive counts, whatever its index",
         {{1, 2, 2, "b", true}, {2, 2, 1, "c", true}, {2, 2, 2, "d", true}, {1, 2, 1, "a", true}},
         {"ab", "cd"}},
        {"a repeat of a waiting single counted block is refused, and not once it is taken",
         {{1, 1, 1, "a", true}, {1, 1, 1, "b", false}, kTake, {1, 1, 1, "c", true}, {2, 1, 1, "d", true}},
         {"a", "c", "d"}},
        {"a count of 1 takes only index 1", {{1, 1, 0, "a", false}, {1, 1, 2, "b", false}}, {}},
        {"a count of 0 is whole, repeats too", {{1, 0, 0, "a", true}, {1, 0, 0, "b", true}}, {"a", "b"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> taken;
        const auto take = [&] {
            for (std::string& body : TakeAll())
                taken.push_back(std::move(body));
        };
        for (const Step& step : row.steps) {
            if (step.body == nullptr)
                take();
            else
                EXPECT_EQ(Add(step.cseq, step.count, step.index, 1, step.body), step.kept) << step.body;
        }
        take();
        EXPECT_EQ(taken, row.taken);
        EXPECT_EQ(BlocksHeld(), 0U);
    }
}

TEST_F(RecvListTest, IncompleteMessagesExpireAfterThirtySeconds)
{
    Add(1, 2, 1);
    now += 1;
    Add(2, 2, 1);
    now += 29'999'999;
    Add(1, 2, 2);
    Add(2, 2, 2);
    EXPECT_THAT(TakeAll(), ElementsAre("12"));

    list.DropExpired(now + 30'000'000);
    EXPECT_EQ(BlocksHeld(), 0U);
}

TEST_F(RecvListTest, WhenFullDropsTheOldestIncompleteMessageAndThenNewArrivals)
{
    Add(1, 2, 1);
    Add(2, 2, 1);
    for (int block = 2; block < 4096; ++block)
        ASSERT_TRUE(Add(3, 0, 0));

    EXPECT_TRUE(Add(2, 2, 2)); // in place of the first message
    EXPECT_FALSE(Add(1, 2, 2));
    EXPECT_FALSE(Add(4, 0, 0));
    EXPECT_EQ(BlocksHeld(), 4096U);

    const std::vector<std::string> bodies = TakeAll();
    EXPECT_EQ(bodies.size(), 4095U);
    EXPECT_EQ(bodies.front(), "12"); // begun before the others
    EXPECT_TRUE(Add(4, 0, 0));
}

TEST_F(RecvListTest, ARefusedRepeatTakesNoRoomFromAnotherMessage)
{
    Add(1, 2, 1);
    Add(2, 1, 1);
    for (int block = 2; block < 4096; ++block)
        ASSERT_TRUE(Add(3, 0, 0));
    EXPECT_FALSE(Add(2, 1, 1, 1, "again"));

    EXPECT_EQ(TakeAll().size(), 4095U);
    EXPECT_TRUE(Add(1, 2, 2));
    EXPECT_THAT(TakeAll(), ElementsAre("12"));
}

} // namespace
} // namespace kxtest
