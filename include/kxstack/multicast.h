/* The multicast configuration client. */
#ifndef KXSTACK_MULTICAST_H
#define KXSTACK_MULTICAST_H

#include "base.h"

KX_BEGIN_DECLS

KX_END_DECLS

#endif
