#include "support/Sandbox.h"

#include "support/SandboxSystem.h"

#include <cstdlib>
#include <iostream>
#include <random>

namespace kxtest {
namespace {

namespace fs = std::filesystem;

// The state is kept in the environment, where the child of a death test finds it.
constexpr const char* kScratchVariable = "KXSTACK_TEST_SCRATCH";
// Also set by scripts/wine.sh, because a Windows program cannot make a network namespace.
constexpr const char* kPrivateNetworkVariable = "KXSTACK_TEST_PRIVATE_NETWORK";

fs::path MakeTemporaryDirectory(const std::string& stem)
{
    std::random_device random;
    fs::path directory;
    do {
        directory = fs::temp_directory_path() / (stem + "-" + std::to_string(random()));
    } while (!fs::create_directory(directory));
    return fs::absolute(directory);
}

/// Windows keeps a log file that is still open, and fs::remove_all would try it again for ever.
void RemoveWhatCanGo(const fs::path& path)
{
    std::error_code ignored;
    if (fs::is_directory(fs::symlink_status(path, ignored))) {
        for (const auto& entry : fs::directory_iterator(path, ignored))
            RemoveWhatCanGo(entry.path());
    }
    fs::remove(path, ignored);
}

} // namespace

Sandbox::Sandbox(const fs::path& program)
{
    if (!std::getenv(kScratchVariable)) {
        if (EnterPrivateNetwork())
            SetEnvironment(kPrivateNetworkVariable, "1");
        SetEnvironment(kScratchVariable, MakeTemporaryDirectory(program.stem().string()).string());
    }
    fs::current_path(ScratchDirectory());
}

void Sandbox::Finish(bool passed) const
{
    if (!passed) {
        std::cerr << "The files of this run are in " << ScratchDirectory().string() << "\n";
        return;
    }
    RemoveWhatCanGo(ScratchDirectory());
}

fs::path ScratchDirectory()
{
    const char* directory = std::getenv(kScratchVariable);
    return directory ? fs::path(directory) : fs::current_path();
}

bool HasPrivateNetwork()
{
    return std::getenv(kPrivateNetworkVariable) != nullptr;
}

} // namespace kxtest
