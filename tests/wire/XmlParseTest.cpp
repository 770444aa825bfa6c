/*
 * Feeds XML bodies to the reader and checks which are taken, which are refused and with what
 * result. Small builders put together nested elements or attribute lists, which ReadContent wraps
 * and reads into a throwaway record. Other tests go through the decoders instead, where a failure
 * shows as -1 and the message's own broken flag tells malformed input from input that is merely
 * absent.
 */
#include "wire/Sample.h"

namespace kxtest {
namespace {

using namespace kx;

/// With the root and "content" around it.
XmlResult ReadContent(const std::string& children)
{
    Sample record;
    return Read(PeerBody(children).c_str(), record);
}

std::string Nested(size_t levels, const std::string& innermost = {})
{
    // Nested(2, "x") gives <a><a>x</a></a>, so an innermost "<a/>" adds one level more.
    return Repeated("<a>", levels) + innermost + Repeated("</a>", levels);
}

std::string WithAttributes(int count)
{
    std::string element = "<a";
    // Numbered names keep the attributes distinct, and the quoted '>' must not be taken for the
    // end of the tag: a count of 2 gives <a b0='>' b1='>'/>.
    for (int index = 0; index < count; ++index)
        element += " b" + std::to_string(index) + "='>'";
    return element + "/>";
}

TEST(XmlParse, TakesWhatOrdinaryPeersSend)
{
    const std::string root = "<kx_msg><content><name>Gate</name></content></kx_msg>";
    // The explicit length 5 keeps the two NULs and the unclosed <a> behind them in the string;
    // text after the terminator must not spoil a complete document.
    const std::string bodies[] = {
        root,
        "<?xml version=\"1.0\"?>" + root,
        "<?xml version='1.0' encoding='GB2312' standalone='yes' ?>\r\n" + root + "\r\n",
        "\xEF\xBB\xBF<?xml version = \"1.0\" encoding=\"UTF-8\"?>\n" + root,
        "\xEF\xBB\xBF" + root + "<!-- cut within a character: \xE9\x97 -->",
        "\r\n" + root + std::string("\0\0<a>", 5),
        "<!DOCTYPE kx_msg><?note?><other/>" + root,
        "<kx_msg xmlns=\"urn:a/b\" v='&#49;'>\n\t<content ><!-- <a> &#x --><name><![CDATA[Gate]]></name >"
        "<raw><![CDATA[<a>&#x]]></raw><text>a & b > c</text></content></kx_msg>",
        PeerBody("<name>\n  &#x47;&#97;te\n</name>"),
    };
    for (const std::string& body : bodies) {
        SampleMsg block, flat;
        EXPECT_EQ(DecodeInto(block, {0, 0, 0, 0, body}), 0) << body;
        EXPECT_EQ(DecodeFlatInto(flat, {0, 0, 0, 0, body}), 0) << body;
        EXPECT_STREQ(block.body.name, "Gate");
        EXPECT_STREQ(flat.body.name, "Gate");
    }
}

TEST(XmlParse, TextsPassThroughInAnyEncoding)
{
    // UTF-8, Latin-1, GBK, and UTF-8 cut short. All but the first end in what UTF-8 takes for a lead byte.
    for (const std::string name : {"\xE9\x97\xA8", "Caf\xE9", "\xC3\xC5\xBF\xDA", "\xE9\x97\xA8\xE5"}) {
        Sample record;
        // The port after the name proves that a trailing lead byte does not swallow the "<" of the
        // end tag, which would lose what follows.
        EXPECT_EQ(Read(PeerBody(Tag("name", name) + Tag("port", "7")).c_str(), record), XmlResult::Ok);
        EXPECT_EQ(record.name, name);
        EXPECT_EQ(record.port, 7);
    }
}

TEST(XmlParse, AllowsThirtyTwoLevelsAndAttributes)
{
    // The root and "content" use two levels, so 30 more, or 29 around an empty element, reach
    // exactly 32. Siblings do not add up, as depth falls back between them.
    EXPECT_EQ(ReadContent(Nested(30) + Nested(29, "<a/>")), XmlResult::Ok);
    EXPECT_EQ(ReadContent(Nested(31)), XmlResult::Malformed);
    EXPECT_EQ(ReadContent(Nested(30, "<a/>")), XmlResult::Malformed);
    // The limit holds for each element, not for the document: 64 attributes in two elements pass,
    // 33 in one do not.
    EXPECT_EQ(ReadContent(WithAttributes(32) + WithAttributes(32)), XmlResult::Ok);
    EXPECT_EQ(ReadContent(WithAttributes(33)), XmlResult::Malformed);
}

TEST(XmlParse, NoEndTagThatTheParserWouldSwallowHidesALevel)
{
    // Each opens one level for TinyXML, and none for a count of tags.
    for (const std::string level : {"<a>&#x</a>x1;", "<a>&#</a>#1;", "<a><!--</a>-->", "<a><!--></a>-->",
                                    "<a><![CDATA[></a>]]>", "<a b=\"/>\">", "<a b='&#x'/>x1;'>", "<a><?</a>",
                                    "<a><!</a>", "<a><1</a>", "<a><?XmL version='></a>'?>"}) {
        // Closed, so that only the limit can refuse it; and as many as a message holds, to overflow a stack.
        EXPECT_EQ(ReadContent(Repeated(level, 40) + Repeated("</a>", 40)), XmlResult::Malformed) << level;
        EXPECT_EQ(ReadContent(Repeated(level, kMaxBodySize / level.size())), XmlResult::Malformed) << level;
    }
}

TEST(XmlParse, BrokenIsToldFromLacking)
{
    const struct {
        std::string body;
        XmlResult result;
        bool isBroken;
    } cases[] = {
        {"", XmlResult::Empty, false},
        {"<KX_MSG><content/></KX_MSG>", XmlResult::Lacking, false},
        {"<kx_msg/>", XmlResult::Lacking, false},
        {"text", XmlResult::Malformed, true},
        {"<?xml version=\"1.0\" ?>", XmlResult::Malformed, true},
        {"<kx_msg><content/>", XmlResult::Malformed, true},
        {"<kx_msg><content></kx_msg></content>", XmlResult::Malformed, true},
        {PeerBody(Tag("data", "AQIDBAU=")), XmlResult::Rejected, true},
    };
    for (const auto& c : cases) {
        Sample record;
        EXPECT_EQ(Read(c.body.c_str(), record), c.result) << c.body;
        SampleMsg msg;
        EXPECT_EQ(DecodeInto(msg, {0, 7, 0, 0, c.body}), -1);
        // Decoding fails in each case, but an empty body or a missing element leaves the message
        // unbroken.
        EXPECT_EQ(msg.IsBroken(), c.isBroken) << c.body;
        // The header's sequence number survives the failure.
        EXPECT_EQ(msg.header.cseq, 7U);
    }
}

} // namespace
} // namespace kxtest
