#include "xml/KXXmlDocument.h"

#include "runtime/KXDataBlock.h"

#include <tinyxml.h>

#include <memory>
#include <string>

namespace kx {
namespace {

void XmlWriteCompactText(const TiXmlText& text, std::string& out)
{
    if (text.CDATA())
        out.append("<![CDATA[").append(text.ValueStr()).append("]]>");
    else
        TiXmlBase::EncodeString(text.ValueStr(), &out);
}

bool WriteCompactChildren(const TiXmlNode& parent, std::string& out);

bool XmlWriteCompactElement(const TiXmlElement& element, std::string& out)
{
    out.append("<").append(element.ValueStr());
    if (element.NoChildren()) {
        out.append("/>");
        return true;
    }
    out.append(">");
    if (!WriteCompactChildren(element, out))
        return false;
    out.append("</").append(element.ValueStr()).append(">");
    return true;
}

bool WriteCompactChildren(const TiXmlNode& parent, std::string& out)
{
    for (const TiXmlNode* node = parent.FirstChild(); node != nullptr; node = node->NextSibling()) {
        if (const TiXmlText* text = node->ToText())
            XmlWriteCompactText(*text, out);
        else if (const TiXmlDeclaration* declaration = node->ToDeclaration())
            declaration->Print(nullptr, 0, &out);
        else if (node->ToElement() == nullptr || !XmlWriteCompactElement(*node->ToElement(), out))
            return false;
    }
    return true;
}

} // namespace

int XmlAddTextElement(TiXmlNode& parent, const char* name, std::string_view value)
{
    auto element = std::make_unique<TiXmlElement>(name);
    element->LinkEndChild(std::make_unique<TiXmlText>(std::string(value)).release());
    return parent.LinkEndChild(element.release()) != nullptr ? 0 : -1;
}

std::string_view XmlGetChildText(const TiXmlNode& node, const char* name)
{
    const TiXmlElement* element = node.FirstChildElement(name);
    if (element == nullptr)
        return {};
    for (const TiXmlNode* child = element->FirstChild(); child != nullptr; child = child->NextSibling())
        if (child->ToText() != nullptr)
            return child->Value();
    return {};
}

bool XmlPrintToBuffer(const TiXmlNode& node, XmlOutput& output)
{
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    node.Accept(&printer);

    output.length = static_cast<uint32_t>(printer.Size());
    // A body that fills its block is refused too: peers terminate a flat body where it lies.
    if (output.text == nullptr || output.length >= kBlockBodySize || output.length > output.room)
        return false;
    printer.Str().copy(output.text, output.length);
    return true;
}

bool XmlWriteCompact(const TiXmlDocument& document, DataBlock& first)
{
    std::string text;
    text.reserve(kBlockBodySize);
    return WriteCompactChildren(document, text) && CKXMsgBuf::AppendData(first, text) == 0;
}

} // namespace kx
