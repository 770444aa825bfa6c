#include "platform/Process.h"

#include <filesystem>

#include <unistd.h>

namespace kx::platform {

uint32_t ProcessId()
{
    return static_cast<uint32_t>(getpid());
}

uint32_t ThreadId()
{
    thread_local const auto id = static_cast<uint32_t>(gettid());
    return id;
}

std::string ProgramName()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "unknown" : program.filename().string();
}

} // namespace kx::platform
