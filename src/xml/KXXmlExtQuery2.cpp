#include "xml/KXXmlExtQuery2.h"

namespace kx {
namespace {

/// Peers may use either spelling. Where both arrive, the one that is read last holds.
template <class Record> void DescribeDeviceId(XmlFields& v, Record& r)
{
    v.Text("device-id", r.deviceId, kIfSet);
    v.Text("device-Id", r.deviceId, kReadOnly);
}

} // namespace

void Describe(XmlFields& v, ExtQuery2ReqInfo& r)
{
    DescribeDeviceId(v, r);
}

void Describe(XmlFields& v, ExtQuery2RspInfo& r)
{
    DescribeDeviceId(v, r);
    v.Text("virt-code", r.virtCode, kIfSet);
}

} // namespace kx
