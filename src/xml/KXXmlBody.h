// A body is an envelope and a description of its content. Its builder, its flat encoder and its decoder
// all follow from those two.
#pragma once

#include "xml/KXXmlDocument.h"
#include "xml/KXXmlHeader.h"

namespace kx {

/// With none of these: a short header and a "content" under a root of any name, and both optional.
using Envelope = unsigned;
constexpr Envelope kShortHeader = 0;
constexpr Envelope kLongHeader = 1 << 0;    ///< the header names "from" and "to"
constexpr Envelope kNamedRoot = 1 << 1;     ///< only "kx_msg" is taken as the root
constexpr Envelope kNeedsHeader = 1 << 2;   ///< Lacking without a "header"
constexpr Envelope kNeedsContent = 1 << 3;  ///< Lacking without a "content"
constexpr Envelope kContentIfSet = 1 << 4;  ///< an empty "content" is left out
constexpr Envelope kContentUnread = 1 << 5; ///< "content" is written for the peer and never read
constexpr Envelope kContentIfOk = 1 << 6;   ///< a refusal has no "content", and none is read from one

/// Only the first `characters` of a number's text count, as for peers that read it through a buffer of
/// that size. The count stands in the upper half of the envelope.
constexpr Envelope NumbersOf(uint16_t characters)
{
    return Envelope{characters} << 16;
}
constexpr Envelope kNumbersOf63 = NumbersOf(63);
constexpr Envelope kNumbersOf127 = NumbersOf(127);

/// How many characters of a number's text count in a body of that envelope.
constexpr size_t NumberTextOf(Envelope envelope)
{
    return (envelope >> 16) != 0 ? envelope >> 16 : kWholeNumberText;
}

/// The record of a body that carries nothing.
struct NoContent {};
inline void Describe(XmlFields&, NoContent&) {}

int XmlWriteContent(Envelope envelope, XmlFields::Description content, TiXmlNode& root);
int XmlBuildBody(Envelope envelope, const XmlHeaderInfo& header, XmlFields::Description content,
                 TiXmlDocument& document);
int XmlEncodeBufBody(Envelope envelope, const XmlHeaderInfo& header, XmlFields::Description content,
                     XmlOutput& output);
XmlResult XmlDecodeBody(Envelope envelope, const char* text, XmlHeaderInfo& header,
                        XmlFields::Description content);

template <class Record> void DescribeRecord(XmlFields& v, Record& record)
{
    Describe(v, record);
}

/// The writers return 0 or -1. `Content` is named only where one record has several descriptions.
template <class Record, Envelope kEnvelope, void (*Content)(XmlFields&, Record&) = DescribeRecord<Record>>
class XmlBody {
public:
    static int WriteContent(const Record& record, TiXmlNode& root)
    {
        return XmlWriteContent(kEnvelope, Bind(record), root);
    }

    static int Build(const XmlHeaderInfo& header, const Record& record, TiXmlDocument& document)
    {
        return XmlBuildBody(kEnvelope, header, Bind(record), document);
    }

    static int EncodeBuf(const XmlHeaderInfo& header, const Record& record, XmlOutput& output)
    {
        return XmlEncodeBufBody(kEnvelope, header, Bind(record), output);
    }

    static XmlResult Decode(const char* text, XmlHeaderInfo& header, Record& record)
    {
        return XmlDecodeBody(kEnvelope, text, header, Bind(record));
    }

private:
    /// A description changes its record only while reading.
    static auto Bind(const Record& record)
    {
        return [&record](XmlFields& v) { Content(v, const_cast<Record&>(record)); };
    }
};

/// A described record on its own, as the element `name` of `parent`, read as in a body of `kEnvelope`.
template <class Record, XmlRules kRules = kAlways, Envelope kEnvelope = kShortHeader> struct XmlElement {
    static int Write(const char* name, Record record, TiXmlNode& parent)
    {
        return XmlFields::Write(parent, [&](XmlFields& v) { v.Record(name, record, kRules); });
    }

    static XmlResult Read(const char* name, const TiXmlNode& parent, Record& record)
    {
        return XmlFields::Read(
            parent, [&](XmlFields& v) { v.Record(name, record, kRules); }, NumberTextOf(kEnvelope));
    }
};

// The bodies that many families share.

using HeaderOnlyBody = XmlBody<NoContent, kShortHeader | kNeedsHeader | kContentIfSet>;

using CallHeaderOnlyBody = XmlBody<NoContent, kLongHeader | kNamedRoot | kContentIfSet>;
inline constexpr auto XmlBuildCallHeaderOnly = CallHeaderOnlyBody::Build;
inline constexpr auto XmlDecodeCallHeaderOnly = CallHeaderOnlyBody::Decode;
inline constexpr auto XmlEncodeBufUnlockReq = CallHeaderOnlyBody::EncodeBuf;
inline constexpr auto XmlEncodeBufCallPreviewReq = CallHeaderOnlyBody::EncodeBuf;

/// Only a cancel request has this record. Any other message writes an empty one, and so the header alone.
struct CancelInfo {
    int32_t delLeaveMsg = -1; ///< left out when negative
};
void Describe(XmlFields& v, CancelInfo& r);

using CallCancelBody = XmlBody<CancelInfo, kLongHeader | kNamedRoot | kContentIfSet>;
inline constexpr auto XmlEncodeBufCallCancelReq = CallCancelBody::EncodeBuf;
inline constexpr auto XmlDecodeCallGeneric = CallCancelBody::Decode;

using CallRetCodeBody = XmlBody<RetCodeInfo, kLongHeader | kNamedRoot | kContentUnread>;
inline constexpr auto XmlWriteRetCode = CallRetCodeBody::WriteContent;
inline constexpr auto XmlBuildCallRetCodeRsp = CallRetCodeBody::Build;
inline constexpr auto XmlEncodeBufCallRetCodeRsp = CallRetCodeBody::EncodeBuf;
inline constexpr auto XmlDecodeCallRetCodeRsp = CallRetCodeBody::Decode;

inline constexpr auto XmlEncodeBufRetCodeRsp = XmlBody<RetCodeInfo, kShortHeader>::EncodeBuf;

} // namespace kx
