// The bodies of weather reports and information items.
#pragma once

#include "xml/KXXmlQvn.h"

#include <kxstack/weather.h>

namespace kx {

/// An answer that has a "content" only when its record's result is 0.
template <class Record> struct ContentIfAccepted {
    static int Build(const XmlHeaderInfo& header, const Record& record, TiXmlDocument& document)
    {
        return record.result == 0 ? QvnBody<Record>::Build(header, record, document)
                                  : XmlBuildHeaderOnlyRsp(header, {}, document);
    }

    static XmlResult Decode(const char* text, XmlHeaderInfo& header, Record& record)
    {
        NoContent nothing;
        return record.result == 0 ? QvnBody<Record>::Decode(text, header, record)
                                  : XmlDecodeHeaderOnly(text, header, nothing);
    }
};

void Describe(XmlFields& v, WeatherGetReqInfo& r);
inline constexpr auto XmlBuildWeatherGetReq = QvnBody<WeatherGetReqInfo>::Build;
inline constexpr auto XmlDecodeWeatherGetReq = QvnBody<WeatherGetReqInfo>::Decode;

void Describe(XmlFields& v, WeatherGetRspInfo& r);
inline constexpr auto XmlBuildWeatherGetRsp = ContentIfAccepted<WeatherGetRspInfo>::Build;
inline constexpr auto XmlDecodeWeatherGetRsp = ContentIfAccepted<WeatherGetRspInfo>::Decode;

void Describe(XmlFields& v, WeatherNotifyReqInfo& r);
inline constexpr auto XmlBuildWeatherNotifyReq = QvnBody<WeatherNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeWeatherNotifyReq = QvnBody<WeatherNotifyReqInfo>::Decode;

void Describe(XmlFields& v, InfoGetRspInfo& r);
inline constexpr auto XmlBuildInfoGetRsp = ContentIfAccepted<InfoGetRspInfo>::Build;
inline constexpr auto XmlDecodeInfoGetRsp = ContentIfAccepted<InfoGetRspInfo>::Decode;

void Describe(XmlFields& v, InfoPushReqInfo& r);
inline constexpr auto XmlBuildInfoPushReq = QvnBody<InfoPushReqInfo>::Build;
inline constexpr auto XmlDecodeInfoPushReq = QvnBody<InfoPushReqInfo>::Decode;

} // namespace kx
