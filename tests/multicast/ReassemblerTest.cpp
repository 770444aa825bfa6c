#include "multicast/KXMCastReassembler.h"

#include "multicast/Datagram.h"
#include "support/Log.h"

#include <gmock/gmock.h>

namespace kxtest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Reassembly : public testing::Test {
protected:
    void FeedBytes(const std::string& bytes)
    {
        const std::vector<uint8_t> exact(bytes.begin(), bytes.end()); // so that a sanitizer sees any overrun
        reassembler.OnDataRecv(exact.data(), exact.size(), nowMs, [&](const kx::MCastMessage& message) {
            delivered.emplace_back(message.data, message.data + message.length);
        });
    }

    void Feed(const Datagram& datagram) { FeedBytes(datagram.Bytes()); }

    kx::MCastReassembler reassembler;
    uint64_t nowMs = 0;
    std::vector<std::string> delivered;
    const std::string full = Pattern(1024);
};

TEST_F(Reassembly, OneDatagramIsAMessageOfItsDeclaredLength)
{
    Feed({""});
    Feed({Pattern(2000), 9, 1});
    FeedBytes(Datagram{"data"}.Bytes() + "trailer");
    EXPECT_THAT(delivered, ElementsAre("", Pattern(2000), "data"));
}

TEST_F(Reassembly, FragmentsComeInAnyOrderAndRepeatsAreIgnored)
{
    const std::string message = Pattern(3000);
    size_t order[] = {0, 1, 2};
    do {
        Feed(FragmentOf(message, order[0]));
        Feed({std::string(1024, '!'), order[0], 3});
        Feed(FragmentOf(message, order[1]));
        EXPECT_THAT(delivered, IsEmpty());
        Feed(FragmentOf(message, order[2]));
        EXPECT_THAT(std::exchange(delivered, {}), ElementsAre(message));
    } while (std::next_permutation(std::begin(order), std::end(order)));

    EXPECT_EQ(reassembler.PendingCount(), 0U);
    EXPECT_THAT(ReadLog(), HasSubstr("OnDataRecv() recv one large msg start,cmd=5seq=16909060\n"));
    EXPECT_THAT(ReadLog(), HasSubstr("OnDataRecv() recv one large end msg,cmd=5seq=16909060\n"));
}

TEST_F(Reassembly, TypeSequenceAndSourceEachKeepMessagesApart)
{
    Feed({full, 0, 2, 1, 1, "first "});
    Feed({"sequence", 1, 2, 2, 1, "first "});
    Feed({"type", 1, 2, 1, 2, "first "});
    Feed({"source", 1, 2, 1, 1, "second"});
    Feed({"own", 1, 2, 1, 1, "first "});
    EXPECT_THAT(delivered, ElementsAre(full + "own"));
}

TEST_F(Reassembly, AMalformedDatagramLeavesNothingBehind)
{
    const std::pair<const char*, std::string> cases[] = {
        {"short header", Datagram{""}.Bytes().substr(0, 31)},
        {"length beyond the datagram", Datagram{"data"}.Bytes().substr(0, 35)},
        {"long fragment", Datagram{full + "x", 0, 2}.Bytes()},
        {"long last fragment", Datagram{full + "x", 1, 2}.Bytes()},
        {"hole", Datagram{Pattern(1023), 0, 2}.Bytes()},
        {"index at the count", Datagram{full, 3, 3}.Bytes()},
        {"highest index", Datagram{full, 65535, 3}.Bytes()},
        {"too many fragments", Datagram{full, 0, 65}.Bytes()},
        {"65536 bytes in all", Datagram{full, 63, 64}.Bytes()},
    };
    for (const auto& [name, bytes] : cases) {
        FeedBytes(bytes);
        EXPECT_EQ(reassembler.PendingCount() + delivered.size(), 0U) << name;
    }
    EXPECT_THAT(ReadLog(), HasSubstr("CKXMultiCastClient::OnDataRecv() recv data too short\n"));
}

TEST_F(Reassembly, TheFirstFragmentsCountHolds)
{
    Feed({full, 0, 3});
    Feed({full, 10, 64});
    Feed({"would leave a hole", 1, 2});
    Feed({full, 1, 2});
    Feed({"end", 2, 9});
    EXPECT_THAT(delivered, ElementsAre(full + full + "end"));
}

TEST_F(Reassembly, TheLongestMessageHas65535Bytes)
{
    const std::string message = Pattern(65535);
    for (size_t index = 0; index < 64; ++index)
        Feed(FragmentOf(message, index));
    EXPECT_TRUE(delivered == std::vector{message});
}

TEST_F(Reassembly, TheOldestOf65PendingMessagesGoes)
{
    for (uint32_t sequence = 0; sequence < 65; ++sequence)
        Feed({full, 0, 2, sequence});
    EXPECT_EQ(reassembler.PendingCount(), 64U);
    Feed({"kept", 1, 2, 1});
    Feed({"gone", 1, 2, 0});
    EXPECT_THAT(delivered, ElementsAre(full + "kept"));
}

TEST_F(Reassembly, APendingMessageLasts30Seconds)
{
    Feed({full, 0, 2, 1});
    Feed({full, 0, 2, 2});
    nowMs = 29'999;
    Feed({"in time", 1, 2, 1});
    nowMs = 30'000;
    Feed({"late", 1, 2, 2});
    EXPECT_THAT(delivered, ElementsAre(full + "in time"));

    reassembler.Expire(60'000);
    EXPECT_EQ(reassembler.PendingCount(), 0U);
}

} // namespace
} // namespace kxtest
