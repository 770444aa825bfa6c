#include "platform/File.h"

#include "platform/posix/Interrupted.h"

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace kx::platform {

File::Creation File::Create(const std::filesystem::path& path)
{
    constexpr mode_t kWritableByOwner = 0644;
    Close();
    m_handle = RetryInterrupted(
        [&] { return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kWritableByOwner); });
    if (IsOpen())
        return Creation::Done;
    return errno == EEXIST ? Creation::NameTaken : Creation::Failed;
}

void File::Close()
{
    if (IsOpen())
        close(static_cast<int>(std::exchange(m_handle, kClosed)));
}

bool File::WriteAt(uint64_t offset, std::string_view bytes) const
{
    const ssize_t written = RetryInterrupted([&] {
        return pwrite(static_cast<int>(m_handle), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    });
    return written == static_cast<ssize_t>(bytes.size());
}

} // namespace kx::platform
