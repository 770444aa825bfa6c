// MD5 as in RFC 1321, for the one input length that the protocol uses.
#include "runtime/KXMd5.h"

namespace kx {
namespace {

constexpr size_t kFieldSize = 16;
constexpr std::array<uint32_t, 4> kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

struct Round {
    uint32_t (*mix)(uint32_t b, uint32_t c, uint32_t d);
    size_t firstWord;
    size_t wordStride;
    unsigned shifts[4];
};

constexpr Round kRounds[] = {
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
};

uint32_t RotateLeft(uint32_t value, unsigned bits)
{
    return value << bits | value >> (32 - bits);
}

/// Puts bytes into a zeroed block, whose words are little-endian.
void Place(std::array<uint32_t, 16>& block, size_t offset, std::string_view bytes)
{
    for (const char byte : bytes) {
        block[offset / 4] |= uint32_t{static_cast<uint8_t>(byte)} << offset % 4 * 8;
        ++offset;
    }
}

} // namespace

void Md5Transform(std::array<uint32_t, 4>& state, const std::array<uint32_t, 16>& block)
{
    auto [a, b, c, d] = state;
    for (size_t step = 0; step < std::size(kSines); ++step) {
        const Round& round = kRounds[step / block.size()];
        const uint32_t word = block[(round.firstWord + step * round.wordStride) % block.size()];
        const uint32_t sum = a + round.mix(b, c, d) + kSines[step] + word;
        a = d;
        d = c;
        c = b;
        b += RotateLeft(sum, round.shifts[step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

std::string Md5HexDigest(std::string_view first, std::string_view second)
{
    constexpr size_t kBitLengthWord = 14;
    std::array<uint32_t, 16> block{};
    Place(block, 0, first.substr(0, kFieldSize));
    Place(block, kFieldSize, second.substr(0, kFieldSize));
    Place(block, 2 * kFieldSize, "\x80"); // the padding's one bit
    block[kBitLengthWord] = 2 * kFieldSize * 8;

    std::array<uint32_t, 4> state = kInitialState;
    Md5Transform(state, block);

    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string digest;
    for (const uint32_t word : state) {
        for (unsigned shift = 0; shift < 32; shift += 8) {
            digest += kHexDigits[word >> (shift + 4) & 0xF];
            digest += kHexDigits[word >> shift & 0xF];
        }
    }
    return digest;
}

} // namespace kx
