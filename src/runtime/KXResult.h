#pragma once

#include <kxstack/base.h>

#include <cstdint>

namespace kx {

/// The KXResult that calls, monitors, unlocks and events report for the status of an answer.
int ResultCodeToError(uint16_t status);

/// The process-wide value behind KX_GetLastError.
int LastError();

/// Stores `code` there and returns it: `return RecordError(KX_ERR_SOCKET);`
int RecordError(int code);

} // namespace kx
