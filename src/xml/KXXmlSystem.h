// The bodies of the pre-registration, the area query, the time query and the temporary account.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/query.h>
#include <kxstack/service.h>

namespace kx {

// The whole request is one number of at most 15 characters; when it is empty, the content has no
// elements.
struct PrevRegReqInfo {
    char telNum[16] = {};
};
void Describe(XmlFields& v, PrevRegReqInfo& r);

using PrevRegReqBody = XmlBody<PrevRegReqInfo, kNeedsHeader | kNeedsContent>;
// All four functions of the body are named here, where the area and time queries name fewer; they
// share one field list.
inline constexpr auto XmlWritePrevRegReqContent = PrevRegReqBody::WriteContent;
inline constexpr auto XmlBuildPrevRegReq = PrevRegReqBody::Build;
inline constexpr auto XmlEncodeBufPrevRegReq = PrevRegReqBody::EncodeBuf;
inline constexpr auto XmlDecodePrevRegReq = PrevRegReqBody::Decode;

// The device is value-initialised, so in a fresh record a decoded refusal leaves it as it began.
// Check retCode before using it.
struct PrevRegRspInfo : RetCodeInfo {
    DevInfo device{}; ///< travels only with the ret-code 200
};
void Describe(XmlFields& v, PrevRegRspInfo& r);

using PrevRegRspBody = XmlBody<PrevRegRspInfo, kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlWritePrevRegRspContent = PrevRegRspBody::WriteContent;
inline constexpr auto XmlBuildPrevRegRsp = PrevRegRspBody::Build;
inline constexpr auto XmlEncodeBufPrevRegRsp = PrevRegRspBody::EncodeBuf;
inline constexpr auto XmlDecodePrevRegRsp = PrevRegRspBody::Decode;

// The area query has no fields, so the header-only body serves it; its answer needs a record of
// its own.
inline constexpr auto XmlEncodeBufQdwAreaReq = HeaderOnlyBody::EncodeBuf;

// The count inside the area is reliable after decoding only together with the ret-code, since a
// refusal does not touch it.
struct QdwAreaRspInfo : RetCodeInfo {
    QdwAreaInfo area{}; ///< travels only with the ret-code 200
};
void Describe(XmlFields& v, QdwAreaRspInfo& r);

using QdwAreaRspBody = XmlBody<QdwAreaRspInfo, kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlBuildQdwAreaRsp = QdwAreaRspBody::Build;
inline constexpr auto XmlEncodeBufQdwAreaRsp = QdwAreaRspBody::EncodeBuf;
inline constexpr auto XmlDecodeQdwAreaRsp = QdwAreaRspBody::Decode;

// A plain NTP packet of 48 bytes makes 64 Base64 characters, so the array has room for it, the
// terminator and some extension.
struct NtpInfo {
    char timeValue[128] = {}; ///< an NTP packet in Base64
};
// One field list and one body serve the time exchange; there is no separate record for request and
// answer.
void Describe(XmlFields& v, NtpInfo& r);

using NtpBody = XmlBody<NtpInfo, kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlBuildNtp = NtpBody::Build;
inline constexpr auto XmlEncodeBufNtp = NtpBody::EncodeBuf;
inline constexpr auto XmlDecodeNtp = NtpBody::Decode;

// The address fields and the device type are sent only when set, so a request may have an empty
// content.
void Describe(XmlFields& v, TempAccountReq& r);

using GetTmpAccountReqBody = XmlBody<TempAccountReq, kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlWriteGetTmpAccountReqContent = GetTmpAccountReqBody::WriteContent;
inline constexpr auto XmlBuildGetTmpAccountReq = GetTmpAccountReqBody::Build;
inline constexpr auto XmlEncodeBufGetTmpAccountReq = GetTmpAccountReqBody::EncodeBuf;
inline constexpr auto XmlDecodeGetTmpAccountReq = GetTmpAccountReqBody::Decode;

// With kContentIfOk below, a refusal goes without content, so its reason must be taken from the
// status and not from this record.
void Describe(XmlFields& v, TempAccountInfo& r);

using GetTmpAccountRspBody = XmlBody<TempAccountInfo, kNeedsHeader | kNeedsContent | kContentIfOk>;
inline constexpr auto XmlWriteGetTmpAccountRspContent = GetTmpAccountRspBody::WriteContent;
inline constexpr auto XmlBuildGetTmpAccountRsp = GetTmpAccountRspBody::Build;
inline constexpr auto XmlEncodeBufGetTmpAccountRsp = GetTmpAccountRspBody::EncodeBuf;
inline constexpr auto XmlDecodeGetTmpAccountRsp = GetTmpAccountRspBody::Decode;

} // namespace kx
