#include "xml/KXXmlAlarm.h"

#include "xml/KXXmlAgent.h"

namespace kx {

void Describe(XmlFields& v, AlarmInfo& r)
{
    v.Number("alarm-type", r.alarmType, kIfSet);
    v.Number("channel-id", r.channelId, kIfSet);
    v.Number("alarm-status", r.alarmStatus, kIfSet);
    v.Number("alarm-time", r.alarmTime, kIfSet);
}

void Describe(XmlFields& v, AlarmRspInfo& r)
{
    v.Number("ret-code", r.retCode, kIfSet | kWriteOnly);
    v.Text("ret-description", r.retDescription, kIfSet | kWriteOnly);
    v.Text("publish-id", r.publishId, kIfSet);
}

void Describe(XmlFields& v, AlarmReportInfo& r)
{
    v.Base64("extra-data", r.extraData, kIfSet);
}

void Describe(XmlFields& v, AlarmNotifyInfo& r)
{
    v.Record("alarm", r.alarm);
    // Peers expect this spelling.
    v.Group("agent", [&](XmlFields& agent) { DescribeAgent(agent, r.agent, "ua-type", "dispaly-name"); });
}

} // namespace kx
