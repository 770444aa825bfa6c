// The bodies of registration and keep-alive.
#pragma once

#include "xml/KXXmlBody.h"

namespace kx {

// Everything starts empty or 0, which counts as not set, so a caller fills in only what it wants
// to send. A text holds one character less than its array: telNum takes 15 and the terminator.
struct RegReqInfo {
    uint32_t uaType = 0;
    char telNum[16] = {};
    char deviceId[20] = {};
    char ipAddress[32] = {};
    char macAddress[20] = {};
    char firmwareVersion[32] = {};
    char password[64] = {};
    uint32_t keepAliveMs = 0;
};
void Describe(XmlFields& v, RegReqInfo& r);

using RegReqBody = XmlBody<RegReqInfo, kNamedRoot | kNeedsContent>;
inline constexpr auto XmlWriteRegReqContent = RegReqBody::WriteContent;
inline constexpr auto XmlBuildRegReq = RegReqBody::Build;
inline constexpr auto XmlEncodeBufRegReq = RegReqBody::EncodeBuf;
inline constexpr auto XmlDecodeRegReq = RegReqBody::Decode;

// The outcome comes from the base, so a challenge and a welcome share this record and differ in
// what is set.
struct RegRspInfo : RetCodeInfo {
    char seed[64] = {}; ///< the nonce of a challenge
    char ipAddress[32] = {};
    uint16_t port = 0;
};
void Describe(XmlFields& v, RegRspInfo& r);

using RegRspBody = XmlBody<RegRspInfo, kNamedRoot | kNeedsContent>;
inline constexpr auto XmlBuildRegRsp = RegRspBody::Build;
inline constexpr auto XmlEncodeBufRegRsp = RegRspBody::EncodeBuf;
inline constexpr auto XmlDecodeRegRsp = RegRspBody::Decode;

// A keep-alive has no fields, so it needs neither a record nor a Describe.
inline constexpr auto XmlEncodeBufKeepAliveReq = HeaderOnlyBody::EncodeBuf;

} // namespace kx
