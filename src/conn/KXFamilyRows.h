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
