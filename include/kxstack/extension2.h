/* Extension query 2: which virt code belongs to a device id? It follows the rules at the top of smarthome.h,
 * but the data of KX_EVENT_EXTENSION2 are pointers, valid until the callback returns.
 *
 * KX_CODE_REQUEST: *data.extension2Reply holds the device id that the peer asks about; add the virt code.
 * KX_CODE_ANSWER: *data.extension2Answer. */
#ifndef KXSTACK_EXTENSION2_H
#define KXSTACK_EXTENSION2_H

#include "base.h"

KX_BEGIN_DECLS

typedef struct ExtQuery2ReqInfo {
    char deviceId[20];
} ExtQuery2ReqInfo;
KX_ASSERT_SIZE(ExtQuery2ReqInfo, 20);

typedef struct ExtQuery2RspInfo {
    char deviceId[20];
    char virtCode[20];
} ExtQuery2RspInfo;
KX_ASSERT_SIZE(ExtQuery2RspInfo, 40);

typedef struct KXExtQuery2Result {
    int32_t result;
    ExtQuery2RspInfo info; /* empty unless the result is KX_RESULT_OK */
} KXExtQuery2Result;
KX_ASSERT_SIZE(KXExtQuery2Result, 44);

/* Asks the management server. A null record is an empty device id. KX_CODE_ANSWER follows. */
KX_API int KX_ExtensionQuery2(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                              const ExtQuery2ReqInfo* request);

KX_END_DECLS

#endif
