#include "msg/KXMsg.h"

#include "runtime/KXByteOrder.h"
#include "xml/KXXmlNames.h"

#include <tinyxml.h>

namespace kx {
namespace {

const char* MethodOf(Category category)
{
    switch (category) {
    case Category::System:
        return "System";
    case Category::Register:
        return "Register";
    case Category::Control:
        return "Control";
    case Category::Alarm:
        return "Alarm";
    case Category::Monitor:
        return "Monitor";
    case Category::Authority:
        return "Authority";
    case Category::Call:
        return "Call";
    default:
        return "Unknown";
    }
}

/// Gives each block its own body length and, in a chain, its place.
void NumberBlocks(DataBlock& first)
{
    uint8_t count = 0;
    for (const DataBlock* block = &first; block != nullptr; block = block->next.get())
        ++count;

    uint8_t index = 0;
    for (DataBlock* block = &first; block != nullptr; block = block->next.get()) {
        StoreBigEndian(&block->payload[header_at::kBodyLength], static_cast<uint32_t>(block->Body().size()));
        if (count > 1) {
            block->payload[header_at::kBlockCount] = count;
            block->payload[header_at::kBlockIndex] = ++index;
        }
    }
}

/// A lone block is taken for what it holds, whatever length it announces.
std::string JoinBody(const DataBlock& first, BlockJoin join)
{
    if (!first.next)
        return std::string(first.Body());
    std::string text;
    for (const DataBlock* block = &first; block != nullptr; block = block->next.get())
        text += join == BlockJoin::Held ? block->Body() : block->Body().substr(0, block->Header().bodyLength);
    return text;
}

template <class From, class To> void CopyParty(const From& from, To& to)
{
    to.deviceType = from.deviceType;
    CopyText(to.displayName, from.displayName);
    CopyText(to.deviceId, from.deviceId);
    CopyText(to.host, from.host);
}

} // namespace

int CKXMsg::EncodeHdr(DataBlock& block) const
{
    block.used = kHeaderSize;
    return EncodeHdrBuf(block.payload.data(), block.payload.size());
}

int CKXMsg::EncodeHdrBuf(uint8_t* buffer, size_t size) const
{
    if (buffer == nullptr || size < kHeaderSize)
        return -1;
    // A relayed message still holds the framing in which it arrived.
    WireHeader{static_cast<const MsgHeader&>(header)}.Store(buffer);
    return 0;
}

int CKXMsg::DecodeHdr(const DataBlock& block)
{
    return DecodeHdrBuf(block.payload.data(), block.used);
}

int CKXMsg::DecodeHdrBuf(const uint8_t* buffer, size_t size)
{
    if (buffer == nullptr || size < kHeaderSize)
        return -1;
    header = WireHeader::Load(buffer);
    return 0;
}

int CKXMsg::EncodeBufHeaderOnly(uint8_t* buffer, size_t size) const
{
    return EncodeHdrBuf(buffer, size) == 0 ? static_cast<int>(kHeaderSize) : -1;
}

int CKXMsg::EncodeBareXml(DataBlock& first) const
{
    return EncodeXml(first, [](const XmlHeaderInfo& xml, TiXmlDocument& document) {
        return XmlBuildCallHeaderOnly(xml, {}, document);
    });
}

int CKXMsg::EncodeXml(DataBlock& first, BuildStep build) const
{
    const XmlHeaderInfo xml = XmlHeader(MethodOf(Type().category), BuildActionName(header.typeWord));
    TiXmlDocument document;
    if (EncodeHdr(first) != 0 || build(xml, document) != 0 || !XmlWriteCompact(document, first))
        return -1;
    NumberBlocks(first);
    return 0;
}

int CKXMsg::EncodeBufXml(uint8_t* buffer, size_t size, const FlatName& name, PrintStep print) const
{
    if (EncodeHdrBuf(buffer, size) != 0)
        return -1;
    XmlOutput output{reinterpret_cast<char*>(buffer) + kHeaderSize, size - kHeaderSize};
    const std::string action = name.lookup != nullptr ? name.lookup(header.typeWord) : name.action;
    if (print(XmlHeader(name.method, action), output) != 0)
        return -1;
    StoreBigEndian(buffer + header_at::kBodyLength, output.length);
    return static_cast<int>(kHeaderSize + output.length);
}

int CKXMsg::DecodeXml(const DataBlock& first, ReadStep read, BlockJoin join)
{
    return DecodeHdr(first) == 0 ? ReadBody(JoinBody(first, join), read) : -1;
}

int CKXMsg::DecodeBufXml(const uint8_t* buffer, size_t size, ReadStep read)
{
    return DecodeHdrBuf(buffer, size) == 0 ? ReadBody({buffer + kHeaderSize, buffer + size}, read) : -1;
}

int CKXMsg::ReadBody(const std::string& text, ReadStep read)
{
    XmlHeaderInfo xml;
    xml.status = header.status;
    if (read(text.c_str(), xml) != XmlResult::Ok)
        return -1;
    TakeEndpoints(xml);
    return 0;
}

XmlHeaderInfo CKXMsg::XmlHeader(std::string_view method, std::string_view action) const
{
    XmlHeaderInfo xml;
    SetText(xml.method, method);
    SetText(xml.action, action);
    xml.sessionId = header.sessionId;
    xml.cseq = header.cseq;
    xml.status = header.status;
    PutEndpoints(xml);
    return xml;
}

void CKXMsg::FillRetCode(RetCodeInfo& record) const
{
    record.retCode = header.status;
    SetText(record.retDescription, GetResponsePhrase(header.status));
}

void CKXCallMsgBase::PutEndpoints(XmlHeaderInfo& xml) const
{
    xml.from = from;
    xml.to = to;
}

void CKXCallMsgBase::TakeEndpoints(const XmlHeaderInfo& xml)
{
    from = xml.from;
    to = xml.to;
}

void CopyEndpointInfo(const Endpoint& endpoint, PartyInfo& party)
{
    CopyParty(endpoint, party);
}

Endpoint EndpointOf(const PartyInfo& party)
{
    Endpoint endpoint;
    CopyParty(party, endpoint);
    return endpoint;
}

} // namespace kx
