/* Service requests: alarms, passwords, extensions, information and device facts.
 *
 * A function that writes a trans id is followed by exactly one event with that id: the peer's answer, or
 * KX_RESULT_TIMEOUT. Unless it says otherwise it returns KX_OK, KX_ERR_NOT_CONNECTED, KX_ERR_WRONG_STATE
 * (not registered), KX_ERR_TIMER, KX_ERR_SOCKET or, for a null pointer, KX_ERR_INVALID_PARAM. It has read
 * its arguments when it returns.
 *
 * A peer's request is an event with id 0: return KX_RESULT_OK to accept it, anything else to refuse.
 * Whatever an event points to belongs to the library and lives until the callback returns. */
#ifndef KXSTACK_SERVICE_H
#define KXSTACK_SERVICE_H

#include "base.h"

KX_BEGIN_DECLS

/* Alarms */

/* Codes of KX_EVENT_ALARM. The library sends none of the last three requests, so their answers are
 * never raised. */
enum KXAlarmCode {
    KX_ALARM_REQUEST = 1,               /* data.alarm */
    KX_ALARM_ANSWER = 2,                /* data.result */
    KX_ALARM_START_REPORT_REQUEST = 11, /* start reporting alarms; data.alarmReport */
    KX_ALARM_START_REPORT_ANSWER = 12,
    KX_ALARM_STOP_REPORT_REQUEST = 13, /* stop reporting them; no data */
    KX_ALARM_STOP_REPORT_ANSWER = 14,
    KX_ALARM_CONSOLE_REQUEST = 15, /* another device has raised an alarm; data.alarmNotify */
    KX_ALARM_CONSOLE_ANSWER = 16
};

typedef struct AlarmInfo {
    int32_t alarmType;
    int32_t channelId;
    int32_t alarmStatus;
    uint32_t alarmTime;
} AlarmInfo;
KX_ASSERT_SIZE(AlarmInfo, 16);

typedef struct KXAlarmReportData {
    const uint8_t* extraData; /* null when the request has none */
    uint32_t extraDataLength;
} KXAlarmReportData;
KX_ASSERT_OFFSET(KXAlarmReportData, extraDataLength, 8);

typedef struct AlarmNotifyInfo {
    AlarmInfo alarm;
    PartyInfo agent; /* the device that raised it */
} AlarmNotifyInfo;
KX_ASSERT_OFFSET(AlarmNotifyInfo, agent, 16);

/* Reports an alarm to the management server. KX_ALARM_ANSWER follows. */
KX_API int KX_AlarmReport(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                          const AlarmInfo* alarm);

/* Passwords */

/* Codes of KX_EVENT_PASSWORD. */
enum KXPasswordCode {
    KX_PASSWORD_RESET_REQUEST = 1,  /* data.resetText, of at most 63 characters; `from` and `to` */
    KX_PASSWORD_RESET_ANSWER = 2,   /* never raised: the library sends no reset */
    KX_PASSWORD_SET_ANSWER = 4,     /* never raised either */
    KX_PASSWORD_CHANGE_REQUEST = 5, /* data.passwordChange */
    KX_PASSWORD_CHANGE_ANSWER = 6   /* data.result, which may also be KX_RESULT_STATUS_810 */
};

/* Both are digests, as the sender made them. */
typedef struct PasswordSetInfo {
    char oldPassword[64];
    char newPassword[64];
} PasswordSetInfo;
KX_ASSERT_SIZE(PasswordSetInfo, 128);

/* Asks the peer to change a user's password. Only digests travel, each made of the first 16 characters
 * of a password and of the user name. KX_PASSWORD_CHANGE_ANSWER follows. Connection id 0 is
 * KX_ERR_INVALID_PARAM. */
KX_API int KX_ChangeUserPassword(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                 const char* userName, const char* oldPassword, const char* newPassword);

/* Information */

/* Codes of KX_EVENT_INFO. Both name `from` and `to`. Neither is answered, so the host's result is ignored. */
enum KXInfoCode {
    KX_INFO_PUBLISH = 1, /* data.infoPublish */
    KX_INFO_CONFIRM = 3  /* data.infoConfirm */
};

typedef struct InfoPublishInfo {
    int32_t msgType;
    int32_t msgTime;
    int32_t msgId;
    char sender[20]; /* device ids */
    char receiver[20];
    int32_t reserve1;
    int32_t reserve2;
    uint8_t title[256]; /* bytes, not texts: neither is terminated */
    uint32_t titleLength;
    uint8_t content[512];
    uint32_t contentLength;
} InfoPublishInfo;
KX_ASSERT_SIZE(InfoPublishInfo, 836);

typedef struct InfoConfirmInfo {
    int32_t msgType;
    int32_t msgTime;
    int32_t msgId;
    char sender[20];
    char receiver[20];
    int32_t reserve1;
    int32_t reserve2;
} InfoConfirmInfo;
KX_ASSERT_SIZE(InfoConfirmInfo, 60);

/* Sends an item of information. No event follows, and nobody notices if it is lost. A length above its
 * field's width is KX_ERR_INVALID_PARAM. */
KX_API int KX_InfoPublish(uint32_t instanceId, uint32_t connectionId, const InfoPublishInfo* info);

/* Confirms an item. No event follows. */
KX_API int KX_InfoConfirm(uint32_t instanceId, uint32_t connectionId, const InfoConfirmInfo* info);

/* Extensions */

/* data.extension of KX_EVENT_EXTENSION, which also names `from` and `to`.
 *
 * KX_CODE_REQUEST: the peer asks for the extensions of KXQueriedPartyOf(event). To answer with a list, set
 * `count` and accept; the callback is then called again with `list` pointing to that many zeroed entries.
 * Fill them, lower `count` if need be, and accept again. A list that no message can carry is refused.
 *
 * KX_CODE_ANSWER: `count` is the number of entries in `list`, or KX_RESULT_FAILED or KX_RESULT_TIMEOUT. */
typedef struct KXExtensionData {
    uint8_t reserved[72]; /* the queried party lies here */
    int32_t count;
    PartyInfo* list; /* each entry's displayName is its telephone number */
} KXExtensionData;

/* Asks the peer for the extensions of a party. KX_EVENT_EXTENSION follows. */
KX_API int KX_ExtensionQuery(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                             const PartyInfo* party);

/* Door units of the area */

enum { KX_MAX_AREA_DOOR_UNITS = 20 };

/* The door units of an area. Their ipAddress and port do not travel. */
typedef struct QdwAreaInfo {
    uint32_t count; /* of the entries in use; with more than there is room for, none is sent */
    DeviceAddrInfo entries[KX_MAX_AREA_DOOR_UNITS];
} QdwAreaInfo;
KX_ASSERT_SIZE(QdwAreaInfo, 2044);

/* data.area of KX_EVENT_AREA.
 * KX_CODE_REQUEST: fill `info`, which is zero at first.
 * KX_CODE_ANSWER: `info` is empty unless `result` is KX_RESULT_OK, and null after a time-out. */
typedef struct KXAreaData {
    QdwAreaInfo* info;
    int32_t result;
} KXAreaData;

/* Asks the peer for the door units of its area. KX_EVENT_AREA follows. Returns KX_ERR_NO_CONNECTION in
 * place of KX_ERR_NOT_CONNECTED, and KX_ERR_INVALID_PARAM for connection id 0. */
KX_API int KX_QueryQdwAreaInfo(uint32_t instanceId, uint32_t connectionId, uint32_t* transId);

/* Web service */

/* data.webService of KX_EVENT_WEB_SERVICE.
 * KX_CODE_REQUEST: fill the record, which is zero at first. It travels unencrypted, and only if accepted.
 * KX_CODE_ANSWER: `value` is the result. The record is empty after a refusal, and null after a time-out. */
typedef struct WebServiceUrlInfo {
    char url[256];
    char userName[32];
    char password[64];
} WebServiceUrlInfo;
KX_ASSERT_SIZE(WebServiceUrlInfo, 352);

/* Asks the peer for its web service's address and account. KX_EVENT_WEB_SERVICE follows. */
KX_API int KX_GetWebServiceUrl(uint32_t instanceId, uint32_t connectionId, uint32_t* transId);

/* Cameras that may be monitored */

enum { KX_MAX_MONITOR_DEVICES = 16 };

typedef struct AuthMonitorDev {
    char deviceId[20];
    char displayName[32];
} AuthMonitorDev;

/* data.monitorList of KX_EVENT_MONITOR_LIST, KX_CODE_REQUEST: fill it. A count that the record cannot hold
 * is sent as an empty list. */
typedef struct AuthMonitorDevList {
    int32_t count;
    AuthMonitorDev entries[KX_MAX_MONITOR_DEVICES];
} AuthMonitorDevList;
KX_ASSERT_SIZE(AuthMonitorDevList, 836);

/* data.monitorListResult of KX_EVENT_MONITOR_LIST, KX_CODE_ANSWER. */
typedef struct KXMonitorListResult {
    int32_t result;
    AuthMonitorDevList info; /* empty unless `result` is KX_RESULT_OK */
} KXMonitorListResult;
KX_ASSERT_SIZE(KXMonitorListResult, 840);

/* Asks the peer which cameras this unit may monitor. KX_EVENT_MONITOR_LIST follows. */
KX_API int KX_GetAuthMonitorDevList(uint32_t instanceId, uint32_t connectionId, uint32_t* transId);

/* Requests that only peers send; each is the KX_CODE_REQUEST of its category.
 *
 * KX_EVENT_CONSOLE_NOTIFY: `value` is the state of data.notifiedParty. Names `from` and `to`.
 * KX_EVENT_SERVER_STATE: `value` is the management server's state; -1 if the request has no content. */

enum { KX_MAX_GRANTED_DOOR_UNITS = 8 };

typedef struct GrantConfigInfo {
    uint32_t deviceType; /* KXDeviceType */
    char telNum[16];
    char deviceId[20];
    char ipAddress[32];
    DeviceAddrInfo server;
    DeviceAddrInfo doorUnits[KX_MAX_GRANTED_DOOR_UNITS]; /* those not in use are zero */
} GrantConfigInfo;
KX_ASSERT_OFFSET(GrantConfigInfo, server, 72);
KX_ASSERT_OFFSET(GrantConfigInfo, doorUnits, 174);

/* data.grantConfig of KX_EVENT_GRANT_CONFIG, which also names `from` and `to`. */
typedef struct KXGrantConfigData {
    uint8_t reserved[8];
    const GrantConfigInfo* info;
} KXGrantConfigData;

/* data.deviceInfo of KX_EVENT_DEVICE_INFO; `value` is the peer's command.
 *
 * To answer with data, set `extraDataLength` and accept; the callback is then called again with `extraData`
 * pointing to that many zero bytes. Fill them and accept again. All of them are sent, even if the second
 * call refuses. A length that no message can carry (about 255 KiB) is refused without a second call. */
typedef struct KXDeviceInfoData {
    char deviceId[20];
    int32_t result; /* 0 */
    uint8_t* extraData;
    int32_t extraDataLength;
} KXDeviceInfoData;

enum { KX_DEVCFG_QUERY_INFO = 1 }; /* the query type that asks for a DevCfgInfo */

typedef struct DevCfgInfo {
    int32_t type;
    char typeExt[32];
    uint32_t softwareVersion;
    uint32_t softwareBuildDate;
    uint32_t hardwareVersion;
    uint32_t hardwareBuildDate;
    char model[32];
    char deviceId[20];
    char serialNo[48];
    char extraData[256];
} DevCfgInfo;
KX_ASSERT_SIZE(DevCfgInfo, 408);

/* data.deviceConfig of KX_EVENT_DEVICE_CONFIG, which also names `from`, who asks, and `to`, who is asked.
 *
 * KX_CODE_REQUEST: if `to` is this unit, fill `info` and accept. Otherwise the request is relayed to the peer
 * with that device id, whatever the host returns.
 * KX_CODE_ANSWER: that peer's answer, on its way back to `from`. `info` is null if it carries none.
 *
 * To relay either over a connection of your own choice, write its id into `value`. */
typedef struct DevCfgQuery {
    uint32_t queryType;
    int32_t result; /* of an answer */
    DevCfgInfo* info;
} DevCfgQuery;
KX_ASSERT_SIZE(DevCfgQuery, 16);

KX_END_DECLS

#endif
