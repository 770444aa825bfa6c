// The shapes from which message classes are made. A class is one of these, given its codec functions:
//
//     using CKXAlarmReqMsg = ShortMsg<XmlBuildAlarmReq, XmlDecodeAlarmReq>;
#pragma once

#include "msg/KXMsg.h"

#include <type_traits>

namespace kx {

using MsgRules = unsigned;
constexpr MsgRules kPlain = 0;
constexpr MsgRules kReadOnlyIfOk = 1 << 0;   ///< the body of a refusal is not read
constexpr MsgRules kSendsResult = 1 << 1;    ///< the record's `result` is set from the status for writing
constexpr MsgRules kReceivesResult = 1 << 2; ///< and for reading: 0 for 200, else -1
constexpr MsgRules kJoinsHeldBytes = 1 << 3; ///< a block of a chain gives all it holds, whatever it announces

namespace detail {
template <class R, class Output> R RecordOf(int (*)(const XmlHeaderInfo&, const R&, Output&));
template <class R> R RecordOf(XmlResult (*)(const char*, XmlHeaderInfo&, R&));
} // namespace detail

/// The record that a codec function works on.
template <auto Function> using RecordOf = decltype(detail::RecordOf(Function));

/// Runs codec functions on the record of a message. A function that takes another record than the
/// message's gets an empty one: some forms carry only the header, or only the status.
template <class Content, MsgRules kRules, class Base> class RecordMsg : public Base {
public:
    using Record = Content;
    using Base::Base;

    Record body{};

protected:
    template <auto Write> auto Writer() const
    {
        return [&](const XmlHeaderInfo& xml, auto& output) {
            using Written = RecordOf<Write>;
            constexpr bool isOwn = std::is_same_v<Written, Record>;
            constexpr bool hasRetCode = std::is_base_of_v<RetCodeInfo, Written>;
            constexpr bool hasResult = isOwn && (kRules & kSendsResult) != 0;
            if constexpr (isOwn && !hasRetCode && !hasResult)
                return Write(xml, body, output);

            Written record{};
            if constexpr (isOwn)
                record = body;
            if constexpr (hasRetCode)
                this->FillRetCode(record);
            if constexpr (hasResult)
                record.result = ResultOfStatus();
            return Write(xml, record, output);
        };
    }

    template <auto Read> auto Reader()
    {
        return [&](const char* text, XmlHeaderInfo& xml) {
            if constexpr (std::is_same_v<RecordOf<Read>, Record>) {
                return ReadOwnRecord(Read, text, xml);
            } else {
                RecordOf<Read> dropped{};
                return Read(text, xml, dropped);
            }
        };
    }

private:
    int ResultOfStatus() const { return this->IsOk() ? 0 : -1; }

    template <class Read> XmlResult ReadOwnRecord(Read read, const char* text, XmlHeaderInfo& xml)
    {
        if constexpr ((kRules & kReceivesResult) != 0)
            body.result = ResultOfStatus();
        if ((kRules & kReadOnlyIfOk) != 0 && !this->IsOk())
            return XmlResult::Ok;

        const XmlResult result = read(text, xml, body);
        constexpr bool hasContent = !std::is_empty_v<Record> && !std::is_same_v<Record, RetCodeInfo>;
        if (hasContent && (result == XmlResult::Malformed || result == XmlResult::Rejected))
            this->MarkBroken();
        return result;
    }
};

/// A message whose block form has an XML body. Its record is the builder's.
template <auto Build, auto Read, MsgRules kRules, class Base>
class XmlMsg : public RecordMsg<RecordOf<Build>, kRules, Base> {
public:
    using RecordMsg<RecordOf<Build>, kRules, Base>::RecordMsg;

    int Encode(DataBlock& first) const override
    {
        return this->EncodeXml(first, this->template Writer<Build>());
    }
    int Decode(const DataBlock& first) override
    {
        constexpr BlockJoin kJoin = (kRules & kJoinsHeldBytes) != 0 ? BlockJoin::Held : BlockJoin::Announced;
        return this->DecodeXml(first, this->template Reader<Read>(), kJoin);
    }
};

template <auto Build, auto Read, MsgRules kRules = kPlain>
using ShortMsg = XmlMsg<Build, Read, kRules, CKXMsg>;

/// With `from` and `to`.
template <auto Build, auto Read, MsgRules kRules = kPlain>
using LongMsg = XmlMsg<Build, Read, kRules, CKXCallMsgBase>;

/// The binary header alone. A body that arrives with it is ignored.
class HeaderOnlyMsg : public RecordMsg<NoContent, kPlain, CKXMsg> {
public:
    using RecordMsg::RecordMsg;

    int Encode(DataBlock& first) const override { return EncodeHeaderOnly(first); }
    int Decode(const DataBlock& first) override { return DecodeHeaderOnly(first); }
};

/// Sent with a body that holds nothing but the "header" element.
class BareXmlMsg : public HeaderOnlyMsg {
public:
    using HeaderOnlyMsg::HeaderOnlyMsg;

    int Encode(DataBlock& first) const override { return EncodeBareXmlEntry(first); }
};

/// Adds a flat form to a message. Without a decoder, a flat body is ignored.
template <class Msg, const FlatName& kName, auto Print, auto Read = nullptr> class WithFlatForm : public Msg {
public:
    using Msg::Msg;

    int EncodeBuf(uint8_t* buffer, size_t size) const override
    {
        return this->EncodeBufXml(buffer, size, kName, this->template Writer<Print>());
    }

    int DecodeBuf(const uint8_t* buffer, size_t size) override
    {
        if constexpr (std::is_null_pointer_v<decltype(Read)>)
            return this->DecodeBufHeaderOnly(buffer, size);
        else
            return this->DecodeBufXml(buffer, size, this->template Reader<Read>());
    }
};

/// A message that only names its two ends, in both forms.
template <const FlatName& kName, auto Print>
using PartiesOnlyMsg = WithFlatForm<LongMsg<XmlBuildCallHeaderOnly, XmlDecodeCallHeaderOnly>, kName, Print,
                                    XmlDecodeCallHeaderOnly>;

/// Adds a flat form that is the binary header alone.
template <class Msg> class WithFlatHeader : public Msg {
public:
    using Msg::Msg;

    int EncodeBuf(uint8_t* buffer, size_t size) const override
    {
        return this->EncodeBufHeaderOnly(buffer, size);
    }
    int DecodeBuf(const uint8_t* buffer, size_t size) override
    {
        return this->DecodeBufHeaderOnly(buffer, size);
    }
};

} // namespace kx
