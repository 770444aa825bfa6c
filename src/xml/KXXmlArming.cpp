#include "xml/KXXmlArming.h"

namespace kx {
namespace {

void DescribeModule(XmlFields& v, ModuleStateInfo& r)
{
    v.Number("address", r.address);
    v.Number("state", r.state);
}

void DescribeChannel(XmlFields& v, ChannelInfo& r)
{
    v.Number("channel", r.channel);
    v.Text("desc", r.desc);
}

} // namespace

void Describe(XmlFields& v, AlarmIOQueryRspInfo& r)
{
    v.List("moduleState", r.moduleState, r.moduleStateCount, DescribeModule, kAnySibling);
}

void Describe(XmlFields& v, AlarmArmReqInfo& r)
{
    v.Number("mode", r.mode);
    v.Text("destUserId", r.destUserId);
}

void Describe(XmlFields& v, AlarmArmRspInfo& r)
{
    v.List("channelInfo", r.channelInfo, r.channelInfoCount, DescribeChannel, kAnySibling);
}

void Describe(XmlFields& v, AlarmDisArmReqInfo& r)
{
    v.Text("destUserId", r.destUserId);
}

void Describe(XmlFields& v, AlarmStatusNotifyReqInfo& r)
{
    v.Text("destUserId", r.destUserId, kIfSet);
    v.Number("status", r.status);
    v.Number("channelCount", r.channelCount);
    v.Text("channelStaus", r.channelStaus, kIfSet); // peers expect this spelling
}

void Describe(XmlFields& v, AlarmCancelNotifyReqInfo& r)
{
    v.Number("mode", r.mode);
}

void Describe(XmlFields& v, ArmPwdNotifyReqInfo& r)
{
    v.Text("password", r.password, kIfSet);
}

} // namespace kx
