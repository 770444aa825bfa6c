/*
 * Maps a registration and its answer to elements, leaving out what is not set, with one list for
 * both directions.
 */
#include "xml/KXXmlRegister.h"

namespace kx {

void Describe(XmlFields& v, RegReqInfo& r)
{
    v.Number("ua-type", r.uaType, kIfSet | kAsSigned);
    v.Text("tel-num", r.telNum, kIfSet);
    v.Text("device-id", r.deviceId, kIfSet);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Text("mac-address", r.macAddress, kIfSet);
    v.Text("password", r.password, kIfSet);
    // Peers expect these two spellings.
    v.Number("keve-time", r.keepAliveMs, kIfSet | kAsSigned);
    const auto deviceInfo = [&](XmlFields& info) { info.Text("firmware-vesion", r.firmwareVersion, kIfSet); };
    v.Group("device-info", deviceInfo, kIfSet);
}

void Describe(XmlFields& v, RegRspInfo& r)
{
    // The cast picks the overload for the base record. Without it the call would resolve to this
    // very function and recurse without end.
    Describe(v, static_cast<RetCodeInfo&>(r));
    v.Text("seed", r.seed, kIfSet);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Number("port", r.port, kIfSet);
}

} // namespace kx
