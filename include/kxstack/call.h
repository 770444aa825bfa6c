/* Calls: placing, taking and ending them. */
#ifndef KXSTACK_CALL_H
#define KXSTACK_CALL_H

#include "base.h"

KX_BEGIN_DECLS

KX_END_DECLS

#endif
