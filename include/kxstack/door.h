/* Door units: opening the door, events and live view.
 *
 * A `target` names the party that a request is for; null means the connection's peer. The id that a function
 * writes is the `id` of its events. Unlocks and monitors end without an event when their registration ends.
 * Every function returns KX_OK or KX_ERR_NO_CONNECTION, and those that send also KX_ERR_WRONG_STATE (not
 * registered) or KX_ERR_TIMER. */
#ifndef KXSTACK_DOOR_H
#define KXSTACK_DOOR_H

#include "base.h"

KX_BEGIN_DECLS

/* Asks a door unit to open its door. KX_EVENT_UNLOCK with KX_CODE_ANSWER and data.result follows; an answer
 * with a wrong auth value gives KX_RESULT_STATUS_806. Also returns KX_ERR_INVALID_PARAM when `unlockId` is
 * null, KX_ERR_WRONG_PEER_TYPE or KX_ERR_FAILED (not sent). */
KX_API int KX_Unlock(uint32_t instanceId, uint32_t connectionId, uint32_t* unlockId, const PartyInfo* target);

/* From one host to another; the library reads no meaning into it. One from the peer arrives as
 * KX_EVENT_EVENT with KX_CODE_REQUEST and data.event. */
typedef struct EventReqInfo {
    int32_t msgType;
    int32_t msgId;
    int32_t msgTime;
    char sender[20];
    char receiver[20];
    int32_t dataLength; /* 0 to 512 */
    uint8_t data[512];
} EventReqInfo;
KX_ASSERT_SIZE(EventReqInfo, 568);

/* Sends an event. KX_EVENT_EVENT with KX_CODE_ANSWER and data.result follows, as for KX_Unlock. Also returns
 * KX_ERR_INVALID_PARAM for a data length out of range, or KX_ERR_FAILED (not sent). */
KX_API int KX_Event(uint32_t instanceId, uint32_t connectionId, uint32_t* eventId, const EventReqInfo* event,
                    const PartyInfo* target);

/* The video of a live view. The numbers mean what hosts agree on; fields that are 0 or empty are not sent. */
typedef struct MonitorParam {
    int32_t mediaType;
    int32_t formatType;
    int32_t bitrate;
    int32_t frameRate;
    int32_t transportProtocol;
    char ipAddress[32];
    uint16_t receivePort;
} MonitorParam;
KX_ASSERT_SIZE(MonitorParam, 56);

/* Codes of KX_EVENT_MONITOR. By the time of the last two the monitor is gone. */
enum KXMonitorCode {
    /* data.monitor is the door unit's. Return KX_RESULT_OK to watch; anything else stops the monitor. */
    KX_MONITOR_STARTED = 2,
    /* data.result: KX_RESULT_OK when the door unit stopped it, its refusal, KX_RESULT_TIMEOUT,
     * KX_RESULT_HEARTBEAT_LOST or KX_RESULT_OTHER */
    KX_MONITOR_ENDED = 3,
    KX_MONITOR_STOP_ANSWER = 4 /* data.result of KX_StopMonitor */
};

/* Asks a door unit for a live view. KX_MONITOR_STARTED or KX_MONITOR_ENDED follows. Also returns
 * KX_ERR_INVALID_PARAM when `monitorId` or `param` is null, KX_ERR_WRONG_PEER_TYPE or KX_ERR_SOCKET. */
KX_API int KX_StartMonitor(uint32_t instanceId, uint32_t connectionId, uint32_t* monitorId,
                           const MonitorParam* param, const PartyInfo* target);

/* Stops a live view; with `establishedOnly` 0, also one whose start is still unanswered.
 * KX_MONITOR_STOP_ANSWER follows, unless KX_MONITOR_ENDED comes first. Also returns
 * KX_ERR_NO_MONITOR_TO_STOP, KX_ERR_WRONG_STATE (not started, or stopping already) or KX_ERR_SOCKET. */
KX_API int KX_StopMonitor(uint32_t instanceId, uint32_t connectionId, uint32_t monitorId,
                          uint8_t establishedOnly);

/* Forgets a monitor in any state, without a word to the peer. No event follows but one that was already on
 * its way to the callback. Also returns KX_ERR_NO_MONITOR_TO_RELEASE. */
KX_API int KX_MonitorRelease(uint32_t instanceId, uint32_t connectionId, uint32_t monitorId);

KX_END_DECLS

#endif
