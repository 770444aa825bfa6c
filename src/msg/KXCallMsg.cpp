#include "msg/KXCallMsg.h"

#include "msg/KXMsgType.h"

namespace kx {
namespace {

const char* FlatMethodOf(MsgType type)
{
    if (type == msg::kAck)
        return "ACK";
    if (type == msg::kCancel || type == msg::kCancel.Answer())
        return kFlatCancel.method;
    if (type == msg::kBye || type == msg::kBye.Answer())
        return "BYE";
    return nullptr;
}

} // namespace

int CKXCallAckMsg::EncodeBuf(uint8_t* buffer, size_t size) const
{
    const char* const method = FlatMethodOf(Type());
    if (method == nullptr)
        return Unsupported();
    return EncodeBufXml(buffer, size, {method, GetCallMsgName}, Writer<XmlEncodeBufCallCancelReq>());
}

int CKXCallAckMsg::DecodeBuf(const uint8_t* buffer, size_t size)
{
    return DecodeBufXml(buffer, size, Reader<XmlDecodeCallGeneric>());
}

int CKXCallCancelReqMsg::Encode(DataBlock& first) const
{
    const int size = EncodeBuf(first.payload.data(), first.payload.size());
    if (size < 0)
        return -1;
    first.used = static_cast<uint32_t>(size);
    return 0;
}

} // namespace kx
