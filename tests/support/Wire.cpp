#include "support/Wire.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kxtest {
namespace {

constexpr size_t kHeaderBytes = 32;
constexpr size_t kBodyBytesPerBlock = 1368;
constexpr uint32_t kLead = 0xEE000028;
constexpr const char* kDeclaration = "<?xml version=\"1.0\" ?>";

std::string BigEndian(uint64_t value, int bytes)
{
    std::string text;
    while (bytes-- > 0)
        text += static_cast<char>(value >> 8 * bytes);
    return text;
}

template <class Number> Number NumberAt(const std::string& datagram, size_t offset)
{
    uint64_t value = 0;
    for (const char byte : datagram.substr(offset, sizeof(Number)))
        value = value << 8 | static_cast<uint8_t>(byte);
    return static_cast<Number>(value);
}

} // namespace

Message Message::Answer(uint16_t answerStatus, std::string answerBody) const
{
    const uint32_t swapped = (type & 0x00FF0000) << 8 | (type & 0xFF000000) >> 8 | (Command() + 1U);
    return {swapped, cseq, auth, answerStatus, std::move(answerBody), session};
}

std::string Message::Datagram(uint8_t blockCount, uint8_t blockIndex) const
{
    return BigEndian(kLead, 4) + BigEndian(body.size(), 4) + BigEndian(type, 4) + BigEndian(session, 8) +
           BigEndian(cseq, 4) + BigEndian(auth, 4) + BigEndian(status, 2) + BigEndian(blockCount, 1) +
           BigEndian(blockIndex, 1) + body;
}

std::vector<std::string> Message::Datagrams() const
{
    if (body.size() <= kBodyBytesPerBlock)
        return {Datagram()};
    const size_t count = (body.size() + kBodyBytesPerBlock - 1) / kBodyBytesPerBlock;
    std::vector<std::string> datagrams;
    for (size_t index = 0; index < count; ++index) {
        const Message piece{
            type, cseq, auth, status, body.substr(index * kBodyBytesPerBlock, kBodyBytesPerBlock), session};
        datagrams.push_back(piece.Datagram(static_cast<uint8_t>(count), static_cast<uint8_t>(index + 1)));
    }
    return datagrams;
}

Message Message::Parse(const std::string& datagram)
{
    if (datagram.size() < kHeaderBytes) {
        ADD_FAILURE() << "a datagram of " << datagram.size() << " bytes";
        return {};
    }
    EXPECT_EQ(NumberAt<uint32_t>(datagram, 0), kLead);
    EXPECT_EQ(NumberAt<uint32_t>(datagram, 4), datagram.size() - kHeaderBytes);
    return {NumberAt<uint32_t>(datagram, 8),  NumberAt<uint32_t>(datagram, 20),
            NumberAt<uint32_t>(datagram, 24), NumberAt<uint16_t>(datagram, 28),
            datagram.substr(kHeaderBytes),    NumberAt<uint64_t>(datagram, 12)};
}

bool Message::operator==(const Message& other) const
{
    return std::tie(type, cseq, auth, status, body, session) ==
           std::tie(other.type, other.cseq, other.auth, other.status, other.body, other.session);
}

std::ostream& operator<<(std::ostream& out, const Message& message)
{
    return out << std::hex << "type 0x" << message.type << " session 0x" << message.session << " auth 0x"
               << message.auth << std::dec << " cseq " << message.cseq << " status " << message.status << " "
               << message.body;
}

std::string Tag(const std::string& name, const std::string& inner)
{
    return "<" + name + ">" + inner + "</" + name + ">";
}

std::string Head(const std::string& method, const std::string& action, uint32_t cseq, uint64_t session)
{
    const std::string callId = std::to_string(session >> 32) + std::to_string(session & 0xFFFFFFFF);
    return Tag("method", method) + (action.empty() ? "" : Tag("action", action)) +
           (session == 0 ? "" : Tag("call-id", callId)) +
           (cseq == 0 ? "" : Tag("cseq", std::to_string(cseq)));
}

std::string Body(const std::string& head, const std::string& content)
{
    return kDeclaration + Tag("kx_msg", Tag("header", head) + content);
}

std::string PeerBody(const std::string& contentChildren, const std::string& endpoints)
{
    return Body(Tag("method", "Peer") + endpoints, Tag("content", contentChildren));
}

std::string Indented(const std::string& body)
{
    std::string flat;
    size_t depth = 0;
    for (size_t at = 0; at < body.size();) {
        size_t end = body.find('>', at) + 1;
        std::string line = body.substr(at, end - at);
        bool opens = false;
        if (line[1] == '/') {
            --depth;
        } else if (line[line.size() - 2] == '/') {
            line.insert(line.size() - 2, " ");
        } else if (line[1] != '?') {
            const size_t next = body.find('<', end);
            opens = body[next + 1] != '/';
            end = opens ? end : body.find('>', next) + 1;
            line = body.substr(at, end - at);
        }
        flat += std::string(4 * depth, ' ') + line + "\n";
        depth += opens ? 1 : 0;
        at = end;
    }
    return flat;
}

} // namespace kxtest
