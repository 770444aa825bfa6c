#pragma once

#include <string>

namespace kxtest {

/// All that the library has logged in this test program so far, earlier tests included.
std::string ReadLog();

} // namespace kxtest
