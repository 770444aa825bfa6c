#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kx::platform {

/// A file that is written without buffering, and that others may read meanwhile.
class File {
public:
    enum class Creation { Done, NameTaken, Failed };

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { Close(); }

    /// Closes the file in hand and makes a new one. Never opens one that exists.
    Creation Create(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return m_handle != kClosed; }

    /// False unless all of it was written.
    bool WriteAt(uint64_t offset, std::string_view bytes) const;

private:
    static constexpr intptr_t kClosed = -1;

    intptr_t m_handle = kClosed;
};

} // namespace kx::platform
