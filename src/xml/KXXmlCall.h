// The bodies of calls that carry media. The others are among the shared bodies.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/call.h>

namespace kx {

void Describe(XmlFields& v, AudioMedia& r);
void Describe(XmlFields& v, VideoMedia& r);
void Describe(XmlFields& v, MsgInfo& r);
void Describe(XmlFields& v, CallMedia& r);
void Describe(XmlFields& v, KXCallOffer& r);

inline constexpr auto XmlWriteAudioMedia = XmlElement<AudioMedia, kIfSet>::Write;
inline constexpr auto XmlReadAudioMedia = XmlElement<AudioMedia>::Read;
inline constexpr auto XmlWriteVideoMedia = XmlElement<VideoMedia, kIfSet>::Write;
inline constexpr auto XmlReadVideoMedia = XmlElement<VideoMedia>::Read;
inline constexpr auto XmlReadMsgInfo = XmlElement<MsgInfo>::Read;

/// The invitation's codec functions refer to the host's record as it is; the description gives the wire
/// order.
using CallMediaRefs = CallMedia;

using CallReqBody = XmlBody<CallMediaRefs, kLongHeader | kNamedRoot>;
inline constexpr auto XmlBuildCallReq = CallReqBody::Build;
inline constexpr auto XmlEncodeBufCallReq = CallReqBody::EncodeBuf;
inline constexpr auto XmlDecodeCallReq = CallReqBody::Decode;

using CallRspRingBody = XmlBody<KXCallOffer, kLongHeader | kNamedRoot>;
inline constexpr auto XmlBuildCallRspRing = CallRspRingBody::Build;
inline constexpr auto XmlEncodeBufCallRspRing = CallRspRingBody::EncodeBuf;
inline constexpr auto XmlDecodeCallRspRing = CallRspRingBody::Decode;

} // namespace kx
