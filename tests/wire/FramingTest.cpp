#include "msg/KXServiceMsg.h"
#include "msg/KXSmartHomeMsg.h"
#include "wire/Sample.h"

#include <gmock/gmock.h>

namespace kxtest {
namespace {

using namespace kx;
using Form = std::string (*)(const std::string& content);

std::string BlockBody(const std::string& content)
{
    return Body(Head("Unknown", "Unknown", 0), Tag("content", content));
}

std::string FlatBody(const std::string& content)
{
    return Indented(Body(Head("SAMPLE", "", 0), Tag("content", content)));
}

struct Sized {
    SampleMsg msg;
    Message wire;
};

/// A message whose body has exactly `size` bytes in that form.
Sized OfSize(size_t size, Form form)
{
    const auto body = [&](const std::string& name, size_t quads) {
        return form(Tag("name", name) + Tag("bulk", std::string(4 * quads, 'A')));
    };
    const size_t missing = size - body("n", 1).size();
    const std::string name(1 + missing % 4, 'n');
    const size_t quads = 1 + missing / 4;

    Sized sized{{}, {0, 0, 0, 0, body(name, quads)}};
    SetText(sized.msg.body.name, name);
    sized.msg.body.bulk.resize(3 * quads);
    EXPECT_EQ(sized.wire.body.size(), size);
    return sized;
}

TEST(Framing, TheHeaderIsBigEndianAndTheCallIdRunsTogether)
{
    ShortMsg<HeaderOnlyBody::Build, HeaderOnlyBody::Decode> msg(
        MsgHeader{{51, 52, {Category::Call, 3}}, {1, 0xFFFFFFFE}, 0x80000003, 0x04050607, 0x0809});
    const std::string header(
        "\xEE\x00\x00\x28\x00\x00\x00\xA1\x33\x34\x08\x03\x00\x00\x00\x01\xFF\xFF\xFF\xFE"
        "\x80\x00\x00\x03\x04\x05\x06\x07\x08\x09\x00\x00",
        32);
    EXPECT_THAT(Encoded(msg),
                testing::ElementsAre(header + "<?xml version=\"1.0\" ?><kx_msg><header><method>Call</method>"
                                              "<action>qrw to qdw ack</action><call-id>14294967294</call-id>"
                                              "<cseq>2147483651</cseq></header></kx_msg>"));

    uint8_t tooShort[31] = {};
    EXPECT_EQ(msg.EncodeHdrBuf(tooShort, sizeof tooShort), -1);
    EXPECT_EQ(msg.DecodeHdrBuf(tooShort, sizeof tooShort), -1);
}

TEST(Framing, TheLongHeaderNamesWhatIsKnownOfBothEnds)
{
    LongMsg<XmlBuildCallHeaderOnly, XmlDecodeCallHeaderOnly> msg;
    msg.from = {52, "Gate", "D0001", "10.0.0.7"};
    const std::string head = Head("Control", "qdw to qrw unlock request", 0, 5) +
                             "<from><display-name>Gate</display-name><device-id>D0001</device-id>"
                             "<host>10.0.0.7</host><end-type>52</end-type></from>";
    ExpectBlockForm(msg, {0x34330301, 0, 0, 0, Body(head), 5});
    msg.to.deviceType = 51;
    ExpectBlockForm(msg, {0x34330301, 0, 0, 0, Body(head + "<to><end-type>51</end-type></to>"), 5});
    ExpectStrictness<decltype(msg)>({true, false, false});
}

TEST(Framing, TheBlockFormTakesUpTo255Blocks)
{
    for (const auto& [size, blocks] : {std::pair<size_t, size_t>{1368, 1}, {1369, 2}, {255 * 1368, 255}}) {
        const Sized sized = OfSize(size, BlockBody);
        EXPECT_EQ(Encoded(sized.msg).size(), blocks);
        ExpectBlockForm(sized.msg, sized.wire);
    }
    EXPECT_EQ(Encoded(OfSize(255 * 1368 + 1, BlockBody).msg).size(), 0U);
}

TEST(Framing, AMessageIsFramedAnewWhenItIsSentOn)
{
    SampleMsg msg;
    ASSERT_EQ(DecodeInto(msg, {0, 0, 0, 0, PeerBody(std::string(2000, ' ') + Tag("port", "7"))}), 0);
    EXPECT_EQ(Encoded(msg), (Message{0, 0, 0, 0, BlockBody(Tag("port", "7"))}.Datagrams()));
}

TEST(Framing, ABlockOfAChainGivesNoMoreThanItHoldsOrAnnounces)
{
    CKXMsgBuf pool;
    BlockChain chain;
    const std::pair<std::string, uint32_t> pieces[] = {{"<kx_msg><content><port>1junk", 24},
                                                       {"2</port></content></kx_msg>", UINT32_MAX}};
    WireHeader header;
    for (const auto& [text, announced] : pieces) {
        BlockChain block = pool.GetBlock();
        block->payload.fill('<');
        header.bodyLength = announced;
        ++header.blockIndex;
        header.Store(block->payload.data());
        block->used = kHeaderSize;
        CKXMsgBuf::AppendData(*block, text);
        CKXMsgBuf::InsertOrdered(chain, block);
    }
    SampleMsg msg;
    EXPECT_EQ(msg.Decode(*chain), 0);
    EXPECT_EQ(msg.body.port, 12);
}

/// `body` in as many blocks, each announcing `announced` bytes in its bytes 4..7.
std::vector<std::string> Announcing(const std::string& body, uint8_t blocks, char announced)
{
    const size_t piece = (body.size() + blocks - 1) / blocks;
    std::vector<std::string> datagrams;
    for (uint8_t index = 0; index < blocks; ++index) {
        const Message part{0, 0, 0, 0, body.substr(index * piece, piece)};
        std::string datagram = blocks == 1 ? part.Datagram() : part.Datagram(blocks, index + 1);
        datagram.replace(4, 4, {'\0', '\0', '\0', announced});
        datagrams.push_back(datagram);
    }
    return datagrams;
}

template <class Msg, class Field>
std::optional<int32_t> TypeRead(const std::vector<std::string>& datagrams, Field Msg::Record::*type)
{
    Msg msg;
    return DecodeDatagrams(msg, datagrams) == 0 ? std::optional<int32_t>(msg.body.*type) : std::nullopt;
}

TEST(Framing, ASmartHomeBlockOfAChainGivesAllItCarriedWhateverItAnnounces)
{
    const std::string body = PeerBody(Tag("type", "12"));
    const struct {
        uint8_t blocks;
        char announced;
        std::optional<int32_t> smartHome, service;
    } cases[] = {
        {2, '\x05', 12, std::nullopt}, // the service message loses the tail of its first block
        {2, '\xFF', 12, 12},
        {1, '\x05', 12, 12},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> datagrams = Announcing(body, c.blocks, c.announced);
        ASSERT_LT(datagrams[0].size(), 32U + 0xFF);
        EXPECT_EQ(TypeRead<CQvnGetConfigVerReqMsg>(datagrams, &GetConfigVerReqInfo::type), c.smartHome)
            << +c.blocks;
        EXPECT_EQ(TypeRead<CKXGetDevCfgReqMsg>(datagrams, &DevCfgReqInfo::queryType), c.service) << +c.blocks;
    }
}

TEST(Framing, TheFlatFormTakesUpTo1367BytesAndKeepsToItsRoom)
{
    const Sized longest = OfSize(1367, FlatBody);
    EXPECT_EQ(EncodedFlat(longest.msg, 32 + 1367), longest.wire.Datagram());
    EXPECT_EQ(EncodedFlat(OfSize(1368, FlatBody).msg, 2000), std::nullopt);

    std::vector<uint8_t> buffer(2000, 0x55);
    EXPECT_EQ(longest.msg.EncodeBuf(buffer.data(), 32 + 1366), -1);
    EXPECT_EQ(std::count(buffer.begin() + 32, buffer.end(), 0x55), 2000 - 32);
}

} // namespace
} // namespace kxtest
