// No sanitizer sees what the installed TinyXML reads, but an inaccessible page does.
#include "wire/Sample.h"

#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace kxtest {
namespace {

TEST(XmlParse, NeverReadsBeyondTheTerminator)
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* const pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    char* const guard = static_cast<char*>(pages) + page;
    ASSERT_EQ(mprotect(guard, page, PROT_NONE), 0);

    for (const std::string start : {"<?xml version=\"1.0\" ?>", "\xEF\xBB\xBF"})
        for (const char* place : {"<r>", "<r a='", "<r", "<r><![CDATA[", "<?xml version='", "<r/>"})
            // The last ones are balanced, so that they get as far as the parser.
            for (const char* end : {"\xF0", "\xE0\xA0", "\xEF", "\xC3", "&#x", "\xF0'/>",
                                    "a\xF0\xF0\xF0\xF0\xF0</r>", "\xF0</r>\xF0"}) {
                const std::string body = start + place + end;
                char* const text = guard - body.size() - 1;
                std::memcpy(text, body.c_str(), body.size() + 1);
                Sample record;
                EXPECT_NE(Read(text, record), kx::XmlResult::Ok) << body;
            }
    munmap(pages, 2 * page);
}

} // namespace
} // namespace kxtest
