#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

std::string Base64Encode(const void* data, size_t size);

/// How many bytes Base64Decode will make of `text`.
size_t Base64DecodedSize(std::string_view text);

/// Decodes up to the first character outside the alphabet and returns the number of bytes. When they
/// would not fit it returns nothing and writes nothing. No terminator is written.
std::optional<size_t> Base64Decode(std::string_view text, void* output, size_t capacity);

} // namespace kx
