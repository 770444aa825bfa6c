/* Alarm inputs, arming and the arming password. */
#ifndef KXSTACK_ARMING_H
#define KXSTACK_ARMING_H

#include "base.h"

KX_BEGIN_DECLS

KX_END_DECLS

#endif
