#include "runtime/KXBase64.h"
#include "runtime/KXMd5.h"
#include "runtime/KXResult.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using namespace std::string_view_literals;

std::string Decoded(std::string_view text)
{
    std::string bytes(Base64DecodedSize(text), '?');
    EXPECT_EQ(Base64Decode(text, bytes.data(), bytes.size()), bytes.size());
    return bytes;
}

TEST(Base64, MatchesKnownTextsBothWays)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF\0\0"sv, "+/+/AAA="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes.data(), bytes.size()), text);
        EXPECT_EQ(Decoded(text), bytes);
    }
}

TEST(Base64, DecodingEndsAtTheFirstForeignCharacter)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Zm9v\nYmFy", "foo"},   {"Zg==Zg==", "f"}, {" Zm9v", ""},
        {"Zm9v\xC3Zm9v", "foo"}, {"Zm8", "fo"},     {"Zm9vY", "foo"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(Decoded(text), bytes) << text;
}

TEST(Base64, DecodingStaysWithinTheCapacity)
{
    std::string output = "????";
    EXPECT_EQ(Base64Decode("Zm9v", output.data(), 2), std::nullopt);
    EXPECT_EQ(output, "????");
    EXPECT_EQ(Base64Decode("Zm9v", output.data(), 4), 3U);
    EXPECT_EQ(output, "foo?");
}

TEST(Md5, DigestsBothTextsCutOrPaddedTo16Bytes)
{
    EXPECT_EQ(Md5HexDigest("", ""), "70BC8F4B72A86921468BF8E8441DCE51");
    EXPECT_EQ(Md5HexDigest("abc", "nonce"), "2DF660654F2E2C70DB537FDD4CCA7A42");
    EXPECT_EQ(Md5HexDigest("0123456789abcdefCUT", "fedcba9876543210CUT"), "957B49743A06A938C9246950FAADBAA9");
    EXPECT_EQ(Md5HexDigest("\xFF\x80", "a\0b"sv), "1D5D27D28725987A47CEC6AE2FC3EDDF");
}

TEST(StatusMap, GivesTheNumbersThatHostsKnow)
{
    const std::pair<uint16_t, int> cases[] = {{200, 0},      {801, -7},    {802, -9},  {803, -10},
                                              {804, -8},     {805, -6},    {806, -11}, {807, -12},
                                              {808, -10001}, {603, -10001}};
    for (const auto& [status, result] : cases)
        EXPECT_EQ(ResultCodeToError(status), result) << status;
}

} // namespace
} // namespace kx
