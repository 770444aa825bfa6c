// Runs message classes between literal bytes and records.
#pragma once

#include "msg/KXMsgForms.h"
#include "support/Wire.h"

#include <gtest/gtest.h>

#include <optional>

namespace kxtest {

/// The datagrams of the block form; none when encoding fails.
std::vector<std::string> Encoded(const kx::CKXMsg& msg);
/// The flat form; nothing when encoding fails.
std::optional<std::string> EncodedFlat(const kx::CKXMsg& msg, size_t room = kx::kBlockSize);

int DecodeInto(kx::CKXMsg& msg, const Message& wire);
/// Chains the datagrams by their block index, as they arrive, and decodes the chain.
int DecodeDatagrams(kx::CKXMsg& msg, const std::vector<std::string>& datagrams);
int DecodeFlatInto(kx::CKXMsg& msg, const Message& wire);

/// The header fields of `wire`, for making the message that should encode to it.
kx::MsgHeader HeaderOf(const Message& wire);

/// `msg` encodes to `wire`, and so does what is decoded from `wire`.
template <class Msg> void ExpectBlockForm(Msg msg, const Message& wire)
{
    msg.SetHeader(HeaderOf(wire));
    EXPECT_EQ(Encoded(msg), wire.Datagrams());
    Msg decoded;
    EXPECT_EQ(DecodeInto(decoded, wire), 0) << wire;
    EXPECT_EQ(Encoded(decoded), wire.Datagrams());
}

/// The same for the flat form; the body of `wire` is given without its indentation.
template <class Msg> void ExpectFlatForm(Msg msg, Message wire)
{
    wire.body = Indented(wire.body);
    msg.SetHeader(HeaderOf(wire));
    EXPECT_EQ(EncodedFlat(msg), wire.Datagram());
    Msg decoded;
    EXPECT_EQ(DecodeFlatInto(decoded, wire), 0) << wire;
    EXPECT_EQ(EncodedFlat(decoded), wire.Datagram());
}

/// What a decoder insists on.
struct Strictness {
    bool rootName = false;
    bool header = false;
    bool content = false;
};

/// Decodes 200 messages that each lack one thing. `children` are those without which no content will do.
template <class Msg> void ExpectStrictness(Strictness insists, const std::string& children = {})
{
    const auto fails = [](const std::string& body) {
        Msg msg;
        const int result = DecodeInto(msg, {0, 0, 0, 200, body});
        EXPECT_FALSE(msg.IsBroken()) << body;
        return result != 0;
    };
    const std::string content = Tag("content", children);
    EXPECT_FALSE(fails(Tag("kx_msg", content + "<header/>")));
    EXPECT_EQ(fails(Tag("other", "<header/>" + content)), insists.rootName);
    EXPECT_EQ(fails(Tag("kx_msg", content)), insists.header);
    EXPECT_EQ(fails(Tag("kx_msg", "<header/>")), insists.content);
}

} // namespace kxtest
