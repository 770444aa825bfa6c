#include "xml/KXXmlAgent.h"

namespace kx {
namespace {

/// The count that a peer announces only limits the list, which grows with the entries that are there.
void DescribeExtensions(XmlFields& v, ExtensionRspInfo& r)
{
    auto count = static_cast<int32_t>(r.agents.size());
    v.Number("exyension-num", count); // peers expect this spelling
    if (count < 0)
        return;
    v.List("agent", r.agents, static_cast<size_t>(count),
           [](XmlFields& entry, PartyInfo& agent) { DescribeAgent(entry, agent, "end-type", "tel-num"); });
    if (v.IsReading())
        r.hasList = true;
}

} // namespace

void DescribeAgent(XmlFields& v, PartyInfo& agent, const char* typeElement, const char* nameElement)
{
    v.Number(typeElement, agent.deviceType, kIfSet);
    v.Text(nameElement, agent.displayName, kIfSet);
    v.Text("device-id", agent.deviceId, kIfSet);
    v.Text("ip-address", agent.host, kIfSet);
}

void Describe(XmlFields& v, AgentInfo& r)
{
    if (r.notifyState)
        v.Number("notify-state", *r.notifyState);
    DescribeAgent(v, r.party, "end-type", "display-name");
}

void DescribeAgentContent(XmlFields& v, AgentInfo& r)
{
    v.Record("agent-info", r);
}

void Describe(XmlFields& v, ExtensionRspInfo& r)
{
    v.Number("ret-code", r.retCode);
    v.Text("ret-description", r.retDescription, kWriteOnly);
    if (r.retCode == KX_STATUS_OK && (v.IsReading() || !r.agents.empty()))
        v.Group("agent-info", [&](XmlFields& list) { DescribeExtensions(list, r); });
}

} // namespace kx
