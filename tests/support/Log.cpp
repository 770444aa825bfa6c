#include "support/Log.h"

#include "support/Sandbox.h"

#include <fstream>
#include <set>
#include <sstream>

namespace kxtest {

std::string ReadLog()
{
    namespace fs = std::filesystem;
    std::set<fs::path> files;
    std::error_code noDirectoryYet;
    for (const auto& entry : fs::directory_iterator(ScratchDirectory() / "logs", noDirectoryYet)) {
        if (entry.path().extension() == ".log")
            files.insert(entry.path());
    }

    std::string text;
    for (const auto& file : files) {
        std::ostringstream content;
        content << std::ifstream(file, std::ios::binary).rdbuf();
        text += content.str();
    }
    return text;
}

} // namespace kxtest
