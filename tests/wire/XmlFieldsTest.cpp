#include "msg/KXServiceMsg.h"
#include "msg/KXSmartHomeMsg.h"
#include "wire/Sample.h"
#include "xml/KXXmlCall.h"

#include <gmock/gmock.h>
#include <tinyxml.h>

#include <cstring>

namespace kxtest {
namespace {

using namespace kx;

Sample ReadOver(Sample record, const std::string& children)
{
    EXPECT_EQ(Read(PeerBody(children).c_str(), record), XmlResult::Ok) << children;
    return record;
}

/// The children of "content" in the block form, or "failed".
std::string Written(const Sample& record)
{
    SampleMsg msg;
    msg.body = record;
    const std::vector<std::string> datagrams = Encoded(msg);
    if (datagrams.empty())
        return "failed";
    const size_t start = datagrams[0].find("<content>") + std::strlen("<content>");
    return datagrams[0].substr(start, datagrams[0].rfind("</content>") - start);
}

TEST(XmlFields, TextsAreCutToTheirFieldInBothDirections)
{
    const Sample read = ReadOver({}, Tag("name", "1234567" + std::string(2000, '8')));
    EXPECT_STREQ(read.name, "1234567");
    EXPECT_EQ(read.number, 0);

    Sample unterminated;
    std::memset(unterminated.name, 'x', sizeof unterminated.name);
    unterminated.number = -1;
    EXPECT_EQ(Written(unterminated), "<name>xxxxxxx</name><number>-1</number>");
}

TEST(XmlFields, NumbersSaturateAt32Bits)
{
    const struct {
        const char* text;
        int32_t number;
        uint32_t time;
        uint16_t port;
    } cases[] = {
        {"<![CDATA[ \t+12x3]]>", 12, 12, 12},
        {"none", 0, 0, 0},
        {"--1", 0, 0, 0},
        {"-1", -1, UINT32_MAX, 65535},
        {"65537", 65537, 65537, 1},
        {"2147483648", INT32_MAX, 2147483648, 65535},
        {"4294967296", INT32_MAX, UINT32_MAX, 65535},
        {"18446744073709551617", INT32_MAX, UINT32_MAX, 65535},
        {"-99999999999999999999", INT32_MIN, 0x80000000, 0},
    };
    Sample old;
    old.number = old.time = old.port = 9;
    for (const auto& c : cases) {
        const Sample read = ReadOver(old, Tag("number", c.text) + Tag("time", c.text) + Tag("port", c.text));
        EXPECT_EQ(std::tie(read.number, read.time, read.port), std::tie(c.number, c.time, c.port)) << c.text;
    }

    Sample extreme;
    extreme.number = INT32_MIN;
    extreme.time = UINT32_MAX;
    EXPECT_EQ(Written(extreme), "<number>-2147483648</number><time>4294967295</time>");
}

template <class Msg> typename Msg::Record Received(const std::string& children)
{
    Msg msg;
    EXPECT_EQ(DecodeInto(msg, {0, 0, 0, 200, PeerBody(children)}), 0) << children;
    return msg.body;
}

TEST(XmlFields, ANumberCountsAsManyCharactersAsItsBodyLets)
{
    const struct {
        const char* body;
        size_t counted; ///< 0: all of them
        int32_t (*read)(const std::string& text);
    } cases[] = {
        {"smart home", 63,
         [](const std::string& text) { return Received<CQvnGetConfigVerReqMsg>(Tag("type", text)).type; }},
        {"weather", 63,
         [](const std::string& text) {
             return Received<CQvnWeatherGetRspMsg>(Tag("weatherInfo", Tag("day", text))).weatherInfo[0].day;
         }},
        {"server state", 127,
         [](const std::string& text) { return Received<CKXStateNotifyQMWReqMsg>(Tag("state", text)).state; }},
        {"device information", 127,
         [](const std::string& text) { return Received<CKXGetDevInfoReqMsg>(Tag("command", text)).command; }},
        {"device configuration", 127,
         [](const std::string& text) {
             const std::string info = Tag("info", Tag("software", Tag("version", text)));
             return static_cast<int32_t>(
                 Received<CKXGetDevCfgRspMsg>(Tag("type", "1") + info).info.value().softwareVersion);
         }},
        {"alarm", 0,
         [](const std::string& text) { return Received<CKXAlarmReqMsg>(Tag("alarm-type", text)).alarmType; }},
    };
    for (const auto& c : cases) {
        const size_t width = c.counted != 0 ? c.counted : 200;
        const bool cut = c.counted != 0;
        const std::string zeros(width - 1, '0');
        // Each text but the second has the 1 of its 12 as the last character that counts.
        EXPECT_EQ(c.read(zeros + "12"), cut ? 1 : 12) << c.body;
        EXPECT_EQ(c.read(zeros.substr(1) + "12"), 12) << c.body;
        EXPECT_EQ(c.read("-" + zeros.substr(1) + "12"), cut ? -1 : -12) << c.body;
        EXPECT_EQ(c.read("<![CDATA[" + std::string(width - 1, ' ') + "12]]>"), cut ? 1 : 12) << c.body;
    }
}

TEST(XmlFields, OnlyTheTextOfTheFirstElementOfThatNameIsAValue)
{
    Sample old;
    SetText(old.name, "old");
    old.number = 9;
    for (const char* inner : {"", " \n", "<!--1-->", "<a>1</a>", "<![CDATA[]]>"}) {
        const Sample read = ReadOver(old, Tag("name", inner) + Tag("number", inner) + Tag("number", "2"));
        EXPECT_STREQ(read.name, "old") << inner;
        EXPECT_EQ(read.number, 9) << inner;
    }
    EXPECT_EQ(ReadOver({}, "<Port>1</Port><!--port--><port><!--2-->3</port><port>4</port>").port, 3);
}

TEST(XmlFields, Base64StaysWithinItsField)
{
    Sample full = ReadOver({}, Tag("data", "AQIDBA=="));
    EXPECT_THAT(full.data, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(full.length, 4);
    EXPECT_EQ(Written(full), "<data>AQIDBA==</data>");

    EXPECT_EQ(Read(PeerBody(Tag("data", "BQUFBQU=")).c_str(), full), XmlResult::Rejected);
    EXPECT_EQ(full.length, 4);
    for (const int32_t length : {-1, 5, INT32_MAX}) {
        full.length = length;
        EXPECT_EQ(Written(full), "failed") << length;
    }
}

// Without Debian's patches, TinyXML prints "&#x" and all up to the next semicolon unescaped.
TEST(XmlFields, NoTextBecomesMarkup)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<&>\"'\n", "&lt;&amp;&gt;&quot;&apos;&#x0A;"},
        {"&#x<a>;", "&amp;#x&lt;a&gt;;"},
        {"&#x41;", "&amp;#x41;"},
    };
    for (const auto& [text, written] : cases) {
        SampleMsg msg;
        SetText(msg.body.name, text);
        EXPECT_EQ(Written(msg.body), Tag("name", written));
        EXPECT_THAT(EncodedFlat(msg).value(), testing::HasSubstr(Tag("name", written)));
        EXPECT_STREQ(ReadOver({}, Tag("name", written)).name, text);
    }
}

TEST(XmlFields, AnEmptyElementIsPrintedInThreeWays)
{
    TiXmlDocument document;
    char nothing[2] = {};
    const auto content = [&](XmlFields& v) { v.Text("text", nothing); };
    ASSERT_EQ(XmlBuildBody(kLongHeader, {}, content, document), 0);

    CKXMsgBuf pool;
    const BlockChain block = pool.GetBlock();
    block->used = kHeaderSize;
    ASSERT_TRUE(XmlWriteCompact(document, *block));
    EXPECT_EQ(block->Body(),
              "<?xml version=\"1.0\" ?><kx_msg><header/><content><text></text></content></kx_msg>");

    char text[200] = {};
    XmlOutput output{text, sizeof text};
    ASSERT_TRUE(XmlPrintToBuffer(document, output));
    EXPECT_STREQ(text, "<?xml version=\"1.0\" ?>\n<kx_msg>\n    <header />\n    <content>\n"
                       "        <text></text>\n    </content>\n</kx_msg>\n");
}

TEST(XmlElement, WritesAndReadsOneRecordByItself)
{
    TiXmlElement parent("p");
    AudioMedia audio{};
    EXPECT_EQ(XmlWriteAudioMedia("unset", audio, parent), 0);
    audio.port = 5004;
    EXPECT_EQ(XmlWriteAudioMedia("set", audio, parent), 0);
    std::string text;
    EXPECT_EQ(text << parent, "<p><set><port>5004</port></set></p>");

    VideoMedia video{};
    EXPECT_EQ(XmlReadVideoMedia("set", parent, video), XmlResult::Ok);
    EXPECT_EQ(video.port, 5004);
}

} // namespace
} // namespace kxtest
