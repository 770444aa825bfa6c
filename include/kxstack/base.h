/* The vocabulary that every other header uses: result codes, device types and parties. */
#ifndef KXSTACK_BASE_H
#define KXSTACK_BASE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(KXSTACK_BUILDING)
#define KX_API __declspec(dllexport)
#elif defined(_WIN32)
#define KX_API __declspec(dllimport)
#else
#define KX_API __attribute__((visibility("default")))
#endif

/* Hosts are compiled against these layouts, so a change must not get past the compiler. */
#ifdef __cplusplus
#define KX_BEGIN_DECLS extern "C" {
#define KX_END_DECLS }
#define KX_STATIC_ASSERT(condition) static_assert(condition, #condition)
#else
#define KX_BEGIN_DECLS
#define KX_END_DECLS
#define KX_STATIC_ASSERT(condition) extern char kxStaticAssertion[(condition) ? 1 : -1]
#endif
#define KX_ASSERT_SIZE(type, size) KX_STATIC_ASSERT(sizeof(type) == (size))
#define KX_ASSERT_OFFSET(type, member, offset) KX_STATIC_ASSERT(offsetof(type, member) == (offset))

#if UINTPTR_MAX != UINT64_MAX
#error "kxstack's records are laid out for 64-bit systems only."
#endif

/* What the KX_ functions return. The first group reads 0x80000001, 0x80000002, ... in hexadecimal. */
enum KXError {
    KX_OK = 0,

    KX_ERR_INVALID_PARAM = INT32_MIN + 0x01,
    KX_ERR_NETWORK_STARTUP = INT32_MIN + 0x02,
    KX_ERR_REGISTERING = INT32_MIN + 0x04,        /* a registration with that peer is under way */
    KX_ERR_ALREADY_REGISTERED = INT32_MIN + 0x05, /* the unit is registered with that peer */
    KX_ERR_NO_MEMORY = INT32_MIN + 0x06,          /* no memory, or no thread */
    KX_ERR_NO_CONNECTION = INT32_MIN + 0x07,      /* unknown connection id, or its keep-alives are lost */
    KX_ERR_SOCKET = INT32_MIN + 0x08,             /* a socket error; for a blocking query also a time-out */
    KX_ERR_ENCODE = INT32_MIN + 0x09,
    KX_ERR_BAD_ANSWER = INT32_MIN + 0x0C,    /* the answer to a blocking query cannot be read */
    KX_ERR_QUERY_REFUSED = INT32_MIN + 0x0D, /* the peer refused a blocking query */
    KX_ERR_TIMER = INT32_MIN + 0x0E,
    KX_ERR_WRONG_STATE = INT32_MIN + 0x0F, /* not registered, or the call or monitor is in another state */
    KX_ERR_AUTH = INT32_MIN + 0x10,
    KX_ERR_WRONG_PEER_TYPE = INT32_MIN + 0x11,
    KX_ERR_NO_INSTANCE = INT32_MIN + 0x12,

    KX_ERR_FAILED = -1,                  /* an unlock, event or call message could not be sent */
    KX_ERR_NO_MONITOR_TO_STOP = -9,      /* KX_StopMonitor */
    KX_ERR_NOT_CONNECTED = -15,          /* as KX_ERR_NO_CONNECTION, for service requests and call control */
    KX_ERR_NO_CALL = -16,                /* the connection has no call with that id */
    KX_ERR_NO_MONITOR_TO_RELEASE = 10011 /* KX_MonitorRelease; note that it is positive */
};

/* The outcome of a matter, as events report it. A host also refuses requests with these. */
enum KXResult {
    KX_RESULT_OK = 0,
    KX_RESULT_FAILED = -1,          /* a TCP connect timed out; an extension query or console notify failed */
    KX_RESULT_NOT_SENT = -2,        /* TCP only, which no function selects */
    KX_RESULT_CONNECTION_LOST = -3, /* likewise */
    KX_RESULT_TIMEOUT = -4,
    KX_RESULT_KEEPALIVE_LOST = -5,
    KX_RESULT_STATUS_805 = -6,
    KX_RESULT_REFUSED = -7, /* status 801; in most families any status but 200 */
    KX_RESULT_STATUS_804 = -8,
    KX_RESULT_STATUS_802 = -9,
    KX_RESULT_STATUS_803 = -10,
    KX_RESULT_STATUS_806 = -11,
    KX_RESULT_STATUS_807 = -12,
    KX_RESULT_CHALLENGE = -13, /* status 808: the peer asks for the password */
    KX_RESULT_STATUS_809 = -14,
    KX_RESULT_STATUS_810 = -18,
    KX_RESULT_HEARTBEAT_LOST = -19,
    KX_RESULT_STATUS_811 = -21,
    KX_RESULT_OTHER = -10001
};

/* The status of an answer on the wire. The protocol gives some refusals no meaning beyond their number. */
enum KXStatus {
    KX_STATUS_NONE = 0, /* requests */
    KX_STATUS_TRYING = 100,
    KX_STATUS_RINGING = 180,
    KX_STATUS_OK = 200,
    KX_STATUS_DECLINE = 603,
    KX_STATUS_REFUSED = 801,
    KX_STATUS_802 = 802,
    KX_STATUS_803 = 803,
    KX_STATUS_804 = 804,
    KX_STATUS_805 = 805,
    KX_STATUS_806 = 806,
    KX_STATUS_807 = 807,
    KX_STATUS_CHALLENGE = 808,
    KX_STATUS_809 = 809,
    KX_STATUS_810 = 810,
    KX_STATUS_811 = 811
};

enum KXDeviceType {
    KX_DEVICE_QJRW = 31,
    KX_DEVICE_QLDW = 32,
    KX_DEVICE_QKW = 42,
    KX_DEVICE_QRW = 51, /* indoor unit */
    KX_DEVICE_QDW = 52, /* door unit */
    KX_DEVICE_QMW = 53, /* management server */
    KX_DEVICE_QNW = 54  /* management console */
};

/* One end of an exchange. Here and everywhere, the width of a text includes its terminator. */
typedef struct PartyInfo {
    uint8_t deviceType; /* KXDeviceType */
    char displayName[16];
    char host[32]; /* dotted IPv4 address */
    char deviceId[20];
} PartyInfo;
KX_ASSERT_SIZE(PartyInfo, 69);

/* Where a door unit or the management server can be reached. */
typedef struct DeviceAddrInfo {
    char telNum[16];
    char deviceId[20];
    char ipAddress[32];
    char displayName[32];
    uint16_t port;
} DeviceAddrInfo;
KX_ASSERT_SIZE(DeviceAddrInfo, 102);

#endif
