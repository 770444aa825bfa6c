/* kxstack: the protocol stack of a video door intercom's indoor unit. This is the one header that a host
 * includes, from C99 or C++. Begin reading at instance.h. */
#ifndef KXSTACK_KXSTACK_H
#define KXSTACK_KXSTACK_H

#include "event.h"
#include "instance.h"
#include "multicast.h"
#include "query.h"

#ifdef __cplusplus
#include "mutex.h"
#endif

#endif
