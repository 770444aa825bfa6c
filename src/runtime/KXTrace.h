// The trace log. A statement reads: KX_LOG(Error) << "text" << value;
#pragma once

#include "runtime/KXLock.h"
#include "runtime/KXLogFile.h"
#include "runtime/KXWireHeader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <type_traits>

#define KX_LOG_AT(level) ::kx::CKXLogRecorder((level), KX_SOURCE_PLACE).Line()
#define KX_LOG(level) KX_LOG_AT(::kx::LogLevel::level)

/// Where the statement stands. The directories are cut off while compiling.
#define KX_SOURCE_PLACE                                                                                      \
    (::kx::SourcePlace{&__FILE__[std::integral_constant<size_t, ::kx::FileNameOffset(__FILE__)>::value],     \
                       __LINE__})

namespace kx {

/// Only a label: every line is written, whatever its level.
enum class LogLevel { Error, Warning, Debug, Info };

/// The log shows every source file in this directory.
constexpr const char* kSourceDirectory = "..\\src\\";

struct SourcePlace {
    const char* fileName;
    int line;
};

constexpr size_t FileNameOffset(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

/// Stamps lines and writes them to dated files in "logs" under the current directory.
class CKXTrace {
public:
    class CKXLogRecorder;

    /// The longest text of a line; the rest is cut.
    static constexpr size_t kMaxText = 960;

    /// The process's logger. It is never destroyed, so threads may log while the process ends.
    static CKXTrace& Instance() noexcept;

    explicit CKXTrace(const char* directory = "logs", uint32_t fileSizeLimit = kLogFileSizeLimit) noexcept;

    void Write(LogLevel level, std::string_view text) noexcept;
    /// Closes the file unless it is being written; later lines are dropped.
    void CloseAtExit() noexcept;

private:
    void OpenNextFile() noexcept;
    const char* Stamp();

    Mutex m_lock;
    const char* m_directory;
    CKXLogFile m_file;
    uint32_t m_processId;
    std::string m_programName;
    std::time_t m_stampedAt = -1;
    std::array<char, 96> m_stamp{}; ///< what all lines of that second begin with
};

/// Builds one line on the stack and writes it when the statement ends. A type makes itself loggable with
/// `CKXLogRecorder& operator<<(CKXLogRecorder&, const T&)`.
class CKXTrace::CKXLogRecorder {
public:
    CKXLogRecorder(LogLevel level, SourcePlace place) noexcept;
    ~CKXLogRecorder();
    CKXLogRecorder(const CKXLogRecorder&) = delete;
    CKXLogRecorder& operator=(const CKXLogRecorder&) = delete;

    /// Makes the temporary an lvalue, which a free operator can take.
    CKXLogRecorder& Line() { return *this; }

    CKXLogRecorder& operator<<(std::string_view text) noexcept;
    CKXLogRecorder& operator<<(char character) { return *this << std::string_view(&character, 1); }
    /// The two words in decimal with nothing between them.
    CKXLogRecorder& operator<<(SessionId id) { return *this << id.high << id.low; }

    /// A literal, or a field that need not be terminated.
    template <size_t N> CKXLogRecorder& operator<<(const char (&text)[N])
    {
        return *this << std::string_view(text, static_cast<size_t>(std::find(text, text + N, '\0') - text));
    }

    /// Null appends nothing. A template, so that arrays do not decay into it.
    template <class Char, std::enable_if_t<std::is_same_v<const Char, const char>, int> = 0>
    CKXLogRecorder& operator<<(Char* const& text)
    {
        return text != nullptr ? *this << std::string_view(text) : *this;
    }

    /// In decimal, bytes included.
    template <class Number, std::enable_if_t<std::is_integral_v<Number> || std::is_enum_v<Number>, int> = 0>
    CKXLogRecorder& operator<<(Number number)
    {
        if constexpr (std::is_enum_v<Number>)
            return *this << static_cast<std::underlying_type_t<Number>>(number);
        else if constexpr (std::is_signed_v<Number>)
            return AppendDecimal(int64_t{number});
        else
            return AppendDecimal(uint64_t{number});
    }

private:
    template <class Wide> CKXLogRecorder& AppendDecimal(Wide number)
    {
        std::array<char, 20> digits;
        const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return *this << std::string_view(digits.data(), static_cast<size_t>(end - digits.data()));
    }

    LogLevel m_level;
    size_t m_used = 0;
    std::array<char, kMaxText> m_text;
};

using CKXLogRecorder = CKXTrace::CKXLogRecorder;

} // namespace kx
