#pragma once

#include <cstdio>
#include <cstdlib>

namespace kxfuzz {

/// Makes a finding of a broken promise that no sanitizer would see.
inline void Require(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

/// Lets the address sanitizer judge whether the bytes are there.
inline void Touch(const void* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        (void)static_cast<const volatile char*>(bytes)[i];
}

} // namespace kxfuzz
