#include "conn/KXConnUser.h"
#include "stack/KXStack.h"
#include "support/Fixture.h"
#include "support/Log.h"

#include <set>

namespace kxtest {
namespace {

// Category and command, and the handler that must get it.
constexpr std::pair<uint16_t, const char*> kHandlers[] = {
    {0x0106, "OnSetPwdRsp"},
    {0x0107, "OnResetPwd"},
    {0x0109, "OnNotifyQNWReq"},
    {0x010A, "OnNotifyQNWRsp"},
    {0x010B, "OnExtensionQueryReq"},
    {0x010C, "OnExtensionQueryRsp"},
    {0x010F, "OnChangeUserPassword"},
    {0x0110, "OnChangeUserPasswordRsp"},
    {0x0111, "OnQueryQdwAreaInfoReq"},
    {0x0112, "OnOnQueryQdwAreaInfoRsp"},
    {0x0115, "OnGrantConfigReq"},
    {0x0116, "OnGrantConfigRsp"},
    {0x0117, "OnGetWebServiceUrlReq"},
    {0x0118, "OnGetWebServiceUrlRsp"},
    {0x0119, "OnStateNotifyQMWReq"},
    {0x011A, "OnStateNotifyQMWRsp"},
    {0x011B, "OnGetDeviceInfoReq"},
    {0x011C, "OnGetDeviceInfoRsp"},
    {0x011F, "OnGetAuthMonitorDevListReq"},
    {0x0120, "OnGetAuthMonitorDevListRsp"},
    {0x0121, "OnGetDevConfigReq"},
    {0x0122, "OnGetDevConfigRsp"},
    {0x0123, "OnExtensionQuery2Req"},
    {0x0124, "OnExtensionQuery2Rsp"},
    {0x0125, "OnArmPwdQueryReq"},
    {0x0126, "OnArmPwdQueryRsp"},
    {0x0127, "OnArmPwdChgNotifyReq"},
    {0x0128, "OnArmPwdChgNotifyRsp"},
    {0x0202, "OnRegisterRsp"},
    {0x0204, "OnKeepAliveRsp"},
    {0x0205, "OnUnRegisterReq"},
    {0x0206, "OnUnRegisterRsp"},
    {0x0381, "SH_OnDeviceControlReq"},
    {0x0382, "SH_OnDeviceControlRsp"},
    {0x0383, "SH_OnDeviceStateNotifyReq"},
    {0x0384, "SH_OnDeviceStateNotifyRsp"},
    {0x0385, "SH_OnSceneControlReq"},
    {0x0386, "SH_OnSceneControlRsp"},
    {0x0387, "SH_OnSceneControlDeviceFailReq"},
    {0x0388, "SH_OnSceneControlDeviceFailRsp"},
    {0x0389, "SH_OnSceneControlEndReq"},
    {0x038A, "SH_OnSceneControlEndRsp"},
    {0x038B, "SH_OnSceneChangeNotifyReq"},
    {0x038C, "SH_OnSceneChangeNotifyRsp"},
    {0x0391, "SH_OnScene2ArmStateGetReq"},
    {0x0392, "SH_OnScene2ArmStateGetRsp"},
    {0x0393, "SH_OnGetConfigVerReq"},
    {0x0394, "SH_OnGetConfigVerRsp"},
    {0x0395, "SH_OnDownloadConfigReq"},
    {0x0396, "SH_OnDownloadConfigRsp"},
    {0x0397, "SH_OnConfigUploadNotifyReq"},
    {0x0398, "SH_OnConfigUploadNotifyRsp"},
    {0x0399, "SH_OnConfigUploadStartReq"},
    {0x039A, "SH_OnConfigUploadStartRsp"},
    {0x039B, "SH_OnConfigUploadEndReq"},
    {0x039C, "SH_OnConfigUploadEndRsp"},
    {0x039D, "SH_OnConfigChangeNotifyReq"},
    {0x039E, "SH_OnConfigChangeNotifyRsp"},
    {0x03A1, "OnAmrDataReportReq"},
    {0x03A2, "OnAmrDataReportRsp"},
    {0x03B1, "OnIPCGrantReq"},
    {0x03B2, "OnIPCGrantRsp"},
    {0x0401, "OnAlarmReq"},
    {0x0402, "OnAlarmRsp"},
    {0x0481, "OnStartAlarmReportReq"},
    {0x0482, "OnStartAlarmReportRsp"},
    {0x0483, "OnStopAlarmReportReq"},
    {0x0484, "OnStopAlarmReportRsp"},
    {0x0489, "OnNotifyQNWAlarmReq"},
    {0x048A, "OnNotifyQNWAlarmRsp"},
    {0x04A1, "OnAlarmIOQueryReq"},
    {0x04A2, "OnAlarmIOQueryRsp"},
    {0x04A3, "OnAlarmArmReq"},
    {0x04A4, "OnAlarmArmRsp"},
    {0x04A5, "OnAlarmDisArmReq"},
    {0x04A6, "OnAlarmDisArmRsp"},
    {0x04A7, "OnAlarmArmStatusNotifyReq"},
    {0x04A8, "OnAlarmArmStatusNotifyRsp"},
    {0x04AD, "OnAlarmCancelNotifyReq"},
    {0x04AE, "OnAlarmCancelNotifyRsp"},
    {0x0601, "OnInfoPublish"},
    {0x0603, "OnInfoConfirm"},
    {0x0901, "OnWeatherGetReq"},
    {0x0902, "OnWeatherGetRsp"},
    {0x0903, "OnWeatherPushReq"},
    {0x0904, "OnWeatherPushRsp"},
    {0x0905, "OnInfoGetReq"},
    {0x0906, "OnInfoGetRsp"},
    {0x0907, "OnInfoPushReq"},
    {0x0908, "OnInfoPushRsp"},
};

// These go to a session, and the sessions' tests follow them there.
constexpr uint16_t kSessionMessages[] = {0x0302, 0x0303, 0x0304, 0x0501, 0x0502, 0x0503, 0x0504,
                                         0x0505, 0x0506, 0x0507, 0x0508, 0x0509, 0x050A};

class DispatchTest : public RegisteredTest {};

TEST_F(DispatchTest, EveryMessageReachesItsHandler)
{
    // With a wrong auth value and an unknown cseq, each handler turns the message away in its own name.
    for (const auto& [command, handler] : kHandlers) {
        const size_t logged = ReadLog().size();
        peer.Send({0x34330000U | command, 0xBAD, 0xBAD, 200});
        ExpectSilence();
        EXPECT_THAT(ReadLog().substr(logged),
                    testing::HasSubstr(std::string("CKXConnUser::") + handler + "() : "));
    }
}

// Until a registration is granted the connection's auth value is 0, which anyone can match.
TEST_F(DispatchTest, NoFamilyIsHeardBeforeTheRegistrationIsGranted)
{
    Peer newcomer;
    const RegisterInfo info = RecordFor(newcomer, KX_DEVICE_QDW, "D0002");
    uint32_t id = 0;
    ASSERT_EQ(KX_Register(instance, &id, &info), KX_OK);
    newcomer.Expect(0x0201);

    for (const auto& [command, handler] : kHandlers) {
        if (command >> 8 == static_cast<int>(kx::Category::Register))
            continue;
        newcomer.Send({0x34330000U | command, 1, 0, 200, PeerBody("")});
        const std::string line = std::string("::") + handler + "() : invalid status. deviceid=D0002";
        ASSERT_TRUE(Eventually([&] { return ReadLog().find(line) != std::string::npos; })) << line;
    }
    ExpectSilence();
    EXPECT_EQ(newcomer.ReceiveBlock(0), std::nullopt);
}

TEST_F(DispatchTest, KnowsNoOtherMessage)
{
    std::set<uint16_t> expected(std::begin(kSessionMessages), std::end(kSessionMessages));
    for (const auto& [command, handler] : kHandlers)
        expected.insert(command);
    ASSERT_EQ(expected.size(), 103U);

    const auto target =
        kx::CKXGeneral::Instance().FindInstance("test", instance)->FindConnUserById(connection);
    std::set<uint16_t> known;
    for (uint16_t command = 0; command < 0x0B00; ++command) {
        const std::string datagram = Message{0x34330000U | command}.Datagram();
        kx::DataBlock block;
        std::copy(datagram.begin(), datagram.end(), block.payload.begin());
        block.used = static_cast<uint32_t>(datagram.size());
        if (target->ProcessMsg(block) == KX_OK)
            known.insert(command);
    }
    EXPECT_EQ(known, expected);
}

} // namespace
} // namespace kxtest
