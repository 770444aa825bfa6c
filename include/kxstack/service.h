/* Service requests: alarms, passwords, extensions, information and device facts.
 *
 * A function that writes a trans id is followed by exactly one event with that id: the peer's answer, or
 * KX_RESULT_TIMEOUT. Unless it says otherwise it returns KX_OK, KX_ERR_NOT_CONNECTED, KX_ERR_WRONG_STATE
 * (not registered), KX_ERR_TIMER or KX_ERR_SOCKET. */
#ifndef KXSTACK_SERVICE_H
#define KXSTACK_SERVICE_H

#include "base.h"

KX_BEGIN_DECLS

/* Codes of KX_EVENT_ALARM. */
enum KXAlarmCode {
    KX_ALARM_REQUEST = 1, /* data.alarm */
    KX_ALARM_ANSWER = 2   /* data.result */
};

typedef struct AlarmInfo {
    int32_t alarmType;
    int32_t channelId;
    int32_t alarmStatus;
    uint32_t alarmTime;
} AlarmInfo;
KX_ASSERT_SIZE(AlarmInfo, 16);

/* Reports an alarm to the management server. KX_ALARM_ANSWER follows. */
KX_API int KX_AlarmReport(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                          const AlarmInfo* alarm);

enum { KX_MAX_AREA_DOOR_UNITS = 20 };

/* The door units of an area. Their ipAddress and port do not travel. */
typedef struct QdwAreaInfo {
    uint32_t count; /* of the entries in use; with more than there is room for, none is sent */
    DeviceAddrInfo entries[KX_MAX_AREA_DOOR_UNITS];
} QdwAreaInfo;
KX_ASSERT_SIZE(QdwAreaInfo, 2044);

KX_END_DECLS

#endif
