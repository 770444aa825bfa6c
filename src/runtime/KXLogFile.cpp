/*
 * Names a log file, opens it under a free name and appends lines to it. The first 32 bytes hold
 * the offset at which the next line goes; Open starts it at 32, and Write advances it and rewrites
 * the header after each line that was written.
 */
#include "runtime/KXLogFile.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace kx {
namespace {

constexpr uint32_t kOffsetHeaderSize = 32;
constexpr int kMaxNameSuffix = 1000;

} // namespace

std::string LogFileStem(std::string_view program, const std::tm& time, uint32_t processId)
{
    // The second has no leading zero; whatever collects these files knows them by this pattern.
    std::array<char, 96> date{};
    // For program app, process 812 and 5 March 2024, 14:07:09, the stem is app_20240305_14079_812.
    std::snprintf(date.data(), date.size(), "_%04d%02d%02d_%02d%02d%d_%u", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec, processId);
    return std::string(program) + date.data();
}

void CKXLogFile::Open(const std::filesystem::path& stem)
{
    Close();
    for (int suffix = 0; suffix <= kMaxNameSuffix; ++suffix) {
        std::filesystem::path path = stem;
        path += suffix == 0 ? ".log" : "_" + std::to_string(suffix) + ".log";
        // Only a taken name leads to another try; any other failure leaves the file closed, and
        // Write then does nothing.
        if (m_file.Create(path) != platform::File::Creation::NameTaken)
            break;
    }
    m_offset = kOffsetHeaderSize;
    if (m_file.IsOpen())
        WriteHeader();
}

void CKXLogFile::Close()
{
    m_file.Close();
    m_full = false;
}

void CKXLogFile::CloseAll(std::initializer_list<CKXLogFile*> open)
{
    for (CKXLogFile* file : open)
        file->Close();
}

void CKXLogFile::Write(std::string_view line)
{
    if (!m_file.IsOpen() || !m_file.WriteAt(m_offset, line))
        return;
    m_full = m_offset >= m_sizeLimit;
    m_offset += static_cast<uint32_t>(line.size());
    WriteHeader();
}

void CKXLogFile::WriteHeader() const
{
    std::array<char, kOffsetHeaderSize> header;
    header.fill(' ');
    header.back() = '\n';
    // Stops short of the newline and adds no terminator: offset 32 gives "32", 29 spaces and the
    // newline.
    std::to_chars(header.data(), &header.back(), m_offset);
    m_file.WriteAt(0, {header.data(), header.size()});
}

} // namespace kx
