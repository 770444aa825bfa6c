// Texts in fixed-width fields, which neither hosts nor peers can be trusted to terminate.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace kx {

/// The text of a field: up to its terminator, and at most the width less one.
inline std::string_view TextOf(const char* field, size_t width)
{
    return {field, static_cast<size_t>(std::find(field, field + width - 1, '\0') - field)};
}

template <size_t N> std::string_view TextOf(const char (&field)[N])
{
    return TextOf(field, N);
}

/// Stores as much of `text` as fits and fills the rest of the field with zeros.
inline void SetText(char* field, size_t width, std::string_view text)
{
    const size_t length = text.copy(field, width - 1);
    std::fill(field + length, field + width, '\0');
}

template <size_t N> void SetText(char (&field)[N], std::string_view text)
{
    SetText(field, N, text);
}

template <size_t N, size_t M> void CopyText(char (&to)[N], const char (&from)[M])
{
    SetText(to, TextOf(from));
}

} // namespace kx
