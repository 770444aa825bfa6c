/*
 * Maps what a unit is told of its installation to elements, one function per record for both
 * directions. A grant nests a server and a list of door units, and both use the same entry
 * description. Only the camera list asks for the direction, because its limit is checked
 * differently on writing.
 */
#include "xml/KXXmlServer.h"

namespace kx {
namespace {

void DescribeGranted(XmlFields& v, DeviceAddrInfo& r)
{
    v.Text("tel-num", r.telNum, kIfSet);
    v.Text("device-id", r.deviceId, kIfSet);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Text("display-name", r.displayName, kIfSet);
    v.Number("port", r.port, kIfSet);
}

} // namespace

void Describe(XmlFields& v, GrantConfigInfo& r)
{
    v.Number("ua-type", r.deviceType, kIfSet | kAsSigned);
    v.Text("tel-num", r.telNum, kIfSet);
    v.Text("device-id", r.deviceId, kIfSet);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Group("qmw-info", [&](XmlFields& server) { DescribeGranted(server, r.server); });
    v.Group("qdw-info", [&](XmlFields& list) {
        // There is no count: every entry that is not empty travels, and they close ranks.
        int32_t all = KX_MAX_GRANTED_DOOR_UNITS;
        // With only entries 0 and 2 filled, two elements are written, and a reader finds them at 0
        // and 1.
        list.List("qdw", r.doorUnits, all, DescribeGranted, kIfSet);
    });
}

void Describe(XmlFields& v, WebServiceUrlInfo& r)
{
    v.Text("url", r.url, kIfSet);
    v.Text("user-name", r.userName, kIfSet);
    v.Text("password", r.password, kIfSet);
}

void Describe(XmlFields& v, ServerStateInfo& r)
{
    // A content without this element reads as 0, which keeps it apart from the initial -1.
    v.Number("state", r.state, kZeroIfMissing);
}

void Describe(XmlFields& v, AuthMonitorDevList& r)
{
    // Too high a count writes no cameras at all, not a shortened list. On reading, the count is
    // yet to come, so the limit is left to kRejectOverflow below.
    if (!v.IsReading() && r.count > KX_MAX_MONITOR_DEVICES)
        return;
    const auto describeCamera = [](XmlFields& camera, AuthMonitorDev& entry) {
        camera.Text("device-id", entry.deviceId, kIfSet);
        camera.Text("display-name", entry.displayName, kIfSet);
    };
    v.List("camera", r.entries, r.count, describeCamera, kAnySibling | kRejectOverflow);
}

} // namespace kx
