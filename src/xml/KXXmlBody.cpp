#include "xml/KXXmlBody.h"

#include "xml/KXXmlParse.h"

#include <tinyxml.h>

#include <memory>

namespace kx {
namespace {

constexpr const char* kRootName = "kx_msg";

void DescribeContent(XmlFields& root, Envelope envelope, XmlFields::Description content)
{
    root.Group("content", content,
               ((envelope & kNeedsContent) ? kRequired : kAlways) |
                   ((envelope & kContentIfSet) ? kIfSet : kAlways) |
                   ((envelope & kContentUnread) ? kWriteOnly : kAlways));
}

bool HasContent(Envelope envelope, const XmlHeaderInfo& header)
{
    return !(envelope & kContentIfOk) || header.status == KX_STATUS_OK;
}

} // namespace

void Describe(XmlFields& v, CancelInfo& r)
{
    v.Number("del-leave-msg", r.delLeaveMsg, r.delLeaveMsg < 0 ? kReadOnly : kAlways);
}

int XmlWriteContent(Envelope envelope, XmlFields::Description content, TiXmlNode& root)
{
    return XmlFields::Write(root, [&](XmlFields& v) { DescribeContent(v, envelope, content); });
}

int XmlBuildBody(Envelope envelope, const XmlHeaderInfo& header, XmlFields::Description content,
                 TiXmlDocument& document)
{
    auto root = std::make_unique<TiXmlElement>(kRootName);
    const auto writeHeader = (envelope & kLongHeader) ? XmlWriteCallHeader : XmlWriteHeader;
    if (writeHeader(header, *root) != 0)
        return -1;
    if (HasContent(envelope, header) && XmlWriteContent(envelope, content, *root) != 0)
        return -1;

    document.LinkEndChild(std::make_unique<TiXmlDeclaration>("1.0", "", "").release());
    document.LinkEndChild(root.release());
    return 0;
}

int XmlEncodeBufBody(Envelope envelope, const XmlHeaderInfo& header, XmlFields::Description content,
                     XmlOutput& output)
{
    TiXmlDocument document;
    return XmlBuildBody(envelope, header, content, document) == 0 && XmlPrintToBuffer(document, output) ? 0
                                                                                                        : -1;
}

XmlResult XmlDecodeBody(Envelope envelope, const char* text, XmlHeaderInfo& header,
                        XmlFields::Description content)
{
    if (*text == '\0')
        return XmlResult::Empty;
    TiXmlDocument document;
    if (!XmlParse(text, document))
        return XmlResult::Malformed;

    const TiXmlElement* root =
        (envelope & kNamedRoot) ? document.FirstChildElement(kRootName) : document.RootElement();
    if (root == nullptr)
        return XmlResult::Lacking;

    const TiXmlElement* headerElement = root->FirstChildElement("header");
    if (headerElement == nullptr && (envelope & kNeedsHeader))
        return XmlResult::Lacking;
    const auto readHeader = (envelope & kLongHeader) ? XmlReadCallHeader : XmlReadHeader;
    readHeader(headerElement, header);

    if (!HasContent(envelope, header))
        return XmlResult::Ok;
    return XmlFields::Read(
        *root, [&](XmlFields& v) { DescribeContent(v, envelope, content); }, NumberTextOf(envelope));
}

} // namespace kx
