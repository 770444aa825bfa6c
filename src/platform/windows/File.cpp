#include "platform/File.h"

#include <utility>

#include <windows.h>

namespace kx::platform {
namespace {

HANDLE ToNative(intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

File::Creation File::Create(const std::filesystem::path& path)
{
    Close();
    constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    m_handle = reinterpret_cast<intptr_t>(CreateFileW(path.c_str(), GENERIC_WRITE, kShared, nullptr,
                                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (IsOpen())
        return Creation::Done;
    return GetLastError() == ERROR_FILE_EXISTS ? Creation::NameTaken : Creation::Failed;
}

void File::Close()
{
    if (IsOpen())
        CloseHandle(ToNative(std::exchange(m_handle, kClosed)));
}

bool File::WriteAt(uint64_t offset, std::string_view bytes) const
{
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    return WriteFile(ToNative(m_handle), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     &position) &&
           written == bytes.size();
}

} // namespace kx::platform
