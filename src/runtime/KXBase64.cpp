#include "runtime/KXBase64.h"

#include <array>
#include <cstdint>

namespace kx {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned kDigitBits = 6;
constexpr unsigned kDigitMask = (1U << kDigitBits) - 1;
constexpr uint8_t kNoDigit = 0xFF;

constexpr std::array<uint8_t, 256> kDigitValues = [] {
    std::array<uint8_t, 256> values{};
    for (uint8_t& value : values)
        value = kNoDigit;
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    return values;
}();

uint8_t ValueOf(char digit)
{
    return kDigitValues[static_cast<uint8_t>(digit)];
}

} // namespace

std::string Base64Encode(const void* data, size_t size)
{
    const size_t length = (size + 2) / 3 * 4;
    std::string text;
    text.reserve(length);
    uint32_t bits = 0;
    unsigned held = 0;
    for (size_t i = 0; i < size; ++i) {
        bits = bits << 8 | static_cast<const uint8_t*>(data)[i];
        for (held += 8; held >= kDigitBits; held -= kDigitBits)
            text += kAlphabet[bits >> (held - kDigitBits) & kDigitMask];
    }
    if (held != 0)
        text += kAlphabet[bits << (kDigitBits - held) & kDigitMask];
    text.resize(length, '=');
    return text;
}

size_t Base64DecodedSize(std::string_view text)
{
    size_t digits = 0;
    while (digits < text.size() && ValueOf(text[digits]) != kNoDigit)
        ++digits;
    return digits * kDigitBits / 8;
}

std::optional<size_t> Base64Decode(std::string_view text, void* output, size_t capacity)
{
    const size_t size = Base64DecodedSize(text);
    if (size > capacity)
        return std::nullopt;
    uint32_t bits = 0;
    unsigned held = 0;
    size_t next = 0;
    for (size_t i = 0; i < size; ++i) {
        for (; held < 8; held += kDigitBits)
            bits = bits << kDigitBits | ValueOf(text[next++]);
        held -= 8;
        static_cast<uint8_t*>(output)[i] = static_cast<uint8_t>(bits >> held);
    }
    return size;
}

} // namespace kx
