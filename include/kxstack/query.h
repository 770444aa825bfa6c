/* The three queries that wait for their answer on the calling thread. */
#ifndef KXSTACK_QUERY_H
#define KXSTACK_QUERY_H

#include "base.h"

KX_BEGIN_DECLS

KX_END_DECLS

#endif
