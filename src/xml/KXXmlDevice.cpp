#include "xml/KXXmlDevice.h"

namespace kx {

void Describe(XmlFields& v, DeviceInfoReq& r)
{
    v.Number("command", r.command);
    v.Text("device-id", r.deviceId);
}

void Describe(XmlFields& v, DeviceInfoRsp& r)
{
    Describe(v, r.subject);
    v.Base64("extra-data", r.extraData, kIfSet);
}

void Describe(XmlFields& v, DevCfgReqInfo& r)
{
    v.Number("type", r.queryType);
}

void Describe(XmlFields& v, DevCfgInfo& r)
{
    v.Number("type", r.type);
    v.Text("type-ext", r.typeExt, kIfSet);
    v.Group("software", [&](XmlFields& software) {
        software.Number("version", r.softwareVersion);
        software.Number("build-date", r.softwareBuildDate);
    });
    v.Group("hardware", [&](XmlFields& hardware) {
        hardware.Number("version", r.hardwareVersion);
        hardware.Number("build-date", r.hardwareBuildDate, kAsSigned);
    });
    v.Text("model", r.model, kIfSet);
    v.Text("device-id", r.deviceId, kIfSet);
    v.Text("serial-no", r.serialNo, kIfSet);
    v.Text("extra-data1", r.extraData, kIfSet);
}

void Describe(XmlFields& v, DevCfgRspInfo& r)
{
    v.Number("type", r.queryType);
    if (r.queryType == KX_DEVCFG_QUERY_INFO && (v.IsReading() || r.info))
        v.Group("info", [&](XmlFields& info) { Describe(info, v.IsReading() ? r.info.emplace() : *r.info); });
}

} // namespace kx
