/* Smart home: devices, scenes, configuration files, meters and cameras. */
#ifndef KXSTACK_SMARTHOME_H
#define KXSTACK_SMARTHOME_H

#include "base.h"

KX_BEGIN_DECLS

KX_END_DECLS

#endif
