// Door control and live view, forwarded to their connection.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"

namespace kx {
namespace {

constexpr ForwardRules kDoorRules = kArgumentsFirst | kSaysNoConnection;
constexpr ForwardRules kControlRules = kDoorRules | kRecordsMissing | kRecordsInvalid;

bool DataFits(const EventReqInfo& event)
{
    return event.dataLength >= 0 && static_cast<size_t>(event.dataLength) <= sizeof event.data;
}

} // namespace

int CKXStack::Unlock(uint32_t connectionId, uint32_t* unlockId, const PartyInfo* target)
{
    return Forward(__func__, kControlRules, connectionId, unlockId,
                   [&](CKXConnUser& connection) { return connection.UnlockReq(*unlockId, target); });
}

int CKXStack::Event(uint32_t connectionId, uint32_t* eventId, const EventReqInfo* event,
                    const PartyInfo* target)
{
    return Forward(__func__, kControlRules, connectionId, eventId && event && DataFits(*event),
                   [&](CKXConnUser& connection) { return connection.EventReq(*eventId, *event, target); });
}

int CKXStack::MonitorStart(uint32_t connectionId, uint32_t* monitorId, const MonitorParam* param,
                           const PartyInfo* target)
{
    return Forward(__func__, kDoorRules, connectionId, monitorId && param, [&](CKXConnUser& connection) {
        return connection.MonitorStartReq(*monitorId, *param, target);
    });
}

int CKXStack::MonitorStop(uint32_t connectionId, uint32_t monitorId, uint8_t establishedOnly)
{
    return Forward(__func__, kDoorRules | kRecordsMissing, connectionId, true, [&](CKXConnUser& connection) {
        const int result = connection.MonitorStopReq(monitorId, establishedOnly != 0);
        if (result == KX_OK)
            KX_LOG(Info) << "CKXStack::MonitorStop() : monitorstop request success. connectid="
                         << connectionId << "MonitorId=" << monitorId << ".";
        else
            KX_LOG(Error) << "CKXStack::MonitorStop() : monitorstop request failed. errno=" << result << ".";
        return result;
    });
}

int CKXStack::MonitorRelease(uint32_t connectionId, uint32_t monitorId)
{
    return Forward(__func__, kDoorRules, connectionId, true,
                   [&](CKXConnUser& connection) { return connection.MonitorRelease(monitorId); });
}

} // namespace kx
