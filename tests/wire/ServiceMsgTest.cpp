// What the rows of the service families do not show: flat forms, directions that the library never sends,
// strictness and limits.
#include "msg/KXServiceMsg.h"
#include "wire/Codec.h"

namespace kxtest {
namespace {

using namespace kx;

constexpr const char* kEnds = "<from><device-id>N1</device-id></from><to><end-type>51</end-type></to>";
constexpr const char* kOkCode = "<ret-code>200</ret-code><ret-description>OK</ret-description>";

template <class Msg> Msg Addressed()
{
    Msg msg;
    SetText(msg.from.deviceId, "N1");
    msg.to.deviceType = 51;
    return msg;
}

Message Wire(uint32_t type, const std::string& head, const std::string& content, uint16_t status = 0)
{
    return {type, 0, 9, status, Body(head, content)};
}

std::string Short(const char* method, const char* action)
{
    return Head(method, action, 0);
}

std::string Long(const char* method, const char* action)
{
    return Short(method, action) + kEnds;
}

template <class Msg> Msg Decoded(const std::string& contentChildren, int expected = 0)
{
    Msg msg;
    EXPECT_EQ(DecodeInto(msg, {0, 0, 0, 200, PeerBody(contentChildren)}), expected) << contentChildren;
    return msg;
}

std::string Repeated(const std::string& text, size_t times)
{
    std::string all;
    while (times-- > 0)
        all += text;
    return all;
}

TEST(ServiceMsg, EachBodyInsistsOnItsOwnEnvelope)
{
    constexpr Strictness kRoot{true, false, false}, kBoth{false, true, true}, kHeader{false, true, false};
    ExpectStrictness<CKXAlarmReqMsg>(kRoot);
    ExpectStrictness<CKXStartAlarmReportReqMsg>(kRoot);
    ExpectStrictness<CKXNotifyQNWAlarmReqMsg>(kRoot);
    ExpectStrictness<CKXPasswordSetReqMsg>(kRoot);
    ExpectStrictness<CKXPasswordResetReqMsg>(kRoot);
    ExpectStrictness<CKXExtensionReqMsg>(kRoot);
    ExpectStrictness<CKXNotifyRspMsg>(kRoot);
    ExpectStrictness<CKXExtensionRspMsg>(kBoth, "<ret-code>200</ret-code><agent-info/>");
    ExpectStrictness<CKXInfoPublishReqMsg>(kBoth);
    ExpectStrictness<CKXInfoConfirmReqMsg>(kBoth);
    ExpectStrictness<CKXGrantConfigReqMsg>(kBoth);
    ExpectStrictness<CKXGetWebServiceUrlRspMsg>(kBoth);
    ExpectStrictness<CKXStateNotifyQMWReqMsg>(kBoth);
    ExpectStrictness<CKXGetDevInfoReqMsg>(kBoth);
    ExpectStrictness<CKXGetDevCfgReqMsg>(kBoth);
    ExpectStrictness<CKXGetDevCfgRspMsg>(kBoth);
    ExpectStrictness<CKXGetDevInfoRspMsg>(kHeader);
    ExpectStrictness<CKXGetAuthMonitorDevListRspMsg>(kHeader);
}

TEST(ServiceMsg, Alarm)
{
    CKXAlarmReqMsg msg;
    ExpectBlockForm(msg, Wire(0x33350401, Short("Alarm", "qrw to qmw alarm request"), "<content/>"));
    msg.body = {0, 2, 0, 4294967295};
    ExpectFlatForm(msg,
                   Wire(0x33350401, Short("ALARM", "QRW_TO_QMW_ALARM_REQ"),
                        "<content><channel-id>2</channel-id><alarm-time>4294967295</alarm-time></content>"));
    ExpectFlatForm(CKXAlarmRspMsg(),
                   Wire(0x35330402, Short("ALARM", "QMW_TO_QRW_ALARM_RSP"), Tag("content", kOkCode), 200));
}

TEST(ServiceMsg, AlarmReportStartHasContentOnlyWithData)
{
    auto msg = Addressed<CKXStartAlarmReportReqMsg>();
    ExpectBlockForm(msg, Wire(0x36330481, Long("Alarm", "qnw to qrw unknown"), ""));
    msg.body.extraData = {0xFF, 0};
    ExpectFlatForm(msg, Wire(0x36330481, Long("NOTIFY", "QMW_TO_QNW_NOTIFY_REQ"),
                             "<content><extra-data>/wA=</extra-data></content>"));
    msg.body.extraData.assign(3000, 0);
    ExpectBlockForm(msg, Wire(0x36330481, Long("Alarm", "qnw to qrw unknown"),
                              Tag("content", Tag("extra-data", std::string(4000, 'A')))));
    EXPECT_EQ(EncodedFlat(msg, 8000), std::nullopt);
}

TEST(ServiceMsg, ConsoleAlarm)
{
    auto msg = Addressed<CKXNotifyQNWAlarmReqMsg>();
    ExpectBlockForm(
        msg, Wire(0x36330489, Long("Alarm", "qnw to qrw unknown"), "<content><alarm/><agent/></content>"));
    msg.body = {{1, 0, 0, 0}, {52, "Gate", "10.0.0.8", "D2"}};
    ExpectFlatForm(msg, Wire(0x36330489, Long("NOTIFY", "QMW_TO_QNW_NOTIFY_REQ"),
                             "<content><alarm><alarm-type>1</alarm-type></alarm><agent><ua-type>52</ua-type>"
                             "<dispaly-name>Gate</dispaly-name><device-id>D2</device-id>"
                             "<ip-address>10.0.0.8</ip-address></agent></content>"));
}

TEST(ServiceMsg, Passwords)
{
    auto reset = Addressed<CKXPasswordResetReqMsg>();
    ExpectBlockForm(reset, Wire(0x36330107, Long("System", "qnw to qrw reset pwd request"), "<content/>"));
    SetText(reset.body.resetText, "1234");
    ExpectFlatForm(reset, Wire(0x36330107, Long("PASSWORD", "QNW_TO_QRW_PASSWORD_RESET_REQ"),
                               "<content><reset>1234</reset></content>"));
    ExpectFlatForm(
        Addressed<CKXPasswordResetRspMsg>(),
        Wire(0x33360108, Long("PASSWORD", "QRW_TO_QNW_PASSWORD_RESET_RSP"), Tag("content", kOkCode), 200));

    CKXPasswordSetReqMsg change;
    change.body = {"AB", ""};
    ExpectFlatForm(change, Wire(0x3335010F, Short("PASSWORD", "QRW_TO_QMW_USER_PASSWORD_CHANGE_REQ"),
                                "<content><old>AB</old></content>"));
    ExpectFlatForm(CKXPasswordSetRspMsg(),
                   Wire(0x35330110, Short("PASSWORD", "QMW_TO_QRW_USER_PASSWORD_CHANGE_RSP"),
                        Tag("content", kOkCode), 200));
}

TEST(ServiceMsg, OnlyANotifyHasANotifyState)
{
    const char* withState = "<content><agent-info><notify-state>0</notify-state></agent-info></content>";
    ExpectBlockForm(Addressed<CKXNotifyReqMsg>(),
                    Wire(0x35330109, Long("System", "qmw to qrw notify request"), withState));
    ExpectFlatForm(Addressed<CKXNotifyReqMsg>(),
                   Wire(0x35330109, Long("NOTIFY", "QMW_TO_QNW_NOTIFY_REQ"), withState));
    ExpectFlatForm(Addressed<CKXNotifyRspMsg>(),
                   Wire(0x3335010A, Long("NOTIFY", "QNW_TO_QMW_NOTIFY_RSP"), "", 200));
    ExpectFlatForm(
        Addressed<CKXExtensionReqMsg>(),
        Wire(0x3335010B, Long("EXYENSION", "QRW_TO_QMW_EXTENTION_REQ"), "<content><agent-info/></content>"));
}

TEST(ServiceMsg, AnExtensionListHasNoMoreThanIsAnnouncedAndPresent)
{
    const std::string agents = "<agent><end-type>300</end-type></agent><other/><agent/>";
    const std::pair<const char*, size_t> counts[] = {{"2147483647", 2}, {"2", 2}, {"1", 1}, {"", 0}};
    for (const auto& [announced, size] : counts) {
        const auto msg = Decoded<CKXExtensionRspMsg>(
            kOkCode + Tag("agent-info", Tag("exyension-num", announced) + agents));
        EXPECT_EQ(msg.body.agents.size(), size) << announced;
    }
    for (const std::string& withoutList :
         {std::string(kOkCode), kOkCode + Tag("agent-info", Tag("exyension-num", "-1") + agents),
          Tag("ret-code", "603") + Tag("agent-info", Tag("exyension-num", "2") + agents)}) {
        const auto msg = Decoded<CKXExtensionRspMsg>(withoutList, -1);
        EXPECT_TRUE(msg.body.agents.empty());
        EXPECT_FALSE(msg.IsBroken());
    }

    auto msg = Addressed<CKXExtensionRspMsg>();
    msg.body.agents = {{51, "102", "", ""}};
    const std::string list = "<agent-info><exyension-num>1</exyension-num>"
                             "<agent><end-type>51</end-type><tel-num>102</tel-num></agent></agent-info>";
    ExpectFlatForm(msg, Wire(0x3533010C, Long("EXYENSION", "QMW_TO_QRW_EXTENTION_RSP"),
                             Tag("content", kOkCode + list), 200));
}

TEST(ServiceMsg, PublishedDataMayFillItsFieldExactly)
{
    const auto msg = Decoded<CKXInfoPublishReqMsg>(Tag("msg-title", std::string(341, '/') + "w==") +
                                                   Tag("msg-content", std::string(682, '/') + "8="));
    EXPECT_EQ(msg.body.titleLength, 256U);
    EXPECT_EQ(msg.body.contentLength, 512U);
    EXPECT_EQ(msg.body.content[511], 0xFF);
}

TEST(ServiceMsg, AGrantLeavesOutEmptyDoorUnitsAndKeepsTheFirstEight)
{
    const std::string head = Long("System", "qmw to qrw grant config request");
    auto msg = Addressed<CKXGrantConfigReqMsg>();
    ExpectBlockForm(msg, Wire(0x35330115, head, "<content><qmw-info/><qdw-info/></content>"));

    msg.body = {
        51, "101", "R1", "10.0.0.9", {"9", "M1", "10.0.0.3", "Server", 18022}, {{"1", "", "", "", 0}}};
    msg.body.doorUnits[7].port = 80;
    ExpectBlockForm(
        msg, Wire(0x35330115, head,
                  "<content><ua-type>51</ua-type><tel-num>101</tel-num><device-id>R1</device-id>"
                  "<ip-address>10.0.0.9</ip-address><qmw-info><tel-num>9</tel-num><device-id>M1</device-id>"
                  "<ip-address>10.0.0.3</ip-address><display-name>Server</display-name><port>18022</port>"
                  "</qmw-info><qdw-info><qdw><tel-num>1</tel-num></qdw><qdw><port>80</port></qdw>"
                  "</qdw-info></content>"));

    const std::string ten =
        Repeated("<qdw><port>1</port></qdw><other/>", 8) + Repeated("<qdw><port>2</port></qdw>", 2);
    EXPECT_EQ(Decoded<CKXGrantConfigReqMsg>(Tag("qdw-info", ten)).body.doorUnits[7].port, 1);
}

TEST(ServiceMsg, AWebServiceAnswerHasContentOnlyWhenItAccepts)
{
    const std::string head = Short("System", "qmw to qrw get QJRW response");
    ExpectBlockForm(CKXGetWebServiceUrlRspMsg(), Wire(0x35330118, head, "<content/>", 200));
    ExpectBlockForm(CKXGetWebServiceUrlRspMsg(), Wire(0x35330118, head, "", 801));
}

TEST(ServiceMsg, StateAndDeviceInformationWriteTheirZeros)
{
    const std::string head = Short("System", "qmw to qrw unknown");
    ExpectBlockForm(Decoded<CKXStateNotifyQMWReqMsg>(""),
                    Wire(0x35330119, head, "<content><state>0</state></content>"));
    ExpectBlockForm(CKXGetDevInfoReqMsg(),
                    Wire(0x3533011B, head, "<content><command>0</command><device-id></device-id></content>"));

    CKXGetDevInfoRspMsg answer;
    answer.body = {{-3, "0101"}, {0xFF}};
    ExpectBlockForm(answer, Wire(0x3533011C, head,
                                 "<content><command>-3</command><device-id>0101</device-id>"
                                 "<extra-data>/w==</extra-data></content>",
                                 200));
}

/// A message of no class of its own, encoded by the step that all bare XML messages take.
class BareXmlEntry : public CKXMsg {
public:
    using CKXMsg::CKXMsg;
    int Encode(DataBlock& first) const override { return EncodeBareXmlEntry(first); }
};

TEST(ServiceMsg, AMonitorListRequestIsABareHeader)
{
    constexpr const char* kAction = "qrw to qmw unknown";
    ExpectBlockForm(CKXGetAuthMonitorDevListReqMsg(), Wire(0x3335011F, Short("System", kAction), ""));
    const Message numbered{0x3335011F, 4, 9, 0, Body(Head("System", kAction, 4, 0x100000002)), 0x100000002};
    ExpectBlockForm(CKXGetAuthMonitorDevListReqMsg(), numbered);
    EXPECT_EQ(Encoded(BareXmlEntry(HeaderOf(numbered))), numbered.Datagrams());
}

TEST(ServiceMsg, AMonitorListHoldsSixteen)
{
    const std::string head = Short("System", "qmw to qrw unknown");
    CKXGetAuthMonitorDevListRspMsg msg;
    for (const int32_t count : {16, 17, -1}) {
        msg.body.count = count;
        ExpectBlockForm(msg,
                        Wire(0x35330120, head,
                             count == 16 ? Tag("content", Repeated("<camera/>", 16)) : "<content/>", 200));
    }
    EXPECT_EQ(Decoded<CKXGetAuthMonitorDevListRspMsg>("<before/><camera/><after/>").body.count, 2);
}

} // namespace
} // namespace kxtest
