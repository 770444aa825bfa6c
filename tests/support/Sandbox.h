// Keeps test programs apart, so that they can run at the same time.
#pragma once

#include <filesystem>

namespace kxtest {

/// Moves the process into a new scratch directory and, where the system allows, into a network of its own.
/// The child of a death test joins its parent's. Must be made before any thread is started.
class Sandbox {
public:
    explicit Sandbox(const std::filesystem::path& program);

    /// Removes the scratch directory, or after a failure says where it is.
    void Finish(bool passed) const;
};

/// The working directory of the test program; the library writes its logs below it.
std::filesystem::path ScratchDirectory();

/// Whether loopback is the only interface, and carries multicast. Without that a test must not send to a
/// group.
bool HasPrivateNetwork();

} // namespace kxtest
