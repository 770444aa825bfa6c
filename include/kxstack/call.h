/* Calls: placing, taking and ending them. The library carries no media, only their descriptions.
 *
 * A call is named by its connection id and its call id, which is the `id` of its events. In every event
 * `from` is the caller and `to` the callee. A call also ends, without an event, with its registration.
 *
 * A function that takes a call id returns KX_OK, KX_ERR_NOT_CONNECTED, KX_ERR_NO_CALL, KX_ERR_WRONG_STATE,
 * KX_ERR_TIMER or KX_ERR_FAILED (not sent). While the callback handles a call event, these functions and
 * the end of a registration wait on other threads: do not call them under a lock that the callback takes. */
#ifndef KXSTACK_CALL_H
#define KXSTACK_CALL_H

#include "base.h"

KX_BEGIN_DECLS

/* The numbers of media mean what hosts agree on. Fields that are 0 or empty are not sent. */
typedef struct AudioMedia {
    int32_t encoding;
    int32_t bitrate;
    int32_t transportProtocol;
    char ipAddress[32];
    uint16_t port;
} AudioMedia;
KX_ASSERT_SIZE(AudioMedia, 48);

typedef struct VideoMedia {
    int32_t encoding;
    int32_t mediaFormat;
    int32_t bitrate;
    int32_t frameRate;
    int32_t transportProtocol;
    char ipAddress[32];
    uint16_t port;
} VideoMedia;
KX_ASSERT_SIZE(VideoMedia, 56);

/* Send and receive are seen from the side whose message carries the set. */
typedef struct CallMedia {
    VideoMedia videoReceive;
    VideoMedia videoSend;
    AudioMedia audioReceive;
    AudioMedia audioSend;
} CallMedia;
KX_ASSERT_SIZE(CallMedia, 208);

/* The limits that a callee announces when it rings. Keeping them is up to the hosts. */
typedef struct MsgInfo {
    int32_t maxRingTime;
    int32_t maxLeaveTime;
    int32_t maxTalkTime;
    int32_t mediaSaveFlag;
} MsgInfo;
KX_ASSERT_SIZE(MsgInfo, 16);

typedef struct KXCallOffer {
    CallMedia media;
    MsgInfo ring;
} KXCallOffer;
KX_ASSERT_OFFSET(KXCallOffer, ring, 208);

/* Codes of KX_EVENT_CALL. After those marked "last", the call id names nothing. */
enum KXCallCode {
    /* data.call.media is the caller's. Return KX_RESULT_OK to ring: data.call, which the host may overwrite,
     * goes back to the caller. KX_RESULT_STATUS_803, _804 and _807 refuse with that status and anything else
     * with 801; the event is then the last. */
    KX_CALL_INCOMING = 1,
    KX_CALL_RINGING = 2,       /* data.call is the callee's */
    KX_CALL_CANCEL_ANSWER = 3, /* data.result of KX_CancelCall; last */
    KX_CALL_CANCELLED = 4,     /* data.result is the `delLeaveMsg` of the peer's cancel; last */
    /* data.call.media is the callee's. Return KX_RESULT_OK to acknowledge it, which makes the call talk.
     * After KX_CancelCall from inside this event no acknowledgement goes out, whatever the callback
     * returns: one after the cancel would leave the callee talking until a time-out. */
    KX_CALL_ACCEPTED = 5,
    KX_CALL_ACKNOWLEDGED = 6,      /* data.result of KX_AcceptCall: talking, or KX_RESULT_TIMEOUT and last */
    KX_CALL_PREVIEW_REQUEST = 7,   /* return KX_RESULT_OK to grant it */
    KX_CALL_LEAVE_MSG_REQUEST = 8, /* likewise */
    KX_CALL_PREVIEW_ANSWER = 9,    /* data.result of KX_Preview */
    KX_CALL_LEAVE_MSG_ANSWER = 10, /* data.result of KX_LeaveMsg */
    /* data.result: KX_RESULT_OK when the peer hung up, the callee's refusal, KX_RESULT_TIMEOUT,
     * KX_RESULT_HEARTBEAT_LOST, or KX_RESULT_OTHER when our ring could not be sent; last */
    KX_CALL_ENDED = 11,
    KX_CALL_HANGUP_ANSWER = 12 /* data.result of KX_Hangup; last */
};

enum KXCallStatus {
    KX_CALL_STATUS_IDLE = 0,
    KX_CALL_STATUS_INVITING = 1, /* also an incoming call while it rings */
    KX_CALL_STATUS_RING_BACK = 2,
    KX_CALL_STATUS_PREVIEWING = 3,
    KX_CALL_STATUS_LEAVING_MSG = 4,
    KX_CALL_STATUS_TALKING = 5
};

/* Invites `callee`, or the connection's peer if that is null, and writes the call id. KX_CALL_RINGING,
 * KX_CALL_ACCEPTED or KX_CALL_ENDED follows; a call that rings has no time-out. Returns KX_OK,
 * KX_ERR_INVALID_PARAM (`callId` or `media` null), KX_ERR_NO_CONNECTION, KX_ERR_WRONG_STATE (not registered),
 * KX_ERR_TIMER or KX_ERR_SOCKET. */
KX_API int KX_Call(uint32_t instanceId, uint32_t connectionId, uint32_t* callId, const CallMedia* media,
                   const PartyInfo* callee);

/* Withdraws a call that is not talking yet. The peer's host is handed `delLeaveMsg`.
 * KX_CALL_CANCEL_ANSWER follows. */
KX_API int KX_CancelCall(uint32_t instanceId, uint32_t connectionId, uint32_t callId, uint8_t delLeaveMsg);

/* Takes an incoming call; KX_CALL_ACKNOWLEDGED follows. From inside KX_CALL_INCOMING it goes out behind the
 * ring, so the callback must still return KX_RESULT_OK. Also returns KX_ERR_INVALID_PARAM when `media` is
 * null. */
KX_API int KX_AcceptCall(uint32_t instanceId, uint32_t connectionId, uint32_t callId, const CallMedia* media);

/* Refuses an incoming call with status 801. The call is over, also after KX_ERR_FAILED; no event follows. */
KX_API int KX_RefuseCall(uint32_t instanceId, uint32_t connectionId, uint32_t callId);

/* Ask, before the call talks, to see the peer's picture or to leave a message. KX_CALL_PREVIEW_ANSWER or
 * KX_CALL_LEAVE_MSG_ANSWER follows. `media` must not be null, although the request does not carry it: also
 * returns KX_ERR_INVALID_PARAM. */
KX_API int KX_Preview(uint32_t instanceId, uint32_t connectionId, uint32_t callId, const VideoMedia* media);
KX_API int KX_LeaveMsg(uint32_t instanceId, uint32_t connectionId, uint32_t callId, const AudioMedia* media);

/* Ends a call that talks, or that KX_AcceptCall has taken. KX_CALL_HANGUP_ANSWER follows. */
KX_API int KX_Hangup(uint32_t instanceId, uint32_t connectionId, uint32_t callId);

/* Returns a KXCallStatus, KX_ERR_NOT_CONNECTED or KX_ERR_NO_CALL. */
KX_API int KX_GetCallStatus(uint32_t instanceId, uint32_t connectionId, uint32_t callId);

/* Forgets a call in any state, without a word to the peer and without an event. */
KX_API int KX_CallRelease(uint32_t instanceId, uint32_t connectionId, uint32_t callId);

KX_END_DECLS

#endif
