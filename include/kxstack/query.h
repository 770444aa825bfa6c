/* The three queries that wait for their answer on the calling thread. */
#ifndef KXSTACK_QUERY_H
#define KXSTACK_QUERY_H

#include "base.h"

KX_BEGIN_DECLS

enum { KX_MAX_DOOR_UNITS = 8 };

/* What a door unit knows about an indoor unit. */
typedef struct DevInfo {
    char telNum[16];
    char deviceId[20];
    int32_t count; /* of the door units, as the peer announces it but 0 to 8; entries may be empty */
    DeviceAddrInfo doorUnits[KX_MAX_DOOR_UNITS];
    DeviceAddrInfo server; /* the management server; it has no displayName */
} DevInfo;
KX_ASSERT_SIZE(DevInfo, 960);

KX_END_DECLS

#endif
