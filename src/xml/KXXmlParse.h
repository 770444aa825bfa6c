// The one door through which received text reaches TinyXML.
#pragma once

class TiXmlDocument;

namespace kx {

constexpr int kMaxXmlDepth = 32;
constexpr int kMaxXmlAttributes = 32;

/// False when `text` is not well-formed, or could be a danger to the parser: anyone on the network can
/// send a body, and it is parsed before its auth value is looked at.
bool XmlParse(const char* text, TiXmlDocument& document);

} // namespace kx
