/* Weather and information from the management server. */
#ifndef KXSTACK_WEATHER_H
#define KXSTACK_WEATHER_H

#include "base.h"

KX_BEGIN_DECLS

KX_END_DECLS

#endif
