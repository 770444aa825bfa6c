#include "xml/KXXmlHeader.h"

#include <tinyxml.h>

#include <string>

namespace kx {
namespace {

/// All of it is in the binary header too, which is what a receiver goes by.
void DescribeShortHeader(XmlFields& v, XmlHeaderInfo& r)
{
    // Peers expect the two words run together, although that cannot be undone.
    char callId[24] = {};
    if (r.sessionId != SessionId{})
        SetText(callId, std::to_string(r.sessionId.high) + std::to_string(r.sessionId.low));

    v.Text("method", r.method, kIfSet | kWriteOnly);
    v.Text("action", r.action, kIfSet | kWriteOnly);
    v.Text("call-id", callId, kIfSet | kWriteOnly);
    v.Number("cseq", r.cseq, kIfSet | kWriteOnly);
}

void DescribeLongHeader(XmlFields& v, XmlHeaderInfo& r)
{
    DescribeShortHeader(v, r);
    v.Record("from", r.from, kIfSet);
    v.Record("to", r.to, kIfSet);
}

using HeaderDescription = void (*)(XmlFields&, XmlHeaderInfo&);

int WriteHeader(HeaderDescription describe, XmlHeaderInfo header, TiXmlNode& root)
{
    return XmlFields::Write(
        root, [&](XmlFields& v) { v.Group("header", [&](XmlFields& fields) { describe(fields, header); }); });
}

int ReadHeader(HeaderDescription describe, const TiXmlElement* element, XmlHeaderInfo& header)
{
    if (element != nullptr)
        XmlFields::Read(*element, [&](XmlFields& v) { describe(v, header); });
    return 0;
}

} // namespace

void Describe(XmlFields& v, Endpoint& r)
{
    v.Text("display-name", r.displayName, kIfSet);
    v.Text("device-id", r.deviceId, kIfSet);
    v.Text("host", r.host, kIfSet);
    v.Number("end-type", r.deviceType, kIfSet);
}

void Describe(XmlFields& v, RetCodeInfo& r)
{
    v.Number("ret-code", r.retCode, kIfSet);
    v.Text("ret-description", r.retDescription, kIfSet);
}

int XmlWriteHeader(const XmlHeaderInfo& header, TiXmlNode& root)
{
    return WriteHeader(DescribeShortHeader, header, root);
}

int XmlWriteCallHeader(const XmlHeaderInfo& header, TiXmlNode& root)
{
    return WriteHeader(DescribeLongHeader, header, root);
}

int XmlReadHeader(const TiXmlElement* element, XmlHeaderInfo& header)
{
    return ReadHeader(DescribeShortHeader, element, header);
}

int XmlReadCallHeader(const TiXmlElement* element, XmlHeaderInfo& header)
{
    return ReadHeader(DescribeLongHeader, element, header);
}

} // namespace kx
