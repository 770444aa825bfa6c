/* Door units: opening the door, events and live view. */
#ifndef KXSTACK_DOOR_H
#define KXSTACK_DOOR_H

#include "base.h"

KX_BEGIN_DECLS

KX_END_DECLS

#endif
