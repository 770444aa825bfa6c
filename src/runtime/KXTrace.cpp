#include "runtime/KXTrace.h"

#include "platform/Clock.h"
#include "platform/Process.h"
#include "runtime/KXNeverDestroyed.h"

#include <atomic>
#include <cstdio>
#include <new>

namespace kx {
namespace {

constexpr const char* kLevelNames[] = {"Error", "Warning", "Debug", "Info"};
constexpr size_t kMaxLine = 1024;

/// Gives the file back when the library is unloaded. The logger itself stays, for threads that still run.
struct ExitCloser {
    std::atomic<CKXTrace*> logger{nullptr};

    ~ExitCloser()
    {
        if (CKXTrace* const made = logger)
            made->CloseAtExit();
    }
} g_exitCloser;

} // namespace

CKXTrace& CKXTrace::Instance() noexcept
{
    static CKXTrace* const logger = g_exitCloser.logger = &NeverDestroyed<CKXTrace>();
    return *logger;
}

CKXTrace::CKXTrace(const char* directory, uint32_t fileSizeLimit) noexcept
    : m_directory(directory), m_file(fileSizeLimit), m_processId(platform::ProcessId())
{
    OpenNextFile();
}

void CKXTrace::Write(LogLevel level, std::string_view text) noexcept
{
    std::array<char, kMaxLine> line;
    const Guard guard(m_lock);
    const int length =
        std::snprintf(line.data(), line.size(), "%s tid=%u] %s:%.*s\n", Stamp(), platform::ThreadId(),
                      kLevelNames[static_cast<size_t>(level)], static_cast<int>(text.size()), text.data());
    if (length < 0 || static_cast<size_t>(length) >= line.size())
        return;
    m_file.Write({line.data(), static_cast<size_t>(length)});
    if (m_file.IsFull())
        OpenNextFile();
}

void CKXTrace::CloseAtExit() noexcept
{
    // The holder may be a thread that the system has ended already, and nothing is buffered: do not wait.
    if (m_lock.TryLock() != 0)
        return;
    CKXLogFile::CloseAll({&m_file}); // the logger holds one file at a time
    m_lock.UnLock();
}

void CKXTrace::OpenNextFile() noexcept
{
    try {
        if (m_programName.empty())
            m_programName = platform::ProgramName();
        const std::filesystem::path directory = m_directory;
        std::error_code ignored;
        std::filesystem::create_directory(directory, ignored);
        m_file.Open(directory /
                    LogFileStem(m_programName, platform::LocalTime(std::time(nullptr)), m_processId));
    } catch (const std::exception&) {
        m_file.Close();
    }
}

const char* CKXTrace::Stamp()
{
    const std::time_t now = std::time(nullptr);
    if (now != m_stampedAt) {
        m_stampedAt = now;
        const std::tm local = platform::LocalTime(now);
        std::snprintf(m_stamp.data(), m_stamp.size(), "[%02d/%02d/%04d %02d:%02d:%02d pid=%u",
                      local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min,
                      local.tm_sec, m_processId);
    }
    return m_stamp.data();
}

CKXTrace::CKXLogRecorder::CKXLogRecorder(LogLevel level, SourcePlace place) noexcept : m_level(level)
{
    *this << kSourceDirectory << place.fileName << " : " << place.line << ' ';
}

CKXTrace::CKXLogRecorder::~CKXLogRecorder()
{
    Instance().Write(m_level, {m_text.data(), m_used});
}

CKXLogRecorder& CKXTrace::CKXLogRecorder::operator<<(std::string_view text) noexcept
{
    m_used += text.copy(m_text.data() + m_used, m_text.size() - m_used);
    return *this;
}

} // namespace kx
