/*
 * Maps the smart-home records to the elements of their content, one function per record for
 * reading and writing alike. In some answers the outcome decides what else travels. Where it is an
 * element, it is described before it is tested; two answers have no such element and rely on what
 * the record already holds.
 */
#include "xml/KXXmlSmartHome.h"

namespace kx {
namespace {

// Describes one entry of the camera list in a grant. A type, port or number of 0 still travels,
// while an empty text does not.
void DescribeCamera(XmlFields& v, IpcInfo& r)
{
    v.Number("type", r.type);
    v.Text("ip", r.ip, kIfSet);
    v.Number("port", r.port);
    v.Text("user", r.user, kIfSet);
    v.Text("password", r.password, kIfSet);
    v.Text("rtspUrl", r.rtspUrl, kIfSet);
    v.Number("no", r.no);
}

} // namespace

void Describe(XmlFields& v, DeviceControlReqInfo& r)
{
    v.Text("destUserId", r.destUserId, kIfSet);
    v.Text("deviceId", r.deviceId, kIfSet);
    v.Number("deviceType", r.deviceType);
    v.Number("code", r.code);
    v.Text("value", r.value, kIfSet);
}

void Describe(XmlFields& v, DeviceStateNotifyReqInfo& r)
{
    v.Text("deviceId", r.deviceId, kIfSet);
    v.Number("deviceType", r.deviceType);
    v.Number("code", r.code);
    v.Text("value", r.value, kIfSet);
}

void Describe(XmlFields& v, SceneControlReqInfo& r)
{
    v.Text("destUserId", r.destUserId, kIfSet);
    v.Text("sceneId", r.sceneId, kIfSet);
}

void Describe(XmlFields& v, SceneControlDeviceFailReqInfo& r)
{
    v.Text("destUserId", r.destUserId, kIfSet);
    v.Text("deviceId", r.deviceId, kIfSet);
    v.Number("deviceType", r.deviceType);
}

void Describe(XmlFields& v, SceneChangeNotifyReqInfo& r)
{
    v.Text("sceneId", r.sceneId, kIfSet);
}

void Describe(XmlFields& v, Scene2ArmStateGetRspInfo& r)
{
    // The result is no element here, so it must stand in the record before this runs. With any
    // value but 0 nothing is written, and a read leaves both fields as they were.
    if (r.result != 0)
        return;
    v.Text("sceneId", r.sceneId, kIfSet);
    v.Number("armState", r.armState);
}

void Describe(XmlFields& v, GetConfigVerReqInfo& r)
{
    v.Number("type", r.type);
}

void Describe(XmlFields& v, GetConfigVerRspInfo& r)
{
    v.Number("result", r.result);
    v.Number("type", r.type);
    // On reading, this tests the result just received, so it must stay behind that line. A result
    // of 3 leaves the version unwritten, or untouched in the record.
    if (r.result == 0)
        v.Number("version", r.version);
}

void Describe(XmlFields& v, DownloadConfigRspInfo& r)
{
    v.Number("result", r.result);
    v.Number("type", r.type);
    if (r.result == 0)
        DescribeFileAccess(v, r);
}

void Describe(XmlFields& v, ConfigUploadNotifyReqInfo& r)
{
    v.Number("type", r.type);
    DescribeFileAccess(v, r);
}

void Describe(XmlFields& v, ConfigUploadStartRspInfo& r)
{
    // As with the arm state, the result must be known beforehand; a refusal then gives away
    // neither address nor login.
    if (r.result != 0)
        return;
    v.Number("type", r.type);
    DescribeFileAccess(v, r);
}

void Describe(XmlFields& v, ConfigUploadEndReqInfo& r)
{
    v.Number("type", r.type);
    // Without kIfSet, so an empty address is still written here, unlike in DescribeFileAccess.
    v.Text("fileUrl", r.fileUrl);
}

void Describe(XmlFields& v, ConfigChangeNotifyReqInfo& r)
{
    v.Number("type", r.type);
    v.Number("version", r.version);
}

void Describe(XmlFields& v, AmrDataReportReqInfo& r)
{
    v.Number("type", r.type);
    v.Number("time", r.time);
    v.Text("value", r.value, kIfSet);
}

void Describe(XmlFields& v, IpcGrantReqInfo& r)
{
    // No element states the number of cameras; it follows from how many "info" elements there are.
    v.List("info", r.info, r.count, DescribeCamera, kAnySibling);
}

} // namespace kx
