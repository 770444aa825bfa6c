// The bodies in which a peer asks about a device: its information and its configuration.
#pragma once

#include "xml/KXXmlBody.h"

#include <kxstack/service.h>

#include <optional>

namespace kx {

struct DeviceInfoReq {
    int32_t command = 0;
    char deviceId[20] = {};
};
void Describe(XmlFields& v, DeviceInfoReq& r);

using DevInfoReqBody = XmlBody<DeviceInfoReq, kNeedsHeader | kNeedsContent | kNumbersOf127>;
inline constexpr auto XmlBuildGetDevInfoReq = DevInfoReqBody::Build;
inline constexpr auto XmlDecodeGetDevInfoReq = DevInfoReqBody::Decode;

struct DeviceInfoRsp {
    DeviceInfoReq subject;
    std::vector<uint8_t> extraData;
};
void Describe(XmlFields& v, DeviceInfoRsp& r);

using DevInfoRspBody = XmlBody<DeviceInfoRsp, kNeedsHeader | kNumbersOf127>;
inline constexpr auto XmlBuildGetDevInfoRsp = DevInfoRspBody::Build;
inline constexpr auto XmlDecodeGetDevInfoRsp = DevInfoRspBody::Decode;

struct DevCfgReqInfo {
    int32_t queryType = 0;
};
void Describe(XmlFields& v, DevCfgReqInfo& r);

using DevCfgReqBody = XmlBody<DevCfgReqInfo, kLongHeader | kNeedsHeader | kNeedsContent | kNumbersOf127>;
inline constexpr auto XmlBuildGetDevCfgReq = DevCfgReqBody::Build;
inline constexpr auto XmlDecodeGetDevCfgReq = DevCfgReqBody::Decode;

struct DevCfgRspInfo {
    int32_t queryType = 0;
    std::optional<DevCfgInfo> info; ///< travels only with KX_DEVCFG_QUERY_INFO
};
void Describe(XmlFields& v, DevCfgInfo& r);
void Describe(XmlFields& v, DevCfgRspInfo& r);

inline constexpr auto XmlWriteDevCfgInfo = XmlElement<DevCfgInfo>::Write;
inline constexpr auto XmlReadDevCfgInfo = XmlElement<DevCfgInfo, kAlways, kNumbersOf127>::Read;

using DevCfgRspBody = XmlBody<DevCfgRspInfo, kLongHeader | kNeedsHeader | kNeedsContent | kNumbersOf127>;
inline constexpr auto XmlBuildGetDevCfgRsp = DevCfgRspBody::Build;
inline constexpr auto XmlDecodeGetDevCfgRsp = DevCfgRspBody::Decode;

} // namespace kx
