/*
 * Maps weather reports and information items to elements, one list for both directions. An answer
 * to a query and an unasked notification carry the same fields, so each pair of records shares a
 * template. The public functions only choose the record type, and the envelope they travel in is
 * chosen in the header.
 */
#include "xml/KXXmlWeather.h"

namespace kx {
namespace {

// Peers expect "tempeture" in this spelling.
void DescribeForecast(XmlFields& v, WeatherInfo& r)
{
    v.Number("weather", r.weather);
    v.Number("day", r.day);
    v.Number("night", r.night);
    v.Text("tempeture", r.tempeture, kIfSet);
    v.Text("wind", r.wind, kIfSet);
}

// Works for any record with these field names; a field added here appears in the answer and the
// notification at once.
template <class Report> void DescribeReport(XmlFields& v, Report& r)
{
    v.Text("date", r.date, kIfSet);
    v.Number("city", r.city);
    v.Number("curWeather", r.curWeather);
    v.Text("curTempeture", r.curTempeture, kIfSet);
    v.Text("curWind", r.curWind, kIfSet);
    // The forecasts follow the current weather as repeated elements; no element announces their
    // number.
    v.List("weatherInfo", r.weatherInfo, r.weatherInfoCount, DescribeForecast, kAnySibling);
}

// Both item records must also have the three file access fields, which go between the time and the
// extra data.
template <class Item> void DescribeItem(XmlFields& v, Item& r)
{
    v.Number("type", r.type);
    v.Text("title", r.title, kIfSet);
    v.Number("time", r.time);
    DescribeFileAccess(v, r);
    v.Text("extData", r.extData, kIfSet);
}

} // namespace

void Describe(XmlFields& v, WeatherGetReqInfo& r)
{
    v.Text("date", r.date, kIfSet);
    v.Number("city", r.city);
}

void Describe(XmlFields& v, WeatherGetRspInfo& r)
{
    DescribeReport(v, r);
}

void Describe(XmlFields& v, WeatherNotifyReqInfo& r)
{
    DescribeReport(v, r);
}

void Describe(XmlFields& v, InfoGetRspInfo& r)
{
    DescribeItem(v, r);
}

void Describe(XmlFields& v, InfoPushReqInfo& r)
{
    DescribeItem(v, r);
}

} // namespace kx
