// The bodies of weather reports and information items.
#pragma once

#include "xml/KXXmlQvn.h"

#include <kxstack/weather.h>

namespace kx {

// Adds kContentIfOk to the shared envelope, so a refused query is answered without content.
// Requests and notifications keep the plain QvnBody.
template <class Record> using QueryAnswerBody = XmlBody<Record, kQvnEnvelope | kContentIfOk>;

void Describe(XmlFields& v, WeatherGetReqInfo& r);
inline constexpr auto XmlBuildWeatherGetReq = QvnBody<WeatherGetReqInfo>::Build;
inline constexpr auto XmlDecodeWeatherGetReq = QvnBody<WeatherGetReqInfo>::Decode;

// Same fields as the notification below, but in the envelope for answers: after a refusal the
// record holds no report.
void Describe(XmlFields& v, WeatherGetRspInfo& r);
inline constexpr auto XmlBuildWeatherGetRsp = QueryAnswerBody<WeatherGetRspInfo>::Build;
inline constexpr auto XmlDecodeWeatherGetRsp = QueryAnswerBody<WeatherGetRspInfo>::Decode;

// Nothing was asked, so there is no refusal to allow for, and the content is needed in any case.
void Describe(XmlFields& v, WeatherNotifyReqInfo& r);
inline constexpr auto XmlBuildWeatherNotifyReq = QvnBody<WeatherNotifyReqInfo>::Build;
inline constexpr auto XmlDecodeWeatherNotifyReq = QvnBody<WeatherNotifyReqInfo>::Decode;

// An item that was asked for; the pushed one has the same elements and differs in its envelope.
void Describe(XmlFields& v, InfoGetRspInfo& r);
inline constexpr auto XmlBuildInfoGetRsp = QueryAnswerBody<InfoGetRspInfo>::Build;
inline constexpr auto XmlDecodeInfoGetRsp = QueryAnswerBody<InfoGetRspInfo>::Decode;

void Describe(XmlFields& v, InfoPushReqInfo& r);
inline constexpr auto XmlBuildInfoPushReq = QvnBody<InfoPushReqInfo>::Build;
inline constexpr auto XmlDecodeInfoPushReq = QvnBody<InfoPushReqInfo>::Decode;

} // namespace kx
