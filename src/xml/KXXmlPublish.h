// The bodies that publish an item of information and confirm it.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/service.h>

namespace kx {

// Title and content go by their length fields, so whoever fills the record must set those too.
void Describe(XmlFields& v, InfoPublishInfo& r);

using InfoPublishReqBody = XmlBody<InfoPublishInfo, kLongHeader | kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlBuildInfoPublishReq = InfoPublishReqBody::Build;
inline constexpr auto XmlDecodeInfoPublishReq = InfoPublishReqBody::Decode;

// The envelope equals that of a publication; only the record differs, so a confirmation cannot
// carry a title or a content.
void Describe(XmlFields& v, InfoConfirmInfo& r);

using InfoConfirmReqBody = XmlBody<InfoConfirmInfo, kLongHeader | kNeedsHeader | kNeedsContent>;
inline constexpr auto XmlBuildInfoConfirmReq = InfoConfirmReqBody::Build;
inline constexpr auto XmlDecodeInfoConfirmReq = InfoConfirmReqBody::Decode;

} // namespace kx
