// The connection's unlocks, events and monitors. Its calls are in the instance's list.
#include "conn/KXConnUser.h"

#include "session/KXControlRequest.h"
#include "session/KXMonitor.h"
#include "stack/KXStack.h"

namespace kx {

template <class Kind, class Start>
int CKXConnUser::StartSession(SessionList<Kind>& list, const char* method, const char* idLabel, uint32_t& id,
                              Start start)
{
    const int result = list.Begin(shared_from_this(), [&](Kind& session) {
        const int started = start(session);
        if (started == KX_OK)
            id = session.Id();
        if (idLabel != nullptr)
            KX_LOG(Info) << "CKXConnUser::" << method << "()," << idLabel << session.Id() << ".";
        return started;
    });
    if (result == KX_ERR_NO_MEMORY)
        Note(LogLevel::Error, method, "out of memory.");
    return result;
}

int CKXConnUser::UnlockReq(uint32_t& unlockId, const PartyInfo* target)
{
    return StartSession(m_unlockList, __func__, nullptr, unlockId,
                        [&](CKXUnlock& unlock) { return unlock.UnlockReq(target); });
}

int CKXConnUser::EventReq(uint32_t& eventId, const EventReqInfo& content, const PartyInfo* target)
{
    return StartSession(m_eventList, __func__, "SeqId:", eventId,
                        [&](CKXEvent& event) { return event.EventReq(content, target); });
}

int CKXConnUser::MonitorStartReq(uint32_t& monitorId, const MonitorParam& param, const PartyInfo* target)
{
    return StartSession(m_monitorList, __func__, "MonitorId:", monitorId,
                        [&](CKXMonitor& monitor) { return monitor.MonitorStartReq(target, param); });
}

int CKXConnUser::MonitorStopReq(uint32_t monitorId, bool establishedOnly)
{
    const Guard guard(m_monitorList.Lock());
    if (const auto monitor = FindMonitor(monitorId))
        return monitor->MonitorStopReq(establishedOnly);
    Note(LogLevel::Error, __func__, "not find monitor id. monitor id=" + std::to_string(monitorId));
    return KX_ERR_NO_MONITOR_TO_STOP;
}

int CKXConnUser::MonitorRelease(uint32_t monitorId)
{
    const Guard guard(m_monitorList.Lock());
    if (const auto monitor = FindMonitor(monitorId)) {
        RemoveMonitor(*monitor);
        return KX_OK;
    }
    Note(LogLevel::Error, __func__, "not find monitor id. monitor id=" + std::to_string(monitorId));
    return KX_ERR_NO_MONITOR_TO_RELEASE;
}

std::shared_ptr<CKXUnlock> CKXConnUser::FindUnlock(uint32_t unlockId) const
{
    return m_unlockList.FindById(unlockId);
}

std::shared_ptr<CKXEvent> CKXConnUser::FindEvent(uint32_t eventId) const
{
    return m_eventList.FindById(eventId);
}

std::shared_ptr<CKXMonitor> CKXConnUser::FindMonitor(uint32_t monitorId) const
{
    return m_monitorList.FindById(monitorId);
}

/// Door units do not always repeat both words, so one will do; but the best match wins.
std::shared_ptr<CKXMonitor> CKXConnUser::FindMonitorByMsg(SessionId id) const
{
    const Guard guard(m_monitorList.Lock());
    if (auto both = m_monitorList.Find([&](const CKXMonitor& m) { return m.GetSessionId() == id; }))
        return both;
    if (auto low = m_monitorList.Find([&](const CKXMonitor& m) { return m.GetSessionId().low == id.low; }))
        return low;
    return m_monitorList.Find(
        [&](const CKXMonitor& m) { return id.high != 0 && m.GetSessionId().high == id.high; });
}

void CKXConnUser::RemoveUnlock(const CKXUnlock& unlock)
{
    m_unlockList.Remove(unlock);
}

void CKXConnUser::RemoveEvent(const CKXEvent& event)
{
    m_eventList.Remove(event);
}

void CKXConnUser::RemoveMonitor(const CKXMonitor& monitor)
{
    m_monitorList.Remove(monitor);
}

void CKXConnUser::DropSessions(uint64_t epoch)
{
    const auto isOlder = [&](const Session& session) { return session.BeganBefore(epoch); };
    m_unlockList.RemoveIf(isOlder);
    m_monitorList.RemoveIf(isOlder);
    m_owner->InitCallStatus(*this, epoch);
}

void CKXConnUser::DropEvents()
{
    m_eventList.RemoveIf([](const Session&) { return true; });
}

} // namespace kx
