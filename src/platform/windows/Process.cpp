#include "platform/Process.h"

#include <filesystem>

#include <windows.h>

namespace kx::platform {
namespace {

/// Keeps the DLL loaded until the process ends. Its threads cannot be joined while it is being unloaded, so
/// a FreeLibrary without a cleanup would otherwise pull the code from under them.
const struct ModulePin {
    ModulePin()
    {
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(this), &module);
    }
} g_modulePin;

} // namespace

uint32_t ProcessId()
{
    return GetCurrentProcessId();
}

uint32_t ThreadId()
{
    return GetCurrentThreadId();
}

std::string ProgramName()
{
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.empty() ? "unknown" : std::filesystem::path(path).filename().string();
}

} // namespace kx::platform
