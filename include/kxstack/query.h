/* The three queries that wait for their answer on the calling thread.
 *
 * Each sends one request from a socket of its own, needs no registration and raises no event. Inside the
 * callback it holds up every other event while it waits. A host is a dotted IPv4 address. The results:
 *   KX_OK                 the record is written; after any other result it is untouched
 *   KX_ERR_SOCKET         no answer in time, or a socket error, or a host that is no address
 *   KX_ERR_BAD_ANSWER     the answer cannot be read, or belongs to another request
 *   KX_ERR_QUERY_REFUSED  the peer said no
 *   KX_ERR_INVALID_PARAM, KX_ERR_ENCODE, KX_ERR_NO_MEMORY
 * They also become the last error, except for a time-out and a failed connect. */
#ifndef KXSTACK_QUERY_H
#define KXSTACK_QUERY_H

#include "base.h"

KX_BEGIN_DECLS

enum { KX_MAX_DOOR_UNITS = 8 };

/* What a door unit knows about an indoor unit. */
typedef struct DevInfo {
    char telNum[16];
    char deviceId[20];
    /* of the door units, as the peer announces it but 0 to 8: a negative count is 0, so that a host may copy
     * by it. Entries may be empty. */
    int32_t count;
    DeviceAddrInfo doorUnits[KX_MAX_DOOR_UNITS];
    DeviceAddrInfo server; /* the management server; it has no displayName */
} DevInfo;
KX_ASSERT_SIZE(DevInfo, 960);

/* Asks a door unit about the indoor unit with that number, of which 15 characters are sent. Waits 500 ms
 * for each block of the answer. An answer whose status is 200 and whose ret-code is another is
 * KX_ERR_BAD_ANSWER. */
KX_API int KX_QueryDevInfo(uint32_t instanceId, const char* telNum, const char* host, uint16_t port,
                           DevInfo* info);

typedef struct NtpQueryInfo {
    uint32_t seconds;   /* out: since 1900, in network byte order */
    uint32_t fraction;  /* out: always 0 */
    uint32_t useServer; /* 1 asks the server below; anything else the first registered door unit */
    char serverHost[32];
    uint16_t serverPort;
} NtpQueryInfo;
KX_ASSERT_SIZE(NtpQueryInfo, 48);

/* Asks a peer for the time, in this protocol and not on the NTP port. Waits for the request time-out.
 * Also returns KX_ERR_NO_CONNECTION when there is no door unit to ask. */
KX_API int KX_NTPQuery(uint32_t instanceId, NtpQueryInfo* query);

typedef struct TempAccountReq {
    uint32_t deviceType; /* KXDeviceType */
    char ipAddress[32];
    char macAddress[20];
} TempAccountReq;
KX_ASSERT_SIZE(TempAccountReq, 56);

/* What the server leaves out is 0 or empty. */
typedef struct TempAccountInfo {
    char ipAddress[32];
    char deviceId[20];
    uint16_t port;
    uint16_t reserved;   /* always 0 */
    uint32_t deviceType; /* KXDeviceType */
    char telNum[16];
    char tempDeviceId[20];
} TempAccountInfo;
KX_ASSERT_SIZE(TempAccountInfo, 96);

/* Asks the management server for a temporary account. Waits for the request time-out for each block of the
 * answer. */
KX_API int KX_GetTempAccount(uint32_t instanceId, const char* host, uint16_t port,
                             const TempAccountReq* request, TempAccountInfo* account);

KX_END_DECLS

#endif
