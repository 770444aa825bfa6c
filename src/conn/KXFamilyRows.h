// The request families. KXConnUserDispatch.cpp joins each row to its handlers.
#pragma once

#include "conn/KXFamily.h"
#include "msg/KXMsgType.h"

namespace kx::family {

// Family{{category, request command}, request kind, {event category, request code, answer code}}

inline constexpr Family kUnRegister =
    Family{msg::kUnRegister, 20, {KX_EVENT_UNREGISTRATION, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .Reporting(ResultInValue)
        .Worded({"not find transid.", "invalid command type."});

// Service requests

inline constexpr Family kAlarm =
    Family{{Category::Alarm, 1}, 9, {KX_EVENT_ALARM, KX_ALARM_REQUEST, KX_ALARM_ANSWER}}.SentTo(
        KX_DEVICE_QMW);

inline constexpr Family kPasswordChange =
    Family{{Category::System, 15},
           18,
           {KX_EVENT_PASSWORD, KX_PASSWORD_CHANGE_REQUEST, KX_PASSWORD_CHANGE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .JudgedBy([](uint16_t status) -> int {
            return status == KX_STATUS_810 ? KX_RESULT_STATUS_810 : OkOrRefused(status);
        });

inline constexpr Family kExtension =
    Family{{Category::System, 11}, 12, {KX_EVENT_EXTENSION, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .Recording(Records::AllButSend)
        .JudgedBy(
            [](uint16_t status) -> int { return status == KX_STATUS_OK ? KX_RESULT_OK : KX_RESULT_FAILED; })
        .Reporting([](Outcome& outcome) { outcome.event.data.extension.count = outcome.result; });

inline constexpr Family kArea =
    Family{{Category::System, 17}, 19, {KX_EVENT_AREA, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .Recording(Records::AllButSend)
        .Reporting([](Outcome& outcome) { outcome.event.data.area.result = outcome.result; })
        .Worded({"cannot find request.", "invalid type."});

inline constexpr Family kWebService =
    Family{{Category::System, 23}, 25, {KX_EVENT_WEB_SERVICE, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .Reporting(ResultInValue);

inline constexpr Family kMonitorList =
    Family{{Category::System, 31}, 28, {KX_EVENT_MONITOR_LIST, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .Recording(Records::All)
        .Reporting(ResultInBlock<&KXEventData::monitorListResult>);

// Service requests that the library never sends. None is ever pending, so their answers end at the lookup;
// a row still says where hosts expect the time-out of its kind.

inline constexpr Family kPasswordSet{
    {Category::System, 5}, 4, {KX_EVENT_PASSWORD, 0, KX_PASSWORD_SET_ANSWER}};

inline constexpr Family kPasswordReset{
    {Category::System, 7}, 3, {KX_EVENT_PASSWORD, KX_PASSWORD_RESET_REQUEST, KX_PASSWORD_RESET_ANSWER}};

inline constexpr Family kConsoleNotify =
    Family{{Category::System, 9}, 13, {KX_EVENT_CONSOLE_NOTIFY, KX_CODE_REQUEST, KX_CODE_ANSWER}}.Reporting(
        ResultInValue);

inline constexpr Family kGrantConfig =
    Family{{Category::System, 21}, 24, {KX_EVENT_GRANT_CONFIG, KX_CODE_REQUEST, KX_CODE_ANSWER}}.RefusingWith(
        KX_STATUS_REFUSED);

inline constexpr Family kServerState =
    Family{{Category::System, 25}, 26, {KX_EVENT_SERVER_STATE, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .Reporting(ResultInValue);

inline constexpr Family kDeviceInfo =
    Family{{Category::System, 27}, 27, {KX_EVENT_DEVICE_INFO, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .Reporting([](Outcome& outcome) { outcome.event.data.deviceInfo.result = outcome.result; });

inline constexpr Family kDeviceConfig =
    Family{{Category::System, 33}, 29, {KX_EVENT_DEVICE_CONFIG, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .Reporting([](Outcome& outcome) {
            constexpr uint32_t kTimedOutQueryType = 2;
            outcome.Block(&KXEventData::deviceConfig) = {kTimedOutQueryType, outcome.result, nullptr};
        });

inline constexpr Family kStartAlarmReport{
    {Category::Alarm, 129},
    21,
    {KX_EVENT_ALARM, KX_ALARM_START_REPORT_REQUEST, KX_ALARM_START_REPORT_ANSWER}};

inline constexpr Family kStopAlarmReport{
    {Category::Alarm, 131}, 22, {KX_EVENT_ALARM, KX_ALARM_STOP_REPORT_REQUEST, KX_ALARM_STOP_REPORT_ANSWER}};

inline constexpr Family kConsoleAlarm{
    {Category::Alarm, 137}, 23, {KX_EVENT_ALARM, KX_ALARM_CONSOLE_REQUEST, KX_ALARM_CONSOLE_ANSWER}};

template <int32_t kFirstWord> void ResultInSecondWord(Outcome& outcome)
{
    const int32_t words[] = {kFirstWord, outcome.result};
    std::memcpy(outcome.event.data.bytes, words, sizeof words);
}

/// Kinds that have a time-out event and nothing else: no message, and so no name for their categories.
inline constexpr Family kReservedKinds[] = {
    Family{{}, 1, {8, 0, 4}}.Reporting(ResultInSecondWord<-1>),  Family{{}, 2, {8, 0, 2}},
    Family{{}, 14, {31, 0, 2}}.Reporting(ResultInValue),         Family{{}, 15, {32, 0, 2}},
    Family{{}, 16, {32, 0, 4}}.Reporting(ResultInSecondWord<0>), Family{{}, 17, {32, 0, 6}},
};

// Smart home, weather and arming

/// One that the host sends too, as a rule to the management server.
constexpr Family BothWays(MsgType request, uint32_t kind, Family::Events events)
{
    return Family{request, kind, events}.SentTo(KX_DEVICE_QMW).Recording(Records::All);
}

/// One that only the peer sends. Its answer code has no name, since no host will see it.
constexpr Family FromPeer(MsgType request, uint32_t kind, uint32_t eventCategory, int32_t requestCode)
{
    return Family{request, kind, {eventCategory, requestCode, requestCode + 1}};
}

inline int OkOrRefusedOr811(uint16_t status)
{
    return status == KX_STATUS_811 ? KX_RESULT_STATUS_811 : OkOrRefused(status);
}

inline constexpr Family kDeviceControl =
    FromPeer({Category::Control, 129}, 113, KX_EVENT_SMART_HOME, KX_SH_DEVICE_CONTROL_REQUEST);
inline constexpr Family kDeviceStateNotify =
    BothWays({Category::Control, 131}, 114,
             {KX_EVENT_SMART_HOME, KX_SH_DEVICE_STATE_REQUEST, KX_SH_DEVICE_STATE_ANSWER});
inline constexpr Family kSceneControl =
    FromPeer({Category::Control, 133}, 115, KX_EVENT_SMART_HOME, KX_SH_SCENE_CONTROL_REQUEST);
inline constexpr Family kSceneControlDeviceFail =
    BothWays({Category::Control, 135}, 116,
             {KX_EVENT_SMART_HOME, KX_SH_SCENE_DEVICE_FAIL_REQUEST, KX_SH_SCENE_DEVICE_FAIL_ANSWER});
inline constexpr Family kSceneControlEnd = BothWays(
    {Category::Control, 137}, 117, {KX_EVENT_SMART_HOME, KX_SH_SCENE_END_REQUEST, KX_SH_SCENE_END_ANSWER});
inline constexpr Family kSceneChangeNotify =
    BothWays({Category::Control, 139}, 118,
             {KX_EVENT_SMART_HOME, KX_SH_SCENE_CHANGE_REQUEST, KX_SH_SCENE_CHANGE_ANSWER});
inline constexpr Family kScene2ArmStateGet =
    FromPeer({Category::Control, 145}, 119, KX_EVENT_SMART_HOME, KX_SH_SCENE_ARM_STATE_REQUEST);
inline constexpr Family kGetConfigVer =
    BothWays({Category::Control, 147}, 120,
             {KX_EVENT_SMART_HOME, KX_SH_CONFIG_VERSION_REQUEST, KX_SH_CONFIG_VERSION_ANSWER});
inline constexpr Family kDownloadConfig =
    BothWays({Category::Control, 149}, 121,
             {KX_EVENT_SMART_HOME, KX_SH_CONFIG_DOWNLOAD_REQUEST, KX_SH_CONFIG_DOWNLOAD_ANSWER});
inline constexpr Family kConfigUploadNotify =
    FromPeer({Category::Control, 151}, 122, KX_EVENT_SMART_HOME, KX_SH_UPLOAD_NOTIFY_REQUEST);
// Peers expect this one addressed to an indoor unit, whatever they are.
inline constexpr Family kConfigUploadStart =
    BothWays({Category::Control, 153}, 123,
             {KX_EVENT_SMART_HOME, KX_SH_UPLOAD_START_REQUEST, KX_SH_UPLOAD_START_ANSWER})
        .SentTo(KX_DEVICE_QRW);
inline constexpr Family kConfigUploadEnd = BothWays(
    {Category::Control, 155}, 124, {KX_EVENT_SMART_HOME, KX_SH_UPLOAD_END_REQUEST, KX_SH_UPLOAD_END_ANSWER});
inline constexpr Family kConfigChangeNotify =
    BothWays({Category::Control, 157}, 125,
             {KX_EVENT_SMART_HOME, KX_SH_CONFIG_CHANGE_REQUEST, KX_SH_CONFIG_CHANGE_ANSWER})
        .SentTo(Family::kPeerType);
inline constexpr Family kAmrDataReport = BothWays(
    {Category::Control, 161}, 126, {KX_EVENT_SMART_HOME, KX_SH_METER_DATA_REQUEST, KX_SH_METER_DATA_ANSWER});
inline constexpr Family kIpcGrant =
    BothWays({Category::Control, 177}, 127,
             {KX_EVENT_SMART_HOME, KX_SH_CAMERA_GRANT_REQUEST, KX_SH_CAMERA_GRANT_ANSWER});

inline constexpr Family kWeatherGet =
    BothWays({Category::Weather, 1}, 128,
             {KX_EVENT_WEATHER_INFO, KX_WEATHER_GET_REQUEST, KX_WEATHER_GET_ANSWER})
        .JudgedBy(OkOrRefusedOr811);
inline constexpr Family kWeatherPush =
    FromPeer({Category::Weather, 3}, 129, KX_EVENT_WEATHER_INFO, KX_WEATHER_PUSH_REQUEST);
inline constexpr Family kInfoGet =
    BothWays({Category::Weather, 5}, 130, {KX_EVENT_WEATHER_INFO, KX_INFO_GET_REQUEST, KX_INFO_GET_ANSWER})
        .JudgedBy(OkOrRefusedOr811);
inline constexpr Family kInfoPush =
    FromPeer({Category::Weather, 7}, 131, KX_EVENT_WEATHER_INFO, KX_INFO_PUSH_REQUEST);

inline constexpr Family kAlarmIOQuery =
    FromPeer({Category::Alarm, 161}, 132, KX_EVENT_ALARM, KX_ALARM_INPUTS_REQUEST);
inline constexpr Family kAlarmArm =
    FromPeer({Category::Alarm, 163}, 133, KX_EVENT_ALARM, KX_ALARM_ARM_REQUEST);
inline constexpr Family kAlarmDisArm =
    FromPeer({Category::Alarm, 165}, 134, KX_EVENT_ALARM, KX_ALARM_DISARM_REQUEST);
inline constexpr Family kAlarmArmStatusNotify = BothWays(
    {Category::Alarm, 167}, 135, {KX_EVENT_ALARM, KX_ALARM_ARM_STATUS_REQUEST, KX_ALARM_ARM_STATUS_ANSWER});
inline constexpr Family kAlarmCancelNotify =
    BothWays({Category::Alarm, 173}, 136, {KX_EVENT_ALARM, KX_ALARM_CANCEL_REQUEST, KX_ALARM_CANCEL_ANSWER});
inline constexpr Family kArmPwdQuery =
    FromPeer({Category::System, 37}, 138, KX_EVENT_ARM_PASSWORD_QUERY, KX_CODE_REQUEST)
        .Reporting(ResultInBlock<&KXEventData::armPasswordAnswer>);
inline constexpr Family kArmPwdChgNotify =
    BothWays({Category::System, 39}, 139, {KX_EVENT_ARM_PASSWORD_CHANGE, KX_CODE_REQUEST, KX_CODE_ANSWER})
        .Reporting(ResultInBlock<&KXEventData::armPasswordChanged>);

inline constexpr Family kExtensionQuery2 =
    BothWays({Category::System, 35}, 137, {KX_EVENT_EXTENSION2, KX_CODE_REQUEST, KX_CODE_ANSWER})
        .Reporting(ResultInBlock<&KXEventData::extension2Answer>);

} // namespace kx::family
