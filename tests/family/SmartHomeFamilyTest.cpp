// The families of smart home, weather, information and arming, and extension query 2.
#include "family/FamilyTable.h"
#include "runtime/KXText.h"

#include <cstring>
#include <map>

namespace kxtest {
namespace {

using testing::FieldsAre;
using testing::StrEq;

/// A record, and the children of "content" that stand for it.
template <class Record> struct Sample {
    Record record;
    std::string fields;
};

// Static, so that their padding is zero too and they can be compared as bytes.

const std::string kFtp =
    "<ftpUser>ann</ftpUser><ftpPassword>a&amp;b</ftpPassword><fileUrl>ftp://h/f</fileUrl>";
const std::string kReport = "<date>05-01</date><city>755</city><curWeather>2</curWeather>"
                            "<curTempeture>21C</curTempeture><curWind>NE</curWind>"
                            "<weatherInfo><weather>1</weather><day>3</day><night>4</night>"
                            "<tempeture>9~20</tempeture><wind>N</wind></weatherInfo>"
                            "<weatherInfo><weather>0</weather><day>0</day><night>0</night></weatherInfo>";
const std::string kItem = "<type>3</type><title>Lift</title><time>99</time>" + kFtp + "<extData>x</extData>";

const Sample<DeviceControlReqInfo> kDeviceControl{
    {"u1", "lamp", 4, -2, "on"},
    "<destUserId>u1</destUserId><deviceId>lamp</deviceId><deviceType>4</deviceType><code>-2</code><value>on</value>"};
const Sample<DeviceStateNotifyReqInfo> kDeviceState{
    {"lamp", 4, -2, "on"},
    "<deviceId>lamp</deviceId><deviceType>4</deviceType><code>-2</code><value>on</value>"};
const Sample<SceneControlReqInfo> kScene{{"u1", "away"},
                                         "<destUserId>u1</destUserId><sceneId>away</sceneId>"};
const Sample<SceneControlDeviceFailReqInfo> kDeviceFail{
    {"u1", "lamp", 4}, "<destUserId>u1</destUserId><deviceId>lamp</deviceId><deviceType>4</deviceType>"};
const Sample<SceneChangeNotifyReqInfo> kSceneChange{{"away"}, "<sceneId>away</sceneId>"};
const Sample<Scene2ArmStateGetRspInfo> kSceneArmState{{-5, "away", 2},
                                                      "<sceneId>away</sceneId><armState>2</armState>"};
const Sample<GetConfigVerReqInfo> kType{{3}, "<type>3</type>"};
const Sample<GetConfigVerRspInfo> kVersion{{0, 3, 7}, "<result>0</result><type>3</type><version>7</version>"};
const Sample<DownloadConfigRspInfo> kDownload{{0, 3, "ann", "a&b", "ftp://h/f"},
                                              "<result>0</result><type>3</type>" + kFtp};
const Sample<ConfigUploadNotifyReqInfo> kUploadNotify{{3, "ann", "a&b", "ftp://h/f"},
                                                      "<type>3</type>" + kFtp};
const Sample<ConfigUploadStartRspInfo> kUploadStart{{0, 3, "ann", "a&b", "ftp://h/f"},
                                                    "<type>3</type>" + kFtp};
const Sample<ConfigUploadEndReqInfo> kUploadEnd{{3, "ftp://h/f"},
                                                "<type>3</type><fileUrl>ftp://h/f</fileUrl>"};
const Sample<ConfigChangeNotifyReqInfo> kConfigChange{{-3, 9}, "<type>-3</type><version>9</version>"};
const Sample<AmrDataReportReqInfo> kMeter{{2, -100, "12.5"},
                                          "<type>2</type><time>-100</time><value>12.5</value>"};
const Sample<IpcGrantReqInfo> kGrant{
    {2, {{1, "10.0.0.7", 65535, "ann", "pw", "rtsp://c/1", 5}}},
    "<info><type>1</type><ip>10.0.0.7</ip><port>65535</port><user>ann</user><password>pw</password>"
    "<rtspUrl>rtsp://c/1</rtspUrl><no>5</no></info><info><type>0</type><port>0</port><no>0</no></info>"};

const Sample<WeatherGetReqInfo> kWeatherQuery{{"05-01", 755}, "<date>05-01</date><city>755</city>"};
const Sample<WeatherGetRspInfo> kWeather{{0, "05-01", 755, 2, "21C", "NE", 2, {{1, 3, 4, "9~20", "N"}}},
                                         kReport};
const Sample<WeatherNotifyReqInfo> kWeatherPush{{"05-01", 755, 2, "21C", "NE", 2, {{1, 3, 4, "9~20", "N"}}},
                                                kReport};
const Sample<InfoGetRspInfo> kInfoItem{{0, 3, "Lift", 99, "ann", "a&b", "ftp://h/f", "x"}, kItem};
const Sample<InfoPushReqInfo> kInfoPush{{3, "Lift", 99, "ann", "a&b", "ftp://h/f", "x"}, kItem};

const Sample<AlarmIOQueryRspInfo> kInputs{{-5, 2, {{16, 1}, {17, 0}, {18, 1}}},
                                          "<moduleState><address>16</address><state>1</state></moduleState>"
                                          "<moduleState><address>17</address><state>0</state></moduleState>"};
const Sample<AlarmArmReqInfo> kArm{{2, "user1"}, "<mode>2</mode><destUserId>user1</destUserId>"};
const Sample<AlarmArmRspInfo> kChannels{{-5, 2, {{1, "door"}, {2, ""}}},
                                        "<channelInfo><channel>1</channel><desc>door</desc></channelInfo>"
                                        "<channelInfo><channel>2</channel><desc></desc></channelInfo>"};
const Sample<AlarmDisArmReqInfo> kDisarm{{"u1"}, "<destUserId>u1</destUserId>"};
const Sample<AlarmStatusNotifyReqInfo> kArmStatus{
    {"u1", 1, 4, "1010"},
    "<destUserId>u1</destUserId><status>1</status><channelCount>4</channelCount><channelStaus>1010</channelStaus>"};
const Sample<AlarmCancelNotifyReqInfo> kCancel{{2}, "<mode>2</mode>"};
const Sample<ArmPwdNotifyReqInfo> kPassword{{"4711"}, "<password>4711</password>"};
const Sample<ExtQuery2ReqInfo> kDeviceId{{"R0002"}, "<device-id>R0002</device-id>"};
const std::string kVirtCode = kDeviceId.fields + "<virt-code>0102</virt-code>";

/// Of a request without data; the event then shows none.
const Sample<int32_t> kNothing{0, ""};

/// A body of the unit's, in a message of that type. No command here has an action of its own.
std::string OurBody(uint32_t type, const std::string& content = {}, uint32_t cseq = kCseq)
{
    const std::map<uint32_t, std::string> methods{{1, "System"}, {3, "Control"}, {4, "Alarm"}};
    const std::map<uint32_t, std::string> devices{{51, "qrw"}, {52, "qdw"}, {53, "qmw"}};
    const auto method = methods.find(type >> 8 & 0xFF);
    if (method == methods.end())
        return Body(Head("Unknown", "Unknown", cseq), content);
    return Body(Head(method->second, "qrw to " + devices.at(type >> 16 & 0xFF) + " unknown", cseq), content);
}

std::string Content(const std::string& fields)
{
    return Tag("content", fields);
}

/// The data of the event are that record, and nothing behind it.
template <class Record> void ExpectData(const KXHostEvent& event, const Record& record)
{
    std::string expected(sizeof event.data, '\0');
    std::memcpy(expected.data(), &record, sizeof record);
    EXPECT_EQ(std::string(std::begin(event.data.bytes), std::end(event.data.bytes)), expected);
}

template <class Record> using Export = int (*)(uint32_t, uint32_t, uint32_t*, const Record*);

template <class Request>
Sent Sends(const char* name, uint32_t type, Export<Request> send, const Sample<Request>& request,
           uint32_t category, int32_t code)
{
    return {name, type, Calling(send, request.record), OurBody(type, Content(request.fields)), category,
            code, true};
}

template <class Answer> Sent Answered(Sent row, const Sample<Answer>& answer)
{
    row.answer = PeerBody(answer.fields);
    row.expectAnswer = [&answer](KXHostEvent& event) { ExpectData(event, answer.record); };
    return row;
}

std::vector<Sent> SentRows()
{
    Sent extension = Sends("ExtensionQuery2", 0x33350123, KX_ExtensionQuery2, kDeviceId, 153, 2);
    extension.answer = PeerBody(kVirtCode);
    extension.expectAnswer = [](KXHostEvent& event) {
        EXPECT_THAT(event.data.extension2Answer->info, FieldsAre(StrEq("R0002"), StrEq("0102")));
    };
    extension.result = [](const KXHostEvent& event) {
        const KXExtQuery2Result& answer = *event.data.extension2Answer;
        EXPECT_EQ(answer.info.virtCode[0] != '\0', answer.result == KX_RESULT_OK);
        return answer.result;
    };

    Sent password = Sends("ArmPwdChange", 0x33350127, KX_ArmPwdChgNotify, kPassword, 155, 2);
    password.result = [](const KXHostEvent& event) { return event.data.armPasswordChanged->result; };

    return {
        Sends("DeviceState", 0x33350383, KX_SH_DeviceStateNotify, kDeviceState, 201, 3),
        Sends("SceneDeviceFail", 0x33350387, KX_SH_SceneControlDeviceFail, kDeviceFail, 201, 7),
        Sends("SceneEnd", 0x33350389, KX_SH_SceneControlEnd, kScene, 201, 9),
        Sends("SceneChange", 0x3335038B, KX_SH_SceneChangeNotify, kSceneChange, 201, 11),
        Answered(Sends("ConfigVersion", 0x33350393, KX_SH_GetConfigVer, kType, 201, 15), kVersion),
        Answered(Sends("Download", 0x33350395, KX_SH_DownloadConfig, kType, 201, 17), kDownload),
        Answered(Sends("UploadStart", 0x33330399, KX_SH_ConfigUploadStart, kType, 201, 21), kUploadStart),
        Sends("UploadEnd", 0x3335039B, KX_SH_ConfigUploadEnd, kUploadEnd, 201, 23),
        Sends("ConfigChange", 0x3334039D, KX_SH_ConfigChangeNotify, kConfigChange, 201, 25),
        Sends("MeterData", 0x333503A1, KX_AmrDataReport, kMeter, 201, 130),
        Sends("CameraGrant", 0x333503B1, KX_IPCGrant, kGrant, 201, 162),
        Answered(Sends("WeatherGet", 0x33350901, KX_WeatherGet, kWeatherQuery, 202, 2), kWeather),
        Answered(Sends("InfoGet", 0x33350905, KX_InfoGet, kType, 202, 6), kInfoItem),
        Sends("ArmStatus", 0x333504A7, KX_AlarmArmStatusNotify, kArmStatus, 9, 28),
        Sends("AlarmCancel", 0x333504AD, KX_AlarmCancelNotify, kCancel, 9, 30),
        password,
        extension,
    };
}

std::string AnswerBody(uint32_t requestType, const std::string& content = {})
{
    return OurBody(Message{requestType}.Answer(200).type, content);
}

template <class Request>
Served Serves(const char* name, uint32_t type, const Sample<Request>& request, uint32_t category,
              int32_t code)
{
    const auto consult = [&request](KXHostEvent& event) { ExpectData(event, request.record); };
    return {name,    type, PeerBody(request.fields), category,         code,
            consult, 603,  AnswerBody(type),         AnswerBody(type), !request.fields.empty()};
}

/// The host writes the answer whether it accepts or not. `refusal` is the whole content element.
template <class Answer> Served Answering(Served row, const Sample<Answer>& answer, const std::string& refusal)
{
    row.consult = [inspect = row.consult, &answer](KXHostEvent& event) {
        inspect(event);
        std::memcpy(&event.data, &answer.record, sizeof answer.record);
    };
    row.accepted = AnswerBody(row.type, Content(answer.fields));
    row.refused = AnswerBody(row.type, refusal);
    return row;
}

std::vector<Served> ServedRows()
{
    const std::string empty = "<content/>";
    const std::string none;
    const std::string zeros = "<result>0</result><type>0</type>";

    Served cancel = Serves("AlarmCancel", 0x353304AD, kArmStatus, 9, 29);
    cancel.request = PeerBody(kCancel.fields + kArmStatus.fields);

    return {
        Serves("DeviceControl", 0x35330381, kDeviceControl, 201, 0),
        Serves("DeviceState", 0x35330383, kDeviceState, 201, 2),
        Serves("SceneControl", 0x35330385, kScene, 201, 4),
        Serves("SceneDeviceFail", 0x35330387, kDeviceFail, 201, 6),
        Serves("SceneEnd", 0x35330389, kScene, 201, 8),
        Serves("SceneChange", 0x3533038B, kSceneChange, 201, 10),
        Answering(Serves("SceneArmState", 0x35330391, kNothing, 201, 12), kSceneArmState, empty),
        Answering(Serves("ConfigVersion", 0x35330393, kType, 201, 14), kVersion,
                  Content(zeros + "<version>0</version>")),
        Answering(Serves("Download", 0x35330395, kType, 201, 16), kDownload, Content(zeros)),
        Serves("UploadNotify", 0x35330397, kUploadNotify, 201, 18),
        Answering(Serves("UploadStart", 0x33330399, kType, 201, 20), kUploadStart, empty),
        Serves("UploadEnd", 0x3533039B, kUploadEnd, 201, 22),
        Serves("ConfigChange", 0x3433039D, kConfigChange, 201, 24),
        Serves("MeterData", 0x353303A1, kMeter, 201, 129),
        Serves("CameraGrant", 0x353303B1, kGrant, 201, 161),
        Answering(Serves("WeatherGet", 0x35330901, kWeatherQuery, 202, 1), kWeather, none),
        Serves("WeatherPush", 0x35330903, kWeatherPush, 202, 3),
        Answering(Serves("InfoGet", 0x35330905, kType, 202, 5), kInfoItem, none),
        Serves("InfoPush", 0x35330907, kInfoPush, 202, 7),
        Answering(Serves("AlarmInputs", 0x353304A1, kNothing, 9, 21), kInputs, empty),
        Answering(Serves("Arm", 0x353304A3, kArm, 9, 23), kChannels, empty),
        Serves("Disarm", 0x353304A5, kDisarm, 9, 25),
        Serves("ArmStatus", 0x353304A7, kArmStatus, 9, 27),
        cancel,
        {"ExtensionQuery2", 0x35330123, PeerBody(kDeviceId.fields), 153, 1,
         [](KXHostEvent& event) {
             EXPECT_THAT(*event.data.extension2Reply, FieldsAre(StrEq("R0002"), StrEq("")));
             kx::SetText(event.data.extension2Reply->virtCode, "0102");
         },
         603, AnswerBody(0x35330123, Content(kVirtCode)), AnswerBody(0x35330123, empty)},
        {"ArmPwdQuery", 0x35330125, "", 154, 1,
         [](KXHostEvent& event) {
             EXPECT_STREQ(event.data.armPasswordReply->password, "");
             *event.data.armPasswordReply = kPassword.record;
         },
         603, AnswerBody(0x35330125, Content(kPassword.fields)), AnswerBody(0x35330125, empty), false},
        {"ArmPwdChange", 0x35330127, PeerBody(kPassword.fields), 155, 1,
         [](KXHostEvent& event) { EXPECT_STREQ(event.data.armPassword->password, "4711"); }, 603},
    };
}

INSTANTIATE_TEST_SUITE_P(SmartHome, SentFamily, testing::ValuesIn(SentRows()), kByName);
INSTANTIATE_TEST_SUITE_P(SmartHome, ServedFamily, testing::ValuesIn(ServedRows()), kByName);

class SmartHomeFamily : public RegisteredTest {
protected:
    /// Has the host send a request, and returns it as the peer gets it.
    template <class Record> Message Send(Export<Record> send, const Record* record)
    {
        uint32_t transId = 0;
        EXPECT_EQ(send(instance, connection, &transId, record), KX_OK);
        return peer.Receive();
    }

    /// Has the peer send a request, and returns the unit's answer.
    Message Ask(uint32_t type, const std::string& fields)
    {
        peer.Send({type, kCseq, kAuth, 0, PeerBody(fields)});
        return peer.Receive();
    }
};

TEST_F(SmartHomeFamily, AFullCameraGrantSpansSeveralBlocksAndLosesNoCameraSilently)
{
    IpcGrantReqInfo grant;
    std::memset(&grant, 0, sizeof grant);
    std::string fields;
    for (IpcInfo& camera : grant.info) {
        camera.no = ++grant.count;
        const std::string url(255, static_cast<char>('a' + camera.no));
        kx::SetText(camera.rtspUrl, url);
        fields += Tag("info", "<type>0</type><port>0</port>" + Tag("rtspUrl", url) +
                                  Tag("no", std::to_string(camera.no)));
    }

    uint32_t transId = 0;
    ASSERT_EQ(KX_IPCGrant(instance, connection, &transId, &grant), KX_OK);
    const auto blocks =
        Message{0x333503B1, transId, kAuth, 0, OurBody(0x333503B1, Content(fields), transId)}.Datagrams();
    ASSERT_EQ(blocks.size(), 3U);
    for (const std::string& block : blocks)
        EXPECT_EQ(peer.ReceiveBlock(), block);

    EXPECT_EQ(Ask(0x353303B1, fields + "<info><no>9</no></info>").status, 200);
    ExpectData(host.Expect(201, 161).record, grant);

    grant.count = 9;
    EXPECT_EQ(KX_IPCGrant(instance, connection, &transId, &grant), KX_ERR_INVALID_PARAM);
    ExpectSilence();

    grant.count = -1;
    EXPECT_THAT(Send(KX_IPCGrant, &grant).body, testing::HasSubstr("<content/>"));
}

TEST_F(SmartHomeFamily, AnArmingAnswerWithAnImpossibleCountIsEmpty)
{
    // The host writes nothing, and leaves the user id where the count belongs.
    EXPECT_EQ(Ask(0x353304A3, kArm.fields).body, AnswerBody(0x353304A3, "<content/>"));

    for (const auto& [count, entries] : {std::pair{8, 8}, {9, 0}, {-1, 0}}) {
        host.React([count = count](uint32_t, KXHostEvent& event) {
            event.data.armChannels = {0, count, {}};
            return 0;
        });
        std::string fields;
        for (int entry = 0; entry < entries; ++entry)
            fields += "<channelInfo><channel>0</channel><desc></desc></channelInfo>";
        EXPECT_EQ(Ask(0x353304A3, kArm.fields).body,
                  AnswerBody(0x353304A3, entries > 0 ? Content(fields) : "<content/>"));
    }
}

TEST_F(SmartHomeFamily, AnAnswerThatDeclinesByItsOwnResultIsARefusal)
{
    const std::string declined = PeerBody("<result>5</result><type>3</type><version>7</version>" + kFtp);
    for (const auto& [send, code] : {std::pair{&KX_SH_GetConfigVer, 15}, {&KX_SH_DownloadConfig, 17}}) {
        peer.Send(Send(send, &kType.record).Answer(200, declined));
        ExpectData(host.Expect(201, code).record, int32_t{-7});
    }
}

TEST_F(SmartHomeFamily, OnlyTheTwoGetRequestsKnowStatus811)
{
    peer.Send(Send(KX_WeatherGet, &kWeatherQuery.record).Answer(811, PeerBody(kReport)));
    ExpectData(host.Expect(202, 2).record, int32_t{-21});
    peer.Send(Send(KX_InfoGet, &kType.record).Answer(811, PeerBody(kItem)));
    ExpectData(host.Expect(202, 6).record, int32_t{-21});
    peer.Send(Send(KX_SH_GetConfigVer, &kType.record).Answer(811));
    ExpectData(host.Expect(201, 15).record, int32_t{-7});

    host.Return(-21);
    for (const auto& [type, status] :
         {std::pair{0x35330901U, 811}, {0x35330903U, 603}, {0x35330905U, 811}, {0x35330907U, 603}}) {
        const Message answer = Ask(type, kType.fields);
        EXPECT_EQ(answer.status, status);
        EXPECT_EQ(answer.body, AnswerBody(type));
    }
}

TEST_F(SmartHomeFamily, OnlyTwoExportsTakeANullRecord)
{
    EXPECT_THAT(Send<ExtQuery2ReqInfo>(KX_ExtensionQuery2, nullptr).body, testing::HasSubstr("<content/>"));
    EXPECT_THAT(Send<ArmPwdNotifyReqInfo>(KX_ArmPwdChgNotify, nullptr).body,
                testing::HasSubstr("<content/>"));

    // The record is tested before the connection is looked for.
    const int mark = MarkLastError();
    uint32_t transId = 0;
    EXPECT_EQ(KX_IPCGrant(instance, connection + 1, &transId, nullptr), KX_ERR_INVALID_PARAM);
    EXPECT_EQ(KX_AlarmCancelNotify(instance, connection + 1, &transId, nullptr), KX_ERR_INVALID_PARAM);
    EXPECT_EQ(KX_AlarmCancelNotify(instance, connection + 1, nullptr, &kCancel.record), KX_ERR_NOT_CONNECTED);
    EXPECT_EQ(KX_GetLastError(), mark);
}

TEST_F(SmartHomeFamily, AnAnswerOfAnotherFamilyLeavesARequestPending)
{
    const Message request = Send(KX_SH_DeviceStateNotify, &kDeviceState.record);
    for (const Served& other : ServedRows())
        if (other.type != 0x35330383)
            peer.Send({other.type + 1, request.cseq, kAuth, 200, other.accepted});
    ExpectSilence();

    peer.Send(request.Answer(200));
    EXPECT_EQ(host.Expect(201, 3).id, request.cseq);
}

} // namespace
} // namespace kxtest
