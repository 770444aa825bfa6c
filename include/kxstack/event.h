/* The record through which the library tells the host what has happened. */
#ifndef KXSTACK_EVENT_H
#define KXSTACK_EVENT_H

#include "arming.h"
#include "call.h"
#include "door.h"
#include "extension2.h"
#include "registration.h"
#include "service.h"
#include "smarthome.h"
#include "weather.h"

enum KXEventCategory {
    /* `code` is KX_RESULT_KEEPALIVE_LOST or KX_RESULT_CONNECTION_LOST. Return a KXRegistrationReply. */
    KX_EVENT_CONNECTION = 1,
    /* `code` is the KXResult of a registration; see also KXChallengeOf. Return a KXRegistrationReply. */
    KX_EVENT_REGISTRATION = 3,
    KX_EVENT_UNLOCK = 4,  /* see KX_Unlock */
    KX_EVENT_MONITOR = 5, /* KXMonitorCode */
    KX_EVENT_CALL = 6,    /* KXCallCode */
    KX_EVENT_PASSWORD = 7,
    KX_EVENT_ALARM = 9,
    KX_EVENT_INFO = 10,
    KX_EVENT_EXTENSION = 21,
    KX_EVENT_CONSOLE_NOTIFY = 22,
    KX_EVENT_AREA = 23,
    /* KX_CODE_REQUEST: the peer wants to end the registration; `id` is its trans id.
     * KX_CODE_ANSWER: the outcome of KX_UnRegister, in `value`. */
    KX_EVENT_UNREGISTRATION = 24,
    KX_EVENT_GRANT_CONFIG = 26,
    KX_EVENT_WEB_SERVICE = 27,
    KX_EVENT_SERVER_STATE = 28,
    KX_EVENT_DEVICE_INFO = 29,
    KX_EVENT_EVENT = 33, /* see KX_Event */
    KX_EVENT_MONITOR_LIST = 151,
    KX_EVENT_DEVICE_CONFIG = 152,
    KX_EVENT_EXTENSION2 = 153,
    KX_EVENT_ARM_PASSWORD_QUERY = 154,
    KX_EVENT_ARM_PASSWORD_CHANGE = 155,
    KX_EVENT_SMART_HOME = 201,
    KX_EVENT_WEATHER_INFO = 202
};

/* The codes of a category with a single exchange. The others list theirs in their own header. */
enum KXEventCode {
    KX_CODE_REQUEST = 1, /* from the peer: return KX_RESULT_OK to accept it, anything else to refuse */
    KX_CODE_ANSWER = 2   /* to a request of ours, or its time-out */
};

/* The payload of an event. Category and code say which member holds. */
typedef union KXEventData {
    /* The KXResult of an answer or time-out, unless its event names another place. */
    int32_t result;

    /* Calls, live view and door control */
    KXCallOffer call;
    MonitorParam monitor;
    const EventReqInfo* event;

    /* Service requests (service.h) */
    const AlarmInfo* alarm;
    const KXAlarmReportData* alarmReport;
    const AlarmNotifyInfo* alarmNotify;
    const char* resetText;
    const PasswordSetInfo* passwordChange;
    const InfoPublishInfo* infoPublish;
    const InfoConfirmInfo* infoConfirm;
    KXExtensionData extension;
    KXAreaData area;
    WebServiceUrlInfo* webService;
    AuthMonitorDevList* monitorList;
    const KXMonitorListResult* monitorListResult;
    PartyInfo notifiedParty;
    KXGrantConfigData grantConfig;
    KXDeviceInfoData deviceInfo;
    DevCfgQuery* deviceConfig;

    /* Smart home (smarthome.h) */
    DeviceControlReqInfo deviceControl;
    DeviceStateNotifyReqInfo deviceState;
    SceneControlReqInfo sceneControl;
    SceneControlDeviceFailReqInfo sceneDeviceFail;
    SceneChangeNotifyReqInfo sceneChange;
    Scene2ArmStateGetRspInfo sceneArmState;
    GetConfigVerReqInfo typeQuery;
    GetConfigVerRspInfo configVersion;
    DownloadConfigRspInfo configDownload;
    ConfigUploadNotifyReqInfo uploadNotify;
    ConfigUploadStartRspInfo uploadStart;
    ConfigUploadEndReqInfo uploadEnd;
    ConfigChangeNotifyReqInfo configChange;
    AmrDataReportReqInfo meterData;
    IpcGrantReqInfo cameraGrant;

    /* Weather, information and arming (weather.h, arming.h, extension2.h) */
    WeatherGetReqInfo weatherQuery;
    WeatherGetRspInfo weather;
    WeatherNotifyReqInfo weatherPush;
    InfoGetRspInfo infoItem;
    InfoPushReqInfo infoPush;
    AlarmIOQueryRspInfo alarmInputs;
    AlarmArmReqInfo arm;
    AlarmArmRspInfo armChannels;
    AlarmDisArmReqInfo disarm;
    AlarmStatusNotifyReqInfo armStatus;
    const ArmPwdNotifyReqInfo* armPassword;
    ArmPwdNotifyReqInfo* armPasswordReply;
    const KXArmPwdQueryResult* armPasswordAnswer;
    const KXArmPwdChangeResult* armPasswordChanged;
    ExtQuery2RspInfo* extension2Reply;
    const KXExtQuery2Result* extension2Answer;

    uint8_t bytes[3432];
} KXEventData;

/* Whatever an event does not name is zero. */
typedef struct KXHostEvent {
    uint32_t category; /* KXEventCategory */
    uint32_t reserved;
    int32_t code;
    int32_t value; /* an id or a result, in the few events that say so */
    KXEventData data;
    PartyInfo from; /* the sender of the message behind the event, where it names one */
    PartyInfo to;
    uint8_t padding[6];
} KXHostEvent;
KX_ASSERT_SIZE(KXHostEvent, 3592);
KX_ASSERT_OFFSET(KXHostEvent, code, 8);
KX_ASSERT_OFFSET(KXHostEvent, value, 12);
KX_ASSERT_OFFSET(KXHostEvent, data, 16);
KX_ASSERT_OFFSET(KXHostEvent, from, 3448);
KX_ASSERT_OFFSET(KXHostEvent, to, 3517);

KX_ASSERT_OFFSET(KXHostEvent, data.extension.count, 88);
KX_ASSERT_OFFSET(KXHostEvent, data.extension.list, 96);
KX_ASSERT_OFFSET(KXHostEvent, data.area.result, 24);
KX_ASSERT_OFFSET(KXHostEvent, data.grantConfig.info, 24);
KX_ASSERT_OFFSET(KXHostEvent, data.deviceInfo.result, 36);
KX_ASSERT_OFFSET(KXHostEvent, data.deviceInfo.extraData, 40);
KX_ASSERT_OFFSET(KXHostEvent, data.deviceInfo.extraDataLength, 48);

/* The party whose extensions a peer asks for. It begins at `value`, too early to be a member of `data`. */
static inline PartyInfo* KXQueriedPartyOf(KXHostEvent* event)
{
    return (PartyInfo*)((char*)event + offsetof(KXHostEvent, value));
}

/* The nonce and password of a challenge. They begin at `value`, too early to be a member of `data`. */
static inline KXChallenge* KXChallengeOf(KXHostEvent* event)
{
    return (KXChallenge*)((char*)event + offsetof(KXHostEvent, value));
}

#endif
