#pragma once

#include "platform/File.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kx {

constexpr uint32_t kLogFileSizeLimit = 10 * 1024 * 1024;

/// The name of a log file begun at `time`, without the extension.
std::string LogFileStem(std::string_view program, const std::tm& time, uint32_t processId);

/// One log file. Its first line holds the offset at which the next text goes.
class CKXLogFile {
public:
    explicit CKXLogFile(uint32_t sizeLimit = kLogFileSizeLimit) : m_sizeLimit(sizeLimit) {}

    /// Closes the file in hand and begins `stem`.log or, when that is taken, `stem`_1.log and so on.
    /// If it cannot, lines are dropped.
    void Open(const std::filesystem::path& stem);
    void Close();
    /// Closes the files that are open, as the process ends; lines written to them later are dropped. Each
    /// line is in its file once written, so there is nothing left to flush.
    static void CloseAll(std::initializer_list<CKXLogFile*> open);

    /// The line is in the file when this returns.
    void Write(std::string_view line);
    /// True once a line has been written at or beyond the size limit.
    bool IsFull() const { return m_full; }

private:
    void WriteHeader() const;

    platform::File m_file;
    uint32_t m_sizeLimit;
    uint32_t m_offset = 0;
    bool m_full = false;
};

} // namespace kx
