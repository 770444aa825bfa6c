#pragma once

#include <cstdint>
#include <string>

namespace kx::platform {

uint32_t ProcessId();

/// The number by which the system's tools know the calling thread. Cheap.
uint32_t ThreadId();

/// The file name of the host's executable, extension included.
std::string ProgramName();

} // namespace kx::platform
