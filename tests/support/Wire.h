// Messages as literal bytes and text. Nothing here uses the library's codec, which would agree with its
// own mistakes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kxtest {

struct Message {
    uint32_t type = 0; ///< source, destination, category, command: 0x33340201
    uint32_t cseq = 0;
    uint32_t auth = 0;
    uint16_t status = 0;
    std::string body = {};
    uint64_t session = 0;

    /// Category and command: 0x0201.
    uint16_t Command() const { return static_cast<uint16_t>(type); }
    /// The usual answer: devices swapped, the next command, the same cseq, auth value and session.
    Message Answer(uint16_t answerStatus, std::string answerBody = {}) const;

    /// One datagram, however long the body is.
    std::string Datagram(uint8_t blockCount = 0, uint8_t blockIndex = 0) const;
    /// As many datagrams as the body needs, in order.
    std::vector<std::string> Datagrams() const;
    /// Reads one datagram, and fails the test when its lead bytes or its length are wrong.
    static Message Parse(const std::string& datagram);

    bool operator==(const Message& other) const;
};

std::ostream& operator<<(std::ostream& out, const Message& message);

/// `<name>inner</name>`
std::string Tag(const std::string& name, const std::string& inner);

/// The children of a short "header". Those that are empty or 0 are left out.
std::string Head(const std::string& method, const std::string& action, uint32_t cseq, uint64_t session = 0);

/// A body in the block form. `content` is the whole element, or nothing.
std::string Body(const std::string& head, const std::string& content = {});

/// A body as a peer might send it, around the children of "content".
std::string PeerBody(const std::string& contentChildren, const std::string& endpoints = {});

/// The flat form of a body that is given in the block form.
std::string Indented(const std::string& body);

} // namespace kxtest
