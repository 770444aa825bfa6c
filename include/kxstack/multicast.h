/* The multicast configuration client: it hears messages sent to a group, hands each to the host and sends
 * the host's reply. What types and payloads mean is the host's business.
 *
 * There is one client in the process. It needs neither KX_InitStack nor an instance, raises no event and
 * never sets the last error. Its functions may be called from any thread and from inside its callback. */
#ifndef KXSTACK_MULTICAST_H
#define KXSTACK_MULTICAST_H

#include "base.h"

KX_BEGIN_DECLS

enum { KX_MULTICAST_ID_SIZE = 6 };

/* Receives each whole message, on the client's thread; nothing else is received meanwhile. All pointers are
 * valid until it returns, and `destinationId` has KX_MULTICAST_ID_SIZE bytes.
 *
 * The first call has no `replyBuffer`, and `*replyType` and `*replyLength` are 0. The host then
 *   - returns anything but 0, or sets nothing: there is no reply;
 *   - sets only `*replyType` and returns 0: the reply has that type and no data;
 *   - sets `*replyLength` above 0 and returns 0: it is called once more for the same message, with a buffer
 *     of that size. It fills the buffer, leaves the number of bytes written in `*replyLength` and returns 0
 *     to have them sent as `*replyType`. A negative number, or more than 65535 KiB, sends nothing. */
typedef int (*MultiCastCallback)(void* context, uint8_t type, const uint8_t* destinationId, uint32_t sequence,
                                 const uint8_t* data, int length, uint8_t* replyType, uint8_t* replyBuffer,
                                 int* replyLength);

/* Addresses are dotted IPv4 texts, and ports are in host byte order. */
typedef struct MultiCastParam {
    char groupAddress[32]; /* the group to join */
    uint16_t localPort;
    char replyAddress[32]; /* where every reply goes, whoever asked; normally a group */
    uint16_t replyPort;
    uint8_t reserved[12];
    MultiCastCallback callback;
    void* context; /* handed back with every message */
} MultiCastParam;
KX_ASSERT_OFFSET(MultiCastParam, localPort, 32);
KX_ASSERT_OFFSET(MultiCastParam, replyAddress, 34);
KX_ASSERT_OFFSET(MultiCastParam, replyPort, 66);
KX_ASSERT_OFFSET(MultiCastParam, callback, 80);
KX_ASSERT_SIZE(MultiCastParam, 96);

/* Copies the record for the next start; a running client is not affected.
 * Returns KX_OK, or KX_ERR_INVALID_PARAM for a null pointer. */
KX_API int KX_MultiCastInitParam(const MultiCastParam* param);

/* Joins the group and starts the client's thread. While the client runs it does nothing and returns KX_OK.
 * Returns KX_OK, KX_ERR_INVALID_PARAM when no callback is set, KX_ERR_NETWORK_STARTUP, KX_ERR_SOCKET when
 * the port cannot be bound or the group joined, or KX_ERR_NO_MEMORY. */
KX_API int KX_MCastClientStart(void);

/* Stops the client and waits up to five seconds for its thread, so do not hold a lock that the callback
 * takes. Called from the callback it returns at once, and the message in hand is still answered.
 * Returns KX_OK, also when the client was not running. */
KX_API int KX_MCastClientStop(void);

KX_END_DECLS

#endif
