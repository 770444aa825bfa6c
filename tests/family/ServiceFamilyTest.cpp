#include "family/ServiceBodies.h"

namespace kxtest {
namespace {

using testing::FieldsAre;
using testing::StrEq;

constexpr const char* kAlarmFields = "<alarm-type>3</alarm-type><channel-id>2</channel-id>"
                                     "<alarm-status>-1</alarm-status><alarm-time>4000000000</alarm-time>";
constexpr const char* kAgentFields = "<end-type>51</end-type><display-name>102</display-name>"
                                     "<device-id>R0002</device-id><ip-address>10.0.0.2</ip-address>";
constexpr const char* kExtensions =
    "<agent-info><exyension-num>2</exyension-num><agent><end-type>51</end-type><tel-num>102-1</tel-num>"
    "<device-id>R0012</device-id><ip-address>10.0.0.12</ip-address></agent><agent/></agent-info>";
constexpr const char* kArea = "<qdw-info><num>1</num><qdw><tel-num>1</tel-num><device-id>D0001</device-id>"
                              "<display-name>Gate</display-name></qdw></qdw-info>";
constexpr const char* kWebService =
    "<url>http://10.0.0.3/?a&amp;b</url><user-name>flat1</user-name><password>hush</password>";
constexpr const char* kCameras =
    "<camera><device-id>C1</device-id><display-name>Yard</display-name></camera><camera/>";

Sent SentPasswordChange()
{
    const auto send = [](uint32_t instance, uint32_t connection, uint32_t* transId) {
        return KX_ChangeUserPassword(instance, connection, transId, "admin", "old",
                                     "a-very-long-new-password");
    };
    const std::string digests = "<old>DBFC7563B493ED1C059AC616F8632DA2</old>"
                                "<new>883E875D09BB748B3370A2A9B21E0C20</new>";
    return {"PasswordChange",
            0x3334010F,
            send,
            SystemBody("qrw to qdw password change request", Tag("content", digests)),
            7,
            6,
            false};
}

Sent SentExtension()
{
    const char* ends =
        "<from><display-name>Flat 1</display-name><device-id>R0001</device-id><host>0.0.0.0</host>"
        "<end-type>51</end-type></from>"
        "<to><device-id>D0001</device-id><host>127.0.0.1</host><end-type>52</end-type></to>";
    const auto expectAnswer = [](KXHostEvent& event) {
        ExpectConsoleToUnit(event);
        ASSERT_EQ(event.data.extension.count, 2);
        EXPECT_THAT(event.data.extension.list[0], IsParty(51, "102-1", "10.0.0.12", "R0012"));
        EXPECT_THAT(event.data.extension.list[1], IsParty(0, "", "", ""));
    };
    return {"Extension",
            0x3334010B,
            Calling(KX_ExtensionQuery, PartyInfo{51, "102", "10.0.0.2", "R0002"}),
            SystemBody("qrw to qdw extention request", Tag("content", Tag("agent-info", kAgentFields)), ends),
            21,
            2,
            true,
            PeerBody(kOkCode + std::string(kExtensions), kConsoleToUnit),
            expectAnswer,
            [](const KXHostEvent& event) { return event.data.extension.count; },
            2,
            KX_RESULT_FAILED};
}

Sent SentArea()
{
    const auto expectAnswer = [](KXHostEvent& event) {
        EXPECT_THAT(event.data.area.info->entries[0],
                    FieldsAre(StrEq("1"), StrEq("D0001"), StrEq(""), StrEq("Gate"), 0));
    };
    const auto result = [](const KXHostEvent& event) {
        const KXAreaData& area = event.data.area;
        if (area.result == KX_RESULT_TIMEOUT)
            EXPECT_EQ(area.info, nullptr);
        else
            EXPECT_EQ(area.info->count, area.result == KX_RESULT_OK ? 1U : 0U);
        return area.result;
    };
    return {"Area",
            0x33340111,
            KX_QueryQdwAreaInfo,
            SystemBody("qrw to qdw area query request"),
            23,
            2,
            true,
            PeerBody(kOkCode + std::string(kArea)),
            expectAnswer,
            result};
}

Sent SentWebService()
{
    const auto expectAnswer = [](KXHostEvent& event) {
        EXPECT_THAT(*event.data.webService,
                    FieldsAre(StrEq("http://10.0.0.3/?a&b"), StrEq("flat1"), StrEq("hush")));
    };
    const auto result = [](const KXHostEvent& event) {
        EXPECT_EQ(event.data.webService == nullptr, event.value == KX_RESULT_TIMEOUT);
        if (event.value == KX_RESULT_REFUSED) {
            EXPECT_STREQ(event.data.webService->url, "");
        }
        return event.value;
    };
    return {"WebService", 0x33340117, KX_GetWebServiceUrl, "", 27, 2, false, PeerBody(kWebService),
            expectAnswer, result};
}

Sent SentMonitorList()
{
    const auto expectAnswer = [](KXHostEvent& event) {
        EXPECT_THAT(event.data.monitorListResult->info.entries[0], FieldsAre(StrEq("C1"), StrEq("Yard")));
    };
    const auto result = [](const KXHostEvent& event) {
        const KXMonitorListResult& shown = *event.data.monitorListResult;
        EXPECT_EQ(shown.info.count, shown.result == KX_RESULT_OK ? 2 : 0);
        return shown.result;
    };
    return {"MonitorList",
            0x3334011F,
            KX_GetAuthMonitorDevList,
            SystemBody("qrw to qdw unknown"),
            151,
            2,
            true,
            PeerBody(kCameras),
            expectAnswer,
            result};
}

std::vector<Sent> SentRows()
{
    return {
        {"Alarm", 0x33350401, Calling(KX_AlarmReport, AlarmInfo{3, 2, -1, 4000000000}),
         Body(Head("Alarm", "qrw to qmw alarm request", kCseq), Tag("content", kAlarmFields)), 9, 2, false},
        SentPasswordChange(),
        SentExtension(),
        SentArea(),
        SentWebService(),
        SentMonitorList(),
    };
}

std::vector<Served> ServedAlarms()
{
    // These answers do not repeat the request's two ends.
    const std::string accepted = Body(Head("Alarm", "qrw to qnw unknown", kCseq), Tag("content", kOkCode));
    const std::string refused =
        Body(Head("Alarm", "qrw to qnw unknown", kCseq), Tag("content", kDeclineCode));
    return {
        {"Alarm", 0x35330401, PeerBody(kAlarmFields), 9, 1,
         [](KXHostEvent& event) { EXPECT_THAT(*event.data.alarm, FieldsAre(3, 2, -1, 4000000000)); }, 603},
        {"StartReport", 0x36330481, PeerBody("<extra-data>AAH/</extra-data>", kConsoleToUnit), 9, 11,
         [](KXHostEvent& event) {
             const auto [data, length] = *event.data.alarmReport;
             EXPECT_THAT(std::vector(data, data + length), testing::ElementsAre(0, 1, 255));
         },
         603, accepted, refused},
        {"StartReportWithoutData", 0x36330481, Body(kConsoleToUnit), 9, 11,
         [](KXHostEvent& event) { EXPECT_THAT(*event.data.alarmReport, FieldsAre(nullptr, 0)); }, 603,
         accepted, refused},
        {"StopReport", 0x36330483, Body(kConsoleToUnit), 9, 13,
         [](KXHostEvent& event) { EXPECT_THAT(event.from, IsParty(0, "", "", "")); }, 603, accepted, refused,
         false},
        {"ConsoleAlarm", 0x36330489,
         PeerBody(
             Tag("alarm", kAlarmFields) +
                 "<agent><ua-type>52</ua-type><dispaly-name>Gate</dispaly-name><device-id>D0002</device-id>"
                 "<ip-address>10.0.0.8</ip-address></agent>",
             kConsoleToUnit),
         9, 15,
         [](KXHostEvent& event) {
             EXPECT_THAT(*event.data.alarmNotify, FieldsAre(FieldsAre(3, 2, -1, 4000000000),
                                                            IsParty(52, "Gate", "10.0.0.8", "D0002")));
         },
         603, accepted, refused},
    };
}

/// An answer to a console that repeats the request's two ends.
std::string ToConsole(const std::string& action, const std::string& contentChildren)
{
    return SystemBody("qrw to qnw " + action, Tag("content", contentChildren), kConsoleToUnit);
}

void ExpectGrant(KXHostEvent& event)
{
    ExpectConsoleToUnit(event);
    const GrantConfigInfo& grant = *event.data.grantConfig.info;
    EXPECT_EQ(grant.deviceType, 51U);
    EXPECT_EQ(grant.server.port, 18022);
    EXPECT_STREQ(grant.doorUnits[0].deviceId, "D0002");
}

std::vector<Served> ServedNotices()
{
    return {
        {"PasswordReset", 0x36330107, PeerBody("<reset>1234</reset>", kConsoleToUnit), 7, 1,
         [](KXHostEvent& event) {
             EXPECT_STREQ(event.data.resetText, "1234");
             ExpectConsoleToUnit(event);
         },
         603, ToConsole("reset pwd response", kOkCode), ToConsole("reset pwd response", kDeclineCode)},
        {"PasswordChange", 0x3433010F, PeerBody("<old>AB</old><new>CD</new>"), 7, 5,
         [](KXHostEvent& event) {
             EXPECT_THAT(*event.data.passwordChange, FieldsAre(StrEq("AB"), StrEq("CD")));
         },
         801},
        {"ConsoleNotify", 0x36330109,
         PeerBody(Tag("agent-info", Tag("notify-state", "4") + kAgentFields), kConsoleToUnit), 22, 1,
         [](KXHostEvent& event) {
             EXPECT_EQ(event.value, 4);
             EXPECT_THAT(event.data.notifiedParty, IsParty(51, "102", "10.0.0.2", "R0002"));
             ExpectConsoleToUnit(event);
         },
         603, ToConsole("notify response", kOkCode), ToConsole("notify response", kDeclineCode)},
        {"GrantConfig", 0x36330115,
         PeerBody("<ua-type>51</ua-type><qmw-info><port>18022</port></qmw-info>"
                  "<qdw-info><qdw><device-id>D0002</device-id></qdw></qdw-info>",
                  kConsoleToUnit),
         26, 1, ExpectGrant, 801, ToConsole("grant config response", kOkCode),
         ToConsole("grant config response", "<ret-code>801</ret-code>")},
        {"ServerState", 0x35330119, PeerBody("<state>7</state>"), 28, 1,
         [](KXHostEvent& event) { EXPECT_EQ(event.value, 7); }, 801},
        {"ServerStateWithoutContent", 0x35330119, "", 28, 1,
         [](KXHostEvent& event) { EXPECT_EQ(event.value, -1); }, 801},
    };
}

void GiveExtensions(KXHostEvent& event)
{
    ExpectConsoleToUnit(event);
    EXPECT_THAT(*KXQueriedPartyOf(&event), IsParty(51, "102", "10.0.0.2", "R0002"));
    KXExtensionData& extension = event.data.extension;
    EXPECT_EQ(extension.count, extension.list != nullptr ? 2 : 0);
    if (extension.list != nullptr)
        extension.list[0] = {51, "102-1", "10.0.0.12", "R0012"};
    extension.count = 2;
}

void GiveDeviceInfo(KXHostEvent& event)
{
    KXDeviceInfoData& info = event.data.deviceInfo;
    EXPECT_EQ(event.value, 3);
    EXPECT_STREQ(info.deviceId, "0101");
    if (info.extraData != nullptr)
        info.extraData[0] = 0xFF;
    info.extraDataLength = 4;
}

void GiveDeviceConfig(KXHostEvent& event)
{
    ExpectConsoleToUnit(event);
    EXPECT_EQ(event.data.deviceConfig->queryType, 1U);
    *event.data.deviceConfig->info = {5,          "ext", 4000000000, 20240101, 2,
                                      4294967295, "M7",  "R0001",    "S1",     "more"};
}

std::vector<Served> ServedQuestions()
{
    const char* config =
        "<type>1</type><info><type>5</type><type-ext>ext</type-ext>"
        "<software><version>4000000000</version><build-date>20240101</build-date></software>"
        "<hardware><version>2</version><build-date>-1</build-date></hardware><model>M7</model>"
        "<device-id>R0001</device-id><serial-no>S1</serial-no><extra-data1>more</extra-data1></info>";
    return {
        {"Extension", 0x3633010B, PeerBody(Tag("agent-info", kAgentFields), kConsoleToUnit), 21, 1,
         GiveExtensions, 603, ToConsole("extention response", kOkCode + std::string(kExtensions)),
         ToConsole("extention response", kDeclineCode)},
        {"Area", 0x35330111, "", 23, 1,
         [](KXHostEvent& event) {
             *event.data.area.info = {1, {{"1", "D0001", "10.0.0.7", "Gate", 1}}};
         },
         801, SystemBody("qrw to qmw area query response", Tag("content", kOkCode + std::string(kArea))),
         SystemBody("qrw to qmw area query response",
                    "<content><ret-code>801</ret-code><ret-description></ret-description></content>"),
         false},
        {"WebService", 0x35330117, "", 27, 1,
         [](KXHostEvent& event) {
             *event.data.webService = {"http://10.0.0.3/?a&b", "flat1", "hush"};
         },
         801, SystemBody("qrw to qmw get QJRW response", Tag("content", kWebService)),
         SystemBody("qrw to qmw get QJRW response"), false},
        {"MonitorList", 0x3533011F, "", 151, 1,
         [](KXHostEvent& event) {
             *event.data.monitorList = {2, {{"C1", "Yard"}, {}, {"C3", "Unused"}}};
         },
         603, SystemBody("qrw to qmw unknown", Tag("content", kCameras)),
         SystemBody("qrw to qmw unknown", "<content/>"), false},
        {"DeviceInfo", 0x3533011B, PeerBody("<command>3</command><device-id>0101</device-id>"), 29, 1,
         GiveDeviceInfo, 801,
         SystemBody("qrw to qmw unknown", "<content><command>3</command><device-id>0101</device-id>"
                                          "<extra-data>/wAAAA==</extra-data></content>"),
         SystemBody("qrw to qmw unknown", "<content><command>0</command><device-id></device-id></content>")},
        {"DeviceConfig", 0x36330121, PeerBody("<type>1</type>", kConsoleToUnit), 152, 1, GiveDeviceConfig,
         801, ToConsole("unknown", config), ToConsole("unknown", "<type>0</type>")},
    };
}

INSTANTIATE_TEST_SUITE_P(Service, SentFamily, testing::ValuesIn(SentRows()), kByName);
INSTANTIATE_TEST_SUITE_P(Alarms, ServedFamily, testing::ValuesIn(ServedAlarms()), kByName);
INSTANTIATE_TEST_SUITE_P(Notices, ServedFamily, testing::ValuesIn(ServedNotices()), kByName);
INSTANTIATE_TEST_SUITE_P(Questions, ServedFamily, testing::ValuesIn(ServedQuestions()), kByName);

} // namespace
} // namespace kxtest
