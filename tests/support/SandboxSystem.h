// What the sandbox needs from the operating system.
#pragma once

#include <string>

namespace kxtest {

/// Moves the calling thread, and those that it starts later, into a new network with loopback only.
/// False where the system has no such thing or forbids it.
bool EnterPrivateNetwork();

void SetEnvironment(const std::string& name, const std::string& value);

} // namespace kxtest
