// What the service requests do beyond the shape that all families share.
#include "conn/KXConnUser.h"
#include "family/ServiceBodies.h"
#include "support/Log.h"

namespace kxtest {
namespace {

using testing::HasSubstr;
using testing::Not;

using Service = RegisteredTest;

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(Service, ExportsTestTheirArgumentsInTheirOwnOrder)
{
    uint32_t id = 0;
    const uint32_t unknown = connection + 1;
    const AlarmInfo alarm{};
    const PartyInfo party{};
    InfoPublishInfo longTitle{}, longContent{};
    longTitle.titleLength = 257;
    longContent.contentLength = UINT32_MAX;

    const auto expect = [mark = MarkLastError()](int result, int expected, bool isRecorded = false) {
        EXPECT_EQ(result, expected);
        EXPECT_EQ(KX_GetLastError(), isRecorded ? expected : mark);
        MarkLastError();
    };
    expect(KX_AlarmReport(instance, unknown, &id, &alarm), KX_ERR_NOT_CONNECTED);
    expect(KX_AlarmReport(instance, unknown, &id, nullptr), KX_ERR_INVALID_PARAM);
    expect(KX_ChangeUserPassword(instance, 0, &id, "", "", ""), KX_ERR_INVALID_PARAM);
    expect(KX_ChangeUserPassword(instance, unknown, &id, nullptr, "", ""), KX_ERR_NOT_CONNECTED);
    expect(KX_ChangeUserPassword(instance, connection, &id, nullptr, "", ""), KX_ERR_INVALID_PARAM);
    expect(KX_ChangeUserPassword(instance, connection, &id, "", nullptr, ""), KX_ERR_INVALID_PARAM);
    expect(KX_ChangeUserPassword(instance, connection, &id, "", "", nullptr), KX_ERR_INVALID_PARAM);
    expect(KX_ExtensionQuery(instance, unknown, &id, &party), KX_ERR_NOT_CONNECTED);
    expect(KX_ExtensionQuery(instance, unknown, &id, nullptr), KX_ERR_INVALID_PARAM);
    expect(KX_QueryQdwAreaInfo(instance, 0, &id), KX_ERR_INVALID_PARAM);
    expect(KX_QueryQdwAreaInfo(instance, unknown, nullptr), KX_ERR_NO_CONNECTION, true);
    expect(KX_GetWebServiceUrl(instance, unknown, nullptr), KX_ERR_INVALID_PARAM);
    expect(KX_GetAuthMonitorDevList(instance, unknown, nullptr), KX_ERR_NOT_CONNECTED);
    expect(KX_InfoPublish(instance, unknown, nullptr), KX_ERR_NOT_CONNECTED);
    expect(KX_InfoPublish(instance, connection, nullptr), KX_ERR_INVALID_PARAM, true);
    expect(KX_InfoPublish(instance, connection, &longTitle), KX_ERR_INVALID_PARAM, true);
    expect(KX_InfoPublish(instance, connection, &longContent), KX_ERR_INVALID_PARAM, true);
    expect(KX_InfoConfirm(instance, connection, nullptr), KX_ERR_INVALID_PARAM, true);
    ExpectSilence();

    Unregister();
    const InfoConfirmInfo confirm{};
    expect(KX_InfoConfirm(instance, connection, &confirm), KX_ERR_WRONG_STATE, true);
}

TEST_F(Service, AnAnswerOfAnotherFamilyLeavesTheRequestPending)
{
    uint32_t id = 0;
    ASSERT_EQ(KX_ChangeUserPassword(instance, connection, &id, "admin", "old", "new"), KX_OK);
    const Message request = peer.Receive();

    const std::pair<uint32_t, const char*> strangers[] = {
        {0x0106, "OnSetPwdRsp() : invalid cmd type."},
        {0x010A, "OnNotifyQNWRsp() : invalid cmd type."},
        {0x0112, "OnOnQueryQdwAreaInfoRsp() : invalid type."},
        {0x0116, "OnGrantConfigRsp() : invalid cmd type."},
        {0x011A, "OnStateNotifyQMWRsp() : invalid cmd type."},
        {0x011C, "OnGetDeviceInfoRsp() : invalid cmd type."},
        {0x0122, "OnGetDevConfigRsp() : invalid cmd type."},
        {0x0402, "OnAlarmRsp() : invalid cmd type."},
        {0x0482, "OnStartAlarmReportRsp() : invalid cmd type."},
        {0x0484, "OnStopAlarmReportRsp() : invalid cmd type."},
        {0x048A, "OnNotifyQNWAlarmRsp() : invalid cmd type."},
    };
    for (const auto& [command, line] : strangers) {
        peer.Send({0x34330000 | command, id, kAuth, 200,
                   PeerBody("", "<from><device-id>R0001</device-id></from>")});
        ExpectSilence();
        EXPECT_THAT(ReadLog(), HasSubstr(line + std::string(" type=18 deviceid=D0001")));
    }

    peer.Send(request.Answer(810));
    EXPECT_EQ(host.Expect(KX_EVENT_PASSWORD, 6).record.data.result, -18);
}

TEST_F(Service, APasswordChangeIsAnsweredBetweenTheConnectionsDevices)
{
    peer.Send({0x362A010F, kCseq, kAuth, 0, PeerBody("<new>not-for-the-log</new>")});
    EXPECT_EQ(peer.Receive(), (Message{0x33340110, kCseq, kAuth, 200}));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("not-for-the-log")));
}

TEST_F(Service, AListThatItsRecordCannotHoldIsAFailure)
{
    std::string cameras;
    for (int index = 0; index < 17; ++index)
        cameras += "<camera/>";
    host.React([](uint32_t, KXHostEvent& event) {
        EXPECT_EQ(event.data.monitorListResult->result, KX_RESULT_REFUSED);
        return 0;
    });
    uint32_t id = 0;
    ASSERT_EQ(KX_GetAuthMonitorDevList(instance, connection, &id), KX_OK);
    peer.Send(peer.Receive().Answer(200, PeerBody(cameras)));
    host.Expect(KX_EVENT_MONITOR_LIST, KX_CODE_ANSWER);
}

TEST_F(Service, AnExtensionAnswerWithoutAListIsAnEmptySuccess)
{
    const PartyInfo party{};
    uint32_t id = 0;
    ASSERT_EQ(KX_ExtensionQuery(instance, connection, &id, &party), KX_OK);
    peer.Send(peer.Receive().Answer(200, PeerBody(kOkCode)));
    const KXExtensionData shown = host.Expect(KX_EVENT_EXTENSION, KX_CODE_ANSWER).record.data.extension;
    EXPECT_EQ(shown.count, 0);
    EXPECT_EQ(shown.list, nullptr);
}

TEST_F(Service, AnExtensionAnswerShowsTheEndsThatItsHeaderNames)
{
    const std::string list =
        Tag("agent-info", Tag("exyension-num", "1") + "<agent><tel-num>102</tel-num></agent>");
    const struct {
        uint16_t status;
        std::string body;
        int32_t count;
    } answers[] = {
        {200, PeerBody(kOkCode + list, kConsoleToUnit), 1},
        {200, PeerBody(kOkCode, kConsoleToUnit), 0},
        {603, PeerBody(kDeclineCode, kConsoleToUnit), -1},
        {603, Body(Tag("method", "Peer") + kConsoleToUnit), -1},
    };
    for (const auto& [status, body, count] : answers) {
        SCOPED_TRACE(body);
        const PartyInfo party{};
        uint32_t id = 0;
        ASSERT_EQ(KX_ExtensionQuery(instance, connection, &id, &party), KX_OK);
        peer.Send(peer.Receive().Answer(status, body));
        const KXHostEvent event = host.Expect(KX_EVENT_EXTENSION, KX_CODE_ANSWER).record;
        EXPECT_EQ(event.data.extension.count, count);
        ExpectConsoleToUnit(event);
    }
}

// One-way messages

constexpr const char* kItemFields =
    "<msg-type>1</msg-type><msg-time>-2</msg-time><msg-id>3</msg-id><msg-sender>R0001</msg-sender>"
    "<msg-reciever>R0002</msg-reciever><msg-resv1>0</msg-resv1><msg-resv2>5</msg-resv2>";

TEST_F(Service, InformationIsSentWithoutATransId)
{
    const std::string head = Head("Unknown", "Unknown", 0) +
                             "<from><device-id>R0001</device-id></from><to><device-id>R0002</device-id></to>";
    const InfoPublishInfo item{1, -2, 3, "R0001", "R0002", 0, 5, {'H', 0, 'i', 'x'}, 3, {'x'}, 0};
    ASSERT_EQ(KX_InfoPublish(instance, connection, &item), KX_OK);
    const std::string data = "<msg-title>SABp</msg-title><msg-content></msg-content>";
    EXPECT_EQ(peer.Receive(),
              (Message{0x33340601, 0, kAuth, 0, Body(head, Tag("content", kItemFields + data))}));

    const InfoConfirmInfo confirm{1, -2, 3, "R0001", "R0002", 0, 5};
    ASSERT_EQ(KX_InfoConfirm(instance, connection, &confirm), KX_OK);
    EXPECT_EQ(peer.Receive(), (Message{0x33340603, 0, kAuth, 0, Body(head, Tag("content", kItemFields))}));
}

TEST_F(Service, InformationIsShownAndNeverAnswered)
{
    host.React([](uint32_t, KXHostEvent& event) {
        ExpectConsoleToUnit(event);
        if (event.code == KX_INFO_CONFIRM) {
            EXPECT_STREQ(event.data.infoConfirm->receiver, "R0002");
        } else {
            const InfoPublishInfo& item = *event.data.infoPublish;
            EXPECT_EQ(std::string(item.content, item.content + item.contentLength), std::string("H\0i", 3));
        }
        return 1;
    });
    const std::string body = PeerBody(kItemFields + Tag("msg-content", "SABp"), kConsoleToUnit);
    for (const int32_t command : {1, 3}) {
        const uint32_t type = 0x36330600U + static_cast<uint32_t>(command);
        peer.Send({type, 0, kAuth, 0, body});
        EXPECT_EQ(host.Expect(KX_EVENT_INFO, command).id, 0U);
        peer.Send({type, 0, 0, 0, body});
        peer.Send({type, 0, kAuth, 0, "<kx_msg>"});
        ExpectSilence();
    }
    peer.Send({0x36330601, 0, kAuth, 0, PeerBody(Tag("msg-title", std::string(343, 'A')))}); // 257 bytes
    ExpectSilence();
}

// The second callback

constexpr uint32_t kExtensionQuery = 0x3633010B;
constexpr uint32_t kDeviceInfoQuery = 0x3633011B;

struct TwoCalls {
    const char* name;
    uint32_t type;
    int32_t size;      ///< what the host asks for
    int32_t laterSize; ///< what it leaves in the record in the second call
    int secondResult;
    size_t calls;
    uint16_t status;
    const char* part;   ///< of the answer,
    size_t occurrences; ///< and how often
};

void PrintTo(const TwoCalls& row, std::ostream* out)
{
    *out << row.name;
}

class SecondCallback : public RegisteredTest, public testing::WithParamInterface<TwoCalls> {};

TEST_P(SecondCallback, NeverLeadsBeyondTheRoomThatWasGiven)
{
    const TwoCalls& row = GetParam();
    host.React([&row](uint32_t, KXHostEvent& event) {
        KXEventData& data = event.data;
        const bool isExtension = event.category == KX_EVENT_EXTENSION;
        const bool isSecond =
            isExtension ? data.extension.list != nullptr : data.deviceInfo.extraData != nullptr;
        if (isSecond && isExtension)
            std::fill_n(data.extension.list, row.size, PartyInfo{51, "102", "10.0.0.2", "R0002"});
        else if (isSecond)
            std::fill_n(data.deviceInfo.extraData, row.size, 0xFF);
        (isExtension ? data.extension.count : data.deviceInfo.extraDataLength) =
            isSecond ? row.laterSize : row.size;
        return isSecond ? row.secondResult : 0;
    });
    peer.Send({row.type, kCseq, kAuth, 0, PeerBody("<command>3</command>")});
    const Message answer = peer.Receive();
    EXPECT_EQ(answer.status, row.status);
    EXPECT_EQ(Occurrences(answer.body, row.part), row.occurrences);
    EXPECT_EQ(host.Waiting(), row.calls);
}

const TwoCalls kTwoCalls[] = {
    {"NegativeCount", kExtensionQuery, -1, 0, 0, 1, 200, "agent", 0},
    {"ListOfSeveralBlocks", kExtensionQuery, 40, 40, 0, 2, 200, "<agent>", 40},
    {"CountRaised", kExtensionQuery, 2, 1000, 0, 2, 200, "<agent>", 2},
    {"CountLowered", kExtensionQuery, 3, 1, 0, 2, 200, "<agent>", 1},
    {"CountMadeNegative", kExtensionQuery, 3, -1, 0, 2, 200, "agent", 0},
    {"ListRefusedLate", kExtensionQuery, 3, 3, 1, 2, 603, "agent", 0},
    {"HugeCount", kExtensionQuery, INT32_MAX, 0, 0, 1, 603, "agent", 0},
    {"ListTooLongOnceFilled", kExtensionQuery, 4000, 4000, 0, 2, 603, "agent", 0},
    {"NegativeLength", kDeviceInfoQuery, -1, 0, 0, 1, 200, "extra-data", 0},
    {"LengthRaised", kDeviceInfoQuery, 3, 1000, 0, 2, 200, "<extra-data>////</extra-data>", 1},
    {"DataRefusedLate", kDeviceInfoQuery, 3, 3, 1, 2, 801,
     "<command>0</command><device-id></device-id><extra-data>////<", 1},
    {"HugeLength", kDeviceInfoQuery, INT32_MAX, 0, 0, 1, 801, "extra-data", 0},
    {"DataThatLeavesNoRoomForItsEnvelope", kDeviceInfoQuery, 255 * 1368 / 4 * 3, 0, 0, 1, 801, "extra-data",
     0},
};

INSTANTIATE_TEST_SUITE_P(Service, SecondCallback, testing::ValuesIn(kTwoCalls), kByName);

// A host that ends the registration while it has the request

class Overtaken : public RegisteredTest, public testing::WithParamInterface<uint32_t> {
protected:
    /// Sends a request that the host accepts, asking for a second callback, after `meanwhile`.
    void Interrupt(const std::function<void()>& meanwhile)
    {
        host.React([meanwhile](uint32_t, KXHostEvent& event) {
            if (event.category == KX_EVENT_EXTENSION)
                event.data.extension.count = 1;
            if (event.category == KX_EVENT_DEVICE_INFO)
                event.data.deviceInfo.extraDataLength = 1;
            if (event.category != KX_EVENT_REGISTRATION)
                meanwhile();
            return 0;
        });
        peer.Send({GetParam(), kCseq, kAuth, 0, PeerBody("", kConsoleToUnit)});
        host.Next();
    }
};

TEST_P(Overtaken, ARequestIsNotAnsweredUnderTheNextRegistration)
{
    Interrupt([this] {
        Unregister();
        const RegisterInfo info = RecordFor(peer);
        uint32_t id = 0;
        EXPECT_EQ(KX_Register(instance, &id, &info), KX_OK);
    });
    Message granted = peer.Expect(0x0201).Answer(200);
    granted.auth = kAuth;
    peer.Send(granted);
    host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_OK);
    ExpectSilence();
}

TEST_P(Overtaken, AReleasedInstanceAnswersNothing)
{
    Interrupt([this] { EXPECT_EQ(KX_ReleaseInstance(instance), KX_OK); });
    KX_CleanupStack(); // waits for the handler
    EXPECT_EQ(peer.ReceiveBlock(0), std::nullopt);
    EXPECT_EQ(host.Waiting(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Service, Overtaken,
                         testing::Values(0x36330107, kExtensionQuery, kDeviceInfoQuery, 0x36330121));

// No export makes these kinds pending, so their rows are read directly.
TEST(UnsentKinds, KeepTheirTimeOutEvents)
{
    const struct {
        uint32_t kind, category;
        int32_t code;
        size_t resultAt;
    } rows[] = {{1, 8, 4, 20},   {2, 8, 2, 16},   {3, 7, 2, 16},   {4, 7, 4, 16},   {13, 22, 2, 12},
                {14, 31, 2, 12}, {15, 32, 2, 16}, {16, 32, 4, 20}, {17, 32, 6, 16}, {21, 9, 12, 16},
                {22, 9, 14, 16}, {23, 9, 16, 16}, {24, 26, 2, 16}, {26, 28, 2, 12}, {27, 29, 2, 36}};
    for (const auto& row : rows) {
        const kx::Family* family = kx::CKXConnUser::FindFamily(row.kind);
        ASSERT_NE(family, nullptr) << row.kind;
        kx::Outcome outcome(family->events.category, family->events.answer, KX_RESULT_TIMEOUT);
        family->placeResult(outcome);

        int32_t words[10];
        std::memcpy(words, &outcome.event, sizeof words);
        int32_t expected[10] = {static_cast<int32_t>(row.category), 0, row.code, 0, row.kind == 1 ? -1 : 0};
        expected[row.resultAt / 4] = -4;
        EXPECT_THAT(words, testing::ElementsAreArray(expected)) << row.kind;
    }
    EXPECT_EQ(kx::CKXConnUser::FindFamily(5), nullptr);
}

} // namespace
} // namespace kxtest
