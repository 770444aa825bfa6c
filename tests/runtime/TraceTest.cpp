#include "runtime/KXTrace.h"

#include "platform/Process.h"
#include "runtime/KXThread.h"
#include "support/Log.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;

struct Door {
    int number;
};

CKXLogRecorder& operator<<(CKXLogRecorder& line, const Door& door)
{
    return line << "door " << door.number;
}

std::string Content(const fs::path& file)
{
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

std::string LastLineWith(const std::string& text)
{
    const std::string log = kxtest::ReadLog();
    const size_t start = log.rfind('\n', log.rfind(text)) + 1;
    return log.substr(start, log.find('\n', start) - start);
}

TEST(Trace, ALineCarriesItsStampLevelAndPlace)
{
    const std::string ids =
        " pid=" + std::to_string(platform::ProcessId()) + " tid=" + std::to_string(platform::ThreadId());
    int level = 0;
    for (const std::string name : {"Error", "Warning", "Debug", "Info"}) {
        const std::string line = std::to_string(__LINE__ + 1);
        KX_LOG_AT(static_cast<LogLevel>(level++)) << "stamped";
        const std::string written = LastLineWith("stamped");
        EXPECT_TRUE(
            std::regex_match(written.substr(0, 20), std::regex(R"(\[[01]\d/[0-3]\d/2\d{3} \d\d:\d\d:\d\d)")))
            << written;
        EXPECT_EQ(written.substr(20), ids + "] " + name + ":..\\src\\TraceTest.cpp : " + line + " stamped");
    }
}

TEST(Trace, WritesEachKindOfValue)
{
    const char* const none = nullptr;
    struct {
        char unterminated[2] = {'a', 'b'};
        char field[8] = "cd";
    } texts;
    KX_LOG(Info) << Door{4} << none << ' ' << uint8_t{200} << ' ' << INT64_MIN << ' ' << UINT64_MAX << ' '
                 << KX_ERR_NO_CALL << ' ' << Category::Call << ' ' << SessionId{0, 7} << ' '
                 << SessionId{5, 123} << ' ' << texts.unterminated << texts.field << &texts.field[1]
                 << std::string("%s");
    EXPECT_THAT(LastLineWith("door 4"),
                EndsWith("door 4 200 -9223372036854775808 18446744073709551615 -16 8 07 5123 abcdd%s"));
}

TEST(Trace, CutsTheTextAt960Characters)
{
    KX_LOG(Warning) << "overlong" << std::string(2000, 'x') << 12345;
    const std::string line = LastLineWith("overlong");
    EXPECT_EQ(line.size() - line.find("..\\src\\"), 960U);
    EXPECT_EQ(line.back(), 'x');
}

TEST(Trace, FilesAreNamedByProgramTimeAndProcess)
{
    std::tm time{};
    time.tm_year = 116;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 8;
    time.tm_min = 5;
    time.tm_sec = 3;
    EXPECT_EQ(LogFileStem("host.exe", time, 4242), "host.exe_20160307_08053_4242");
    EXPECT_THAT(platform::ProgramName(), testing::AnyOf("runtime_tests", "runtime_tests.exe"));
}

TEST(Trace, AFileKeepsItsOffsetAndTakesOneLineBeyondItsLimit)
{
    fs::remove_all("offsets");
    fs::create_directory("offsets");
    const std::string line = std::string(99, 'x') + "\n";
    CKXLogFile file(132);
    file.Open("offsets/a");
    file.Write(line);
    EXPECT_FALSE(file.IsFull());
    EXPECT_EQ(Content("offsets/a.log"), "132" + std::string(28, ' ') + "\n" + line);
    file.Write(line);
    EXPECT_TRUE(file.IsFull());

    file.Open("offsets/a");
    EXPECT_FALSE(file.IsFull());
    EXPECT_EQ(Content("offsets/a.log"), "232" + std::string(28, ' ') + "\n" + line + line);
    EXPECT_EQ(Content("offsets/a_1.log"), "32" + std::string(29, ' ') + "\n");
}

TEST(Trace, LinesAfterTheFilesAreClosedAtExitAreDropped)
{
    fs::remove_all("closed");
    fs::create_directory("closed");
    CKXLogFile first, second;
    first.Open("closed/a");
    second.Open("closed/b");
    first.Write("one\n");
    CKXLogFile::CloseAll({&first, &second});
    first.Write("two\n");
    second.Write("two\n");
    EXPECT_EQ(Content("closed/a.log"), "36" + std::string(29, ' ') + "\n" + "one\n");
    EXPECT_EQ(Content("closed/b.log"), "32" + std::string(29, ' ') + "\n");
}

TEST(Trace, NoLineIsLostOrMixedAcrossThreadsAndFiles)
{
    fs::remove_all("rotating");
    CKXTrace trace("rotating", 2000);
    std::vector<std::thread> threads;
    for (int first = 0; first < 400; first += 100) {
        threads.emplace_back([&trace, first] {
            for (int n = first; n < first + 100; ++n)
                trace.Write(LogLevel::Info, std::to_string(n));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    trace.CloseAtExit();
    trace.Write(LogLevel::Info, "400");

    std::set<int> numbers;
    for (const auto& entry : fs::directory_iterator("rotating")) {
        EXPECT_LT(fs::file_size(entry), 2200U);
        std::istringstream lines(Content(entry).substr(32));
        for (std::string line; std::getline(lines, line);)
            numbers.insert(std::stoi(line.substr(line.find("] Info:") + 7)));
    }
    EXPECT_EQ(numbers.size(), 400U);
}

TEST(Trace, AThreadAnnouncesItselfOnTheConsoleAndInTheLog)
{
    testing::internal::CaptureStdout();
    AnnounceThread("Some::Thread", {"Some.cpp", 12});
    const std::string facts = "##<KX>,thread tid:" + std::to_string(platform::ThreadId()) +
                              ",..\\src\\Some.cpp,12,function:Some::Thread";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), facts + " \n");
    EXPECT_THAT(kxtest::ReadLog(), HasSubstr("Info:..\\src\\Some.cpp : 12 " + facts + ".\n"));
}

[[noreturn]] void ExitWhileAThreadLogs()
{
    fs::create_directory("exiting"); // keeps these lines out of the log that other tests read
    fs::current_path("exiting");
    Event logging;
    WorkerThread role;
    role.Start([&logging] {
        KX_LOG(Info) << "first";
        logging.Set();
        for (;;)
            KX_LOG(Info) << "still here";
    });
    std::exit(logging.Wait(10'000) ? 0 : 1); // NOLINT(concurrency-mt-unsafe): that is the point
}

TEST(TraceDeathTest, TheProcessMayEndWhileAThreadLogs)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileAThreadLogs(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kx
