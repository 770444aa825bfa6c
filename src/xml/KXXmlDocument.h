// Text elements, and the two ways in which a document becomes bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TiXmlDocument;
class TiXmlNode;

namespace kx {

struct DataBlock;

/// Appends `<name>value</name>`. Returns 0 or -1.
int XmlAddTextElement(TiXmlNode& parent, const char* name, std::string_view value);

/// The text of the first child element of that name; empty when either is missing.
std::string_view XmlGetChildText(const TiXmlNode& node, const char* name);

/// Where a flat body goes: the room behind the binary header.
struct XmlOutput {
    char* text = nullptr;
    size_t room = 0;
    uint32_t length = 0; ///< of the printed body, also when it was refused
};

/// The flat form: indented, unterminated. Writes nothing unless it fits the room and is shorter than a
/// block's body.
bool XmlPrintToBuffer(const TiXmlNode& node, XmlOutput& output);

/// The block form: without any white space, appended to the chain that begins at `first`.
bool XmlWriteCompact(const TiXmlDocument& document, DataBlock& first);

} // namespace kx
