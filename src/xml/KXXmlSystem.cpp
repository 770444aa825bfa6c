/*
 * Maps the pre-registration, area, time and temporary-account records to elements, for reading and
 * writing alike. Two answers begin with a verdict, and the rest of their content follows only when
 * it is KX_STATUS_OK. Both then pass their door units through one template, which checks the
 * announced number against the array before it touches an entry. The order of calls matters, since
 * on reading later steps test what earlier ones have filled in.
 */
#include "xml/KXXmlSystem.h"

namespace kx {
namespace {

/// Unlike other answers, these always carry both elements. True when the rest of the content follows.
bool DescribeVerdict(XmlFields& v, RetCodeInfo& r)
{
    v.Number("ret-code", r.retCode, kRequired);
    // Not taken over on reading: a decoded record has the code but not the peer's wording.
    v.Text("ret-description", r.retDescription, kWriteOnly);
    return r.retCode == KX_STATUS_OK;
}

void DescribeIdentity(XmlFields& v, DeviceAddrInfo& r)
{
    v.Text("tel-num", r.telNum, kIfSet);
    v.Text("device-id", r.deviceId, kIfSet);
}

// The port has no kIfSet here, so it is written even when it is 0.
void DescribeServer(XmlFields& v, DeviceAddrInfo& r)
{
    DescribeIdentity(v, r);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Number("port", r.port);
}

void DescribeDoorUnit(XmlFields& v, DeviceAddrInfo& r)
{
    DescribeIdentity(v, r);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Text("display-name", r.displayName, kIfSet);
    v.Number("port", r.port);
}

void DescribeAreaEntry(XmlFields& v, DeviceAddrInfo& r)
{
    DescribeIdentity(v, r);
    v.Text("display-name", r.displayName, kIfSet);
}

/// Entries travel only under a `num` that the record could hold; true when they did. What is read goes by
/// the elements, whatever their number was said to be.
template <size_t N>
bool DescribeDoorUnits(XmlFields& v, int32_t& num, DeviceAddrInfo (&entries)[N],
                       void (*describeEntry)(XmlFields&, DeviceAddrInfo&))
{
    // Captures num by reference, so each call judges its present value. For an array of 8, the
    // numbers 1 to 8 pass, while 0, -1 and 9 do not.
    const auto hasEntries = [&] { return num >= 1 && num <= static_cast<int32_t>(N); };
    // On reading, num is still unknown and the group must be entered to learn it. On writing, a
    // number out of range leaves the whole group out.
    if (v.IsReading() || hasEntries())
        v.Group("qdw-info", [&](XmlFields& list) {
            // Must come before the list, whose condition tests the number just read.
            list.Number("num", num);
            // The list gets a copy, so num stays as announced: a body that says 3 but holds two
            // entries leaves it at 3.
            if (int32_t count = num; hasEntries())
                list.List("qdw", entries, count, describeEntry);
        });
    return hasEntries();
}

} // namespace

void Describe(XmlFields& v, PrevRegReqInfo& r)
{
    v.Text("tel-num", r.telNum, kIfSet);
}

void Describe(XmlFields& v, PrevRegRspInfo& r)
{
    // A refusal ends here in both directions, so on reading the device stays as the caller passed
    // it.
    if (!DescribeVerdict(v, r))
        return;
    DevInfo& device = r.device;
    v.Text("tel-num", device.telNum, kIfSet);
    v.Text("device-id", device.deviceId, kIfSet);
    DescribeDoorUnits(v, device.count, device.doorUnits, DescribeDoorUnit);
    // The number comes from the peer and may be anything; -4 becomes 0, and one above the limit
    // becomes KX_MAX_DOOR_UNITS.
    if (v.IsReading())
        device.count = std::clamp<int32_t>(device.count, 0, KX_MAX_DOOR_UNITS);
    v.Group("qmw-info", [&](XmlFields& server) { DescribeServer(server, device.server); });
}

void Describe(XmlFields& v, QdwAreaRspInfo& r)
{
    if (!DescribeVerdict(v, r))
        return;
    // The shared template needs an int32_t it can write to, so the count goes through a local and
    // is put back only on reading.
    auto num = static_cast<int32_t>(r.area.count);
    const bool hasEntries = DescribeDoorUnits(v, num, r.area.entries, DescribeAreaEntry);
    // A number out of range becomes 0 here rather than being cut to the limit.
    if (v.IsReading())
        r.area.count = hasEntries ? static_cast<uint32_t>(num) : 0;
}

void Describe(XmlFields& v, NtpInfo& r)
{
    v.Text("TimeValue", r.timeValue, kRequired);
}

void Describe(XmlFields& v, TempAccountReq& r)
{
    v.Number("ua-type", r.deviceType, kIfSet | kAsSigned | kZeroIfMissing);
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Text("mac-address", r.macAddress, kIfSet);
}

void Describe(XmlFields& v, TempAccountInfo& r)
{
    v.Text("ip-address", r.ipAddress, kIfSet);
    v.Text("device-id", r.deviceId, kIfSet);
    // A port of 0 is not written, and a missing one is read as 0, so 0 survives the round trip.
    v.Number("port", r.port, kIfSet | kZeroIfMissing);
    v.Number("ua-type", r.deviceType, kIfSet | kAsSigned | kZeroIfMissing);
    v.Text("tel-num", r.telNum, kIfSet);
    v.Text("t-deviceid", r.tempDeviceId, kIfSet);
}

} // namespace kx
