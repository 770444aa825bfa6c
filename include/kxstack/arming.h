/* Arming and disarming the unit's alarm inputs, and the arming password. Functions, results and events
 * follow the rules at the top of smarthome.h. */
#ifndef KXSTACK_ARMING_H
#define KXSTACK_ARMING_H

#include "base.h"

KX_BEGIN_DECLS

/* Further codes of KX_EVENT_ALARM. */
enum KXArmingCode {
    KX_ALARM_INPUTS_REQUEST = 21,     /* no data; write data.alarmInputs */
    KX_ALARM_ARM_REQUEST = 23,        /* data.arm; write data.armChannels */
    KX_ALARM_DISARM_REQUEST = 25,     /* data.disarm */
    KX_ALARM_ARM_STATUS_REQUEST = 27, /* data.armStatus */
    KX_ALARM_ARM_STATUS_ANSWER = 28,  /* data.result */
    /* data.armStatus, as far as the peer sends those fields. The "mode" of a cancel does not arrive. */
    KX_ALARM_CANCEL_REQUEST = 29,
    KX_ALARM_CANCEL_ANSWER = 30 /* data.result */
};

enum { KX_MAX_ALARM_MODULES = 32, KX_MAX_ARM_CHANNELS = 8 };

typedef struct ModuleStateInfo {
    int32_t address;
    int32_t state;
} ModuleStateInfo;
KX_ASSERT_SIZE(ModuleStateInfo, 8);

typedef struct AlarmIOQueryRspInfo {
    int32_t result;           /* not sent */
    int32_t moduleStateCount; /* with a greater count the whole array is sent, with a negative one nothing */
    ModuleStateInfo moduleState[KX_MAX_ALARM_MODULES];
} AlarmIOQueryRspInfo;
KX_ASSERT_SIZE(AlarmIOQueryRspInfo, 264);

typedef struct AlarmArmReqInfo {
    int32_t mode;
    char destUserId[32];
} AlarmArmReqInfo;
KX_ASSERT_SIZE(AlarmArmReqInfo, 36);

typedef struct ChannelInfo {
    int32_t channel;
    char desc[64];
} ChannelInfo;
KX_ASSERT_SIZE(ChannelInfo, 68);

typedef struct AlarmArmRspInfo {
    int32_t result;           /* not sent */
    int32_t channelInfoCount; /* outside 0 to KX_MAX_ARM_CHANNELS, the list is sent empty */
    ChannelInfo channelInfo[KX_MAX_ARM_CHANNELS];
} AlarmArmRspInfo;
KX_ASSERT_SIZE(AlarmArmRspInfo, 552);

typedef struct AlarmDisArmReqInfo {
    char destUserId[32];
} AlarmDisArmReqInfo;
KX_ASSERT_SIZE(AlarmDisArmReqInfo, 32);

typedef struct AlarmStatusNotifyReqInfo {
    char destUserId[32];
    int32_t status;
    int32_t channelCount;
    char channelStaus[64]; /* the states of all channels, as one text */
} AlarmStatusNotifyReqInfo;
KX_ASSERT_SIZE(AlarmStatusNotifyReqInfo, 104);

typedef struct AlarmCancelNotifyReqInfo {
    int32_t mode;
} AlarmCancelNotifyReqInfo;
KX_ASSERT_SIZE(AlarmCancelNotifyReqInfo, 4);

/* Tells the management server the arming status. KX_ALARM_ARM_STATUS_ANSWER follows. */
KX_API int KX_AlarmArmStatusNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                   const AlarmStatusNotifyReqInfo* request);

/* Tells it that an alarm was cancelled. KX_ALARM_CANCEL_ANSWER follows. */
KX_API int KX_AlarmCancelNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                const AlarmCancelNotifyReqInfo* request);

/* The arming password. The data of its events are pointers, valid until the callback returns.
 *
 * KX_EVENT_ARM_PASSWORD_QUERY, KX_CODE_REQUEST: the peer asks for it; write it to *data.armPasswordReply.
 * KX_EVENT_ARM_PASSWORD_CHANGE, KX_CODE_REQUEST: the peer reports a new one in *data.armPassword.
 * KX_EVENT_ARM_PASSWORD_CHANGE, KX_CODE_ANSWER: the result is data.armPasswordChanged->result. */

typedef struct ArmPwdNotifyReqInfo {
    char password[64];
} ArmPwdNotifyReqInfo;
KX_ASSERT_SIZE(ArmPwdNotifyReqInfo, 64);

/* The outcome of asking a peer for its password, which no function does. */
typedef struct KXArmPwdQueryResult {
    int32_t result;
    ArmPwdNotifyReqInfo info;
} KXArmPwdQueryResult;
KX_ASSERT_SIZE(KXArmPwdQueryResult, 68);

typedef struct KXArmPwdChangeResult {
    int32_t result;
} KXArmPwdChangeResult;
KX_ASSERT_SIZE(KXArmPwdChangeResult, 4);

/* Tells the management server the new arming password, which travels as plain text. A null record is an
 * empty password. KX_EVENT_ARM_PASSWORD_CHANGE with KX_CODE_ANSWER follows. */
KX_API int KX_ArmPwdChgNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                              const ArmPwdNotifyReqInfo* request);

KX_END_DECLS

#endif
