// The bodies that change and reset passwords.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/service.h>

namespace kx {

// The body template is given only the record type, so the field list goes by overload: each record
// used with it needs a Describe of its own.
void Describe(XmlFields& v, PasswordSetInfo& r);

using PasswordSetReqBody = XmlBody<PasswordSetInfo, kNamedRoot>;
// These names stand for the functions of one instantiation, so its flags hold for building and
// decoding alike.
inline constexpr auto XmlWritePasswordSetReqContent = PasswordSetReqBody::WriteContent;
inline constexpr auto XmlBuildPasswordSetReq = PasswordSetReqBody::Build;
inline constexpr auto XmlEncodeBufPasswordSetReq = PasswordSetReqBody::EncodeBuf;
inline constexpr auto XmlDecodePasswordSetReq = PasswordSetReqBody::Decode;

// Holds 63 characters and the terminator; an empty text means there is nothing to send.
struct PasswordResetInfo {
    char resetText[64] = {};
};
void Describe(XmlFields& v, PasswordResetInfo& r);

using PasswordResetReqBody = XmlBody<PasswordResetInfo, kLongHeader | kNamedRoot>;
inline constexpr auto XmlBuildPasswordResetReq = PasswordResetReqBody::Build;
inline constexpr auto XmlEncodeBufPasswordResetReq = PasswordResetReqBody::EncodeBuf;
inline constexpr auto XmlDecodePasswordResetReq = PasswordResetReqBody::Decode;

} // namespace kx
