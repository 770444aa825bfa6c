/* Starting and stopping the stack, and the instances that stand for local devices.
 *
 * A host calls KX_InitStack, KX_CreateInstance, the settings it cares about and KX_Register; at the end
 * KX_ReleaseInstance and KX_CleanupStack. Every function may be called from any thread and from inside
 * the callback. Every function that takes an instance id returns KX_ERR_NO_INSTANCE for an unknown one,
 * and KX_ERR_INVALID_PARAM when a pointer that it needs is null. Records are read during the call only. */
#ifndef KXSTACK_INSTANCE_H
#define KXSTACK_INSTANCE_H

#include "event.h"

KX_BEGIN_DECLS

/* Receives every event of an instance, on one of the library's threads and never inside a KX_ call. While it
 * runs, the messages and timers of all instances wait, so it should be brief.
 * `id` is the trans, call, monitor, unlock or event id of the matter, or 0. The event, and whatever it
 * points to, is valid until the callback returns. What the result means is told with each event. */
typedef int (*KXHostCallback)(uint32_t instanceId, uint32_t connectionId, uint32_t id, KXHostEvent* event,
                              void* user);

typedef struct HostCallbackInfo {
    KXHostCallback callback;
    void* user; /* handed back with every event */
} HostCallbackInfo;

typedef struct LocalInfo {
    uint32_t deviceType; /* KXDeviceType; an instance starts as KX_DEVICE_QRW */
    char shortNumber[16];
    char displayName[16]; /* shown to peers */
    char deviceId[20];
} LocalInfo;
KX_ASSERT_SIZE(LocalInfo, 56);

typedef struct KeepAliveInfo {
    uint32_t periodMs;         /* 5000; a connection keeps the period that it was made with */
    uint32_t maxUnanswered;    /* 3; so many unanswered keep-alives mean a lost registration */
    uint32_t requestTimeoutMs; /* 5000; also the period of the session heartbeat */
} KeepAliveInfo;
KX_ASSERT_SIZE(KeepAliveInfo, 12);

/* The code of the latest failure in the process, on whatever thread. Success never clears it, and many
 * failures do not set it: prefer the result of the call. */
KX_API int KX_GetLastError(void);

/* Starts the library's threads; without them no event is raised. Each prints one line to standard output.
 * A second call does nothing.
 * Returns KX_OK, KX_ERR_NETWORK_STARTUP or KX_ERR_NO_MEMORY. */
KX_API int KX_InitStack(void);

/* Stops the threads, waiting up to five seconds for each. Instances survive, but hear their peers again
 * only after a new KX_InitStack and a new registration. Returns KX_OK. */
KX_API int KX_CleanupStack(void);

/* Makes an instance and writes its id. Returns KX_OK, KX_ERR_INVALID_PARAM or KX_ERR_NO_MEMORY. */
KX_API int KX_CreateInstance(HostCallbackInfo callbackInfo, uint32_t* instanceId);

/* Ends an instance with its connections, calls and requests, without a word to peers or host. On a host
 * thread it waits for a running callback of the instance, so do not hold a lock that the callback takes;
 * once it has returned, none is running or will run. That holds even when it returns KX_ERR_NO_INSTANCE
 * because the callback or another thread came first. */
KX_API int KX_ReleaseInstance(uint32_t instanceId);

/* Sets the local identity. KX_Register overwrites the three texts with those of its record. */
KX_API int KX_SetLocalInfo(uint32_t instanceId, const LocalInfo* info);

/* Reads and sets the keep-alive and time-out settings. Values are stored as given. */
KX_API int KX_GetKeepAliveInfo(uint32_t instanceId, KeepAliveInfo* info);
KX_API int KX_SetKeepAliveInfo(uint32_t instanceId, const KeepAliveInfo* info);

/* Whether calls and monitors begun from now on run a heartbeat: 0 is off, anything else on (the default). */
KX_API int KX_GetSessionHeartbeat(uint32_t instanceId, uint8_t* enabled);
KX_API int KX_SetSessionHeartbeat(uint32_t instanceId, uint8_t enabled);

KX_END_DECLS

#endif
