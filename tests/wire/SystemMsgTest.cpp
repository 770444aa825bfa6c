#include "msg/KXSystemMsg.h"
#include "wire/Codec.h"

namespace kxtest {
namespace {

using namespace kx;

const std::string kAccepted = "<ret-code>200</ret-code><ret-description>OK</ret-description>";

/// A "qdw-info" that announces `num` and holds the door units D1, D2, ...
std::string DoorUnits(const std::string& num, int present)
{
    std::string list = Tag("num", num) + "<other/>";
    for (int index = 1; index <= present; ++index)
        list += Tag("qdw", Tag("device-id", "D" + std::to_string(index)));
    return Tag("qdw-info", list);
}

template <size_t N> int Filled(const DeviceAddrInfo (&entries)[N])
{
    return static_cast<int>(
        std::count_if(entries, entries + N, [](const DeviceAddrInfo& entry) { return entry.deviceId[0]; }));
}

TEST(SystemMsg, PreRegisterRequest)
{
    CKXPrevRegReqMsg msg;
    msg.body = {"101"};
    ExpectBlockForm(msg, {0x33340101, 7, 0, 0,
                          Body(Head("System", "qrw to qdw device query request", 7),
                               "<content><tel-num>101</tel-num></content>")});
    ExpectFlatForm(CKXPrevRegReqMsg(), {0x33340101, 7, 0, 0,
                                        Body(Head("PREREGISTER", "QRW_TO_QDW_PREREG_REQ", 7), "<content/>")});
    ExpectStrictness<CKXPrevRegReqMsg>({false, true, true});
}

TEST(SystemMsg, PreRegisterAnswer)
{
    CKXPrevRegRspMsg msg;
    msg.body.device = {
        "101", "R0001", 2, {{"1", "D1", "10.0.0.7", "Gate", 6000}}, {"9", "M1", "10.0.0.1", "unsent", 0}};
    const std::string head = Head("System", "qdw to qrw device query response", 7);
    const std::string own = kAccepted + "<tel-num>101</tel-num><device-id>R0001</device-id>";
    const std::string list =
        "<qdw-info><num>2</num><qdw><tel-num>1</tel-num><device-id>D1</device-id>"
        "<ip-address>10.0.0.7</ip-address><display-name>Gate</display-name><port>6000</port></qdw>"
        "<qdw><port>0</port></qdw></qdw-info>";
    const std::string server = "<qmw-info><tel-num>9</tel-num><device-id>M1</device-id>"
                               "<ip-address>10.0.0.1</ip-address><port>0</port></qmw-info>";

    ExpectBlockForm(msg, {0x34330102, 7, 0, 200, Body(head, Tag("content", own + list + server))});
    ExpectFlatForm(msg,
                   {0x34330102, 7, 0, 801,
                    Body(Head("PREREGISTER", "QDW_TO_QRW_PREREG_RSP", 7),
                         "<content><ret-code>801</ret-code><ret-description></ret-description></content>")});
    for (const int32_t count : {-1, 0, 9}) {
        msg.body.device.count = count;
        ExpectBlockForm(msg, {0x34330102, 7, 0, 200, Body(head, Tag("content", own + server))});
    }
    ExpectStrictness<CKXPrevRegRspMsg>({false, true, true}, kAccepted);
}

TEST(SystemMsg, AreaQuery)
{
    ExpectFlatForm(CKXQdwAreaReqMsg(),
                   {0x34330111, 7, 9, 0, Body(Head("SystemInfo", "QRW_TO_QMW_QDW_AREA_QUERY_REQ", 7))});

    CKXQdwAreaRspMsg msg;
    msg.body.area = {1, {{"1", "D1", "10.0.0.7", "Gate", 6000}}};
    const std::string head = Head("SystemInfo", "QRW_TO_QMW_QDW_AREA_QUERY_RSP", 7);
    const std::string list = "<qdw-info><num>1</num><qdw><tel-num>1</tel-num><device-id>D1</device-id>"
                             "<display-name>Gate</display-name></qdw></qdw-info>";
    ExpectFlatForm(msg, {0x35330112, 7, 9, 200, Body(head, Tag("content", kAccepted + list))});
    for (const uint32_t count : {21U, UINT32_MAX}) {
        msg.body.area.count = count;
        ExpectFlatForm(msg, {0x35330112, 7, 9, 200, Body(head, Tag("content", kAccepted))});
    }
    ExpectStrictness<CKXQdwAreaRspMsg>({false, true, true}, kAccepted);
}

TEST(SystemMsg, DoorUnitListsStayWithinTheirRecords)
{
    const struct {
        const char* num;
        int present, deviceCount, deviceEntries, areaCount, areaEntries;
    } cases[] = {{"2", 3, 2, 3, 2, 3},     {"3", 1, 3, 1, 3, 1},  {"8", 40, 8, 8, 8, 20},
                 {"20", 20, 8, 0, 20, 20}, {"21", 2, 8, 0, 0, 0}, {"-1", 2, 0, 0, 0, 0},
                 {"", 2, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        const Message wire{0, 0, 0, 200, PeerBody(kAccepted + DoorUnits(c.num, c.present))};
        CKXPrevRegRspMsg device;
        EXPECT_EQ(DecodeInto(device, wire), 0);
        EXPECT_EQ(device.body.device.count, c.deviceCount);
        EXPECT_EQ(Filled(device.body.device.doorUnits), c.deviceEntries);
        EXPECT_STREQ(device.body.device.server.deviceId, "");

        CKXQdwAreaRspMsg area;
        EXPECT_EQ(DecodeInto(area, wire), 0);
        EXPECT_EQ(area.body.area.count, static_cast<uint32_t>(c.areaCount));
        EXPECT_EQ(Filled(area.body.area.entries), c.areaEntries);
    }
}

TEST(SystemMsg, AListIsReadOnlyWhenStatusAndRetCodeBothSay200)
{
    const struct {
        uint16_t status;
        std::string retCode;
        int result;
    } cases[] = {
        {801, kAccepted, 0}, {200, Tag("ret-code", "404"), 0}, {200, "<ret-code/>", -1}, {200, "", -1}};
    for (const auto& c : cases) {
        CKXQdwAreaRspMsg msg;
        EXPECT_EQ(DecodeInto(msg, {0, 0, 0, c.status, PeerBody(c.retCode + DoorUnits("1", 1))}), c.result);
        EXPECT_EQ(msg.body.area.count, 0U) << c.retCode;
    }
}

TEST(SystemMsg, Ntp)
{
    CKXNTPRspMsg msg;
    msg.body = {"bAAE+g=="};
    const std::string time = "<TimeValue>bAAE+g==</TimeValue>";
    ExpectBlockForm(msg, {0x34330104, 7, 0, 200,
                          Body(Head("System", "qdw to qrw ntp response", 7), Tag("content", time))});
    // This direction has no flat name.
    ExpectFlatForm(msg, {0x33350103, 7, 0, 0, Body(Head("SYSTEM", "", 7), Tag("content", time))});
    ExpectStrictness<CKXNTPRspMsg>({false, true, true}, time);
    EXPECT_EQ(DecodeInto(msg, {0, 0, 0, 200, PeerBody("<TimeValue></TimeValue>")}), -1);
}

TEST(SystemMsg, TemporaryAccountRequest)
{
    CKXGetTmpAccountReqMsg msg;
    msg.body = {0, "10.0.0.9", ""};
    ExpectBlockForm(msg, {0x33350113, 7, 0, 0,
                          Body(Head("System", "qrw to qmw get tmp account request", 7),
                               "<content><ip-address>10.0.0.9</ip-address></content>")});
    ExpectStrictness<CKXGetTmpAccountReqMsg>({false, true, true});
}

TEST(SystemMsg, TemporaryAccountAnswerHasContentOnlyWithStatus200)
{
    const std::string head = Head("System", "qmw to qrw get tmp account response", 7);
    CKXGetTmpAccountRspMsg msg;
    ExpectBlockForm(msg, {0x35330114, 7, 0, 200, Body(head, "<content/>")});

    msg.body = {"10.0.0.1", "M1", 65535, 0, 51, "101", "T1"};
    const std::string account = "<ip-address>10.0.0.1</ip-address><device-id>M1</device-id><port>65535</port>"
                                "<ua-type>51</ua-type><tel-num>101</tel-num><t-deviceid>T1</t-deviceid>";
    ExpectFlatForm(msg, {0x35330114, 7, 0, 200,
                         Body(Head("ACCOUNT", "Get tmp account rsp", 7), Tag("content", account))});
    ExpectBlockForm(msg, {0x35330114, 7, 0, 603, Body(head)});
    ExpectStrictness<CKXGetTmpAccountRspMsg>({false, true, true});

    CKXGetTmpAccountRspMsg refused;
    EXPECT_EQ(DecodeInto(refused, {0, 0, 0, 603, PeerBody(account)}), 0);
    EXPECT_STREQ(refused.body.deviceId, "");
    EXPECT_EQ(DecodeInto(refused, {0, 0, 0, 603, "<kx_msg/>"}), -1);
}

} // namespace
} // namespace kxtest
