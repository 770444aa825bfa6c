#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

void Md5Transform(std::array<uint32_t, 4>& state, const std::array<uint32_t, 16>& block);

/// The protocol's password digest: MD5 over both texts, each cut or zero-padded to 16 bytes, as 32
/// upper-case hexadecimal digits.
std::string Md5HexDigest(std::string_view first, std::string_view second);

} // namespace kx
