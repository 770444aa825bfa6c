/* A door unit on loopback that plays its part in the example's story. */
#pragma once

#include <kxstack/base.h>

#include <stdbool.h>

KX_BEGIN_DECLS

/* Runs `host` against the door unit. True when both came to the end of the story. */
bool RunWithScriptedDoorUnit(bool (*host)(const char* address, uint16_t port, const char* password));

KX_END_DECLS
