// A message is the binary header and a body. These are the steps that all messages share.
#pragma once

#include "runtime/KXDataBlock.h"
#include "xml/KXXmlBody.h"

#include <string>

namespace kx {

/// How the blocks of a chain make one body.
enum class BlockJoin {
    Announced, ///< each block gives the length in its header, within what it holds
    Held,      ///< each block gives all it holds, which is what its datagram carried
};

/// How the flat form names a message: a method, and an action that is fixed or looked up.
struct FlatName {
    constexpr FlatName(const char* method, const char* action) : method(method), action(action) {}
    constexpr FlatName(const char* method, std::string (*lookup)(TypeWord)) : method(method), lookup(lookup)
    {}

    const char* method;
    const char* action = nullptr;
    std::string (*lookup)(TypeWord) = nullptr;
};

class CKXMsg {
public:
    CKXMsg() = default;
    explicit CKXMsg(const MsgHeader& fields) { SetHeader(fields); }
    virtual ~CKXMsg() = default;

    /// The block form, which connections speak: `first` is an empty block from the pool. Returns 0 or -1.
    virtual int Encode(DataBlock&) const { return Unsupported(); }
    /// The flat form, which the blocking queries speak. Returns the size of the message or -1.
    virtual int EncodeBuf(uint8_t*, size_t) const { return Unsupported(); }
    /// Both return 0 or -1. The header is read even when the body is not.
    virtual int Decode(const DataBlock&) { return Unsupported(); }
    virtual int DecodeBuf(const uint8_t*, size_t) { return Unsupported(); }

    /// True when content arrived but could not be read, so that the record's zeros mean nothing. A body
    /// that is absent, or only lacks elements, is not broken although Decode may fail for it.
    bool IsBroken() const { return m_broken; }
    bool IsOk() const { return header.status == KX_STATUS_OK; }
    MsgType Type() const { return header.typeWord.type; }
    void SetHeader(const MsgHeader& fields) { static_cast<MsgHeader&>(header) = fields; }

    /// The action of the block form: "qrw to qdw register request".
    static std::string BuildActionName(TypeWord word);

    int EncodeHdr(DataBlock& block) const;
    int EncodeHdrBuf(uint8_t* buffer, size_t size) const;
    int DecodeHdr(const DataBlock& block);
    int DecodeHdrBuf(const uint8_t* buffer, size_t size);

    WireHeader header;

protected:
    using BuildStep = FunctionRef<int(const XmlHeaderInfo&, TiXmlDocument&)>;
    using PrintStep = FunctionRef<int(const XmlHeaderInfo&, XmlOutput&)>;
    using ReadStep = FunctionRef<XmlResult(const char*, XmlHeaderInfo&)>;

    static int Unsupported() { return -1; }

    int EncodeHeaderOnly(DataBlock& first) const { return EncodeHdr(first); }
    int DecodeHeaderOnly(const DataBlock& first) { return DecodeHdr(first); }
    int EncodeBufHeaderOnly(uint8_t* buffer, size_t size) const;
    int DecodeBufHeaderOnly(const uint8_t* buffer, size_t size) { return DecodeHdrBuf(buffer, size); }
    int EncodeBareXml(DataBlock& first) const;
    /// The block form of a bare XML message.
    int EncodeBareXmlEntry(DataBlock& first) const { return EncodeBareXml(first); }

    int EncodeXml(DataBlock& first, BuildStep build) const;
    int EncodeBufXml(uint8_t* buffer, size_t size, const FlatName& name, PrintStep print) const;
    int DecodeXml(const DataBlock& first, ReadStep read, BlockJoin join = BlockJoin::Announced);
    int DecodeBufXml(const uint8_t* buffer, size_t size, ReadStep read);

    void FillRetCode(RetCodeInfo& record) const;
    void MarkBroken() { m_broken = true; }

private:
    virtual void PutEndpoints(XmlHeaderInfo&) const {}
    virtual void TakeEndpoints(const XmlHeaderInfo&) {}

    XmlHeaderInfo XmlHeader(std::string_view method, std::string_view action) const;
    int ReadBody(const std::string& text, ReadStep read);

    bool m_broken = false;
};

/// The base of the call messages, and of every other one whose header names its two ends.
class CKXCallMsgBase : public CKXMsg {
public:
    using CKXMsg::CKXMsg;
    CKXCallMsgBase() = default;
    CKXCallMsgBase(const MsgHeader& fields, const Endpoint& sender, const Endpoint& receiver)
        : CKXMsg(fields), from(sender), to(receiver)
    {}

    Endpoint from;
    Endpoint to;

private:
    void PutEndpoints(XmlHeaderInfo& xml) const override;
    void TakeEndpoints(const XmlHeaderInfo& xml) override;
};

void CopyEndpointInfo(const Endpoint& endpoint, PartyInfo& party);
Endpoint EndpointOf(const PartyInfo& party);

} // namespace kx
