#include "session/KXSession.h"

#include "conn/KXConnUser.h"
#include "platform/Clock.h"
#include "stack/KXStack.h"

namespace kx {

uint32_t NextSessionWord()
{
    static std::atomic<uint64_t> latest{0};
    const uint64_t now = platform::MonotonicMicros() / 1000;
    uint64_t seen = latest;
    uint64_t next = 0;
    do {
        next = std::max(now, seen + 1);
        next += static_cast<uint32_t>(next) == 0 ? 1 : 0;
    } while (!latest.compare_exchange_weak(seen, next));
    return static_cast<uint32_t>(next);
}

Session::Session(std::shared_ptr<CKXConnUser> connection, Mutex& listLock)
    : m_pConnUser(std::move(connection)), m_listLock(listLock), m_registration(m_pConnUser->State())
{}

bool Session::IsRegistered() const
{
    return m_registration.IsRegistered() && !BeganBefore(m_pConnUser->State().epoch);
}

CKXStack& Session::Stack() const
{
    return m_pConnUser->Owner();
}

void Session::Address(const PartyInfo* target)
{
    m_from = m_pConnUser->LocalEndpoint();
    m_to = target != nullptr ? EndpointOf(*target) : m_registration.peer.AsEndpoint();
}

bool Session::Arm(Timer& timer)
{
    return timer.Arm(CKXStack::GetTimerQueue(), Stack().RequestTimeoutMs(), weak_from_this());
}

bool Session::Send(const CKXMsg& msg) const
{
    return m_pConnUser->PackAndSendMsg(msg) == KX_OK;
}

void Session::HeardFromPeer(Heartbeat& heartbeat) const
{
    heartbeat.misses = 0;
    m_pConnUser->SetKeepAliveLost(0);
}

TypeWord Session::LocalToPeer(MsgType type) const
{
    return {Stack().LocalDeviceType(), m_registration.peer.deviceType, type};
}

KXHostEvent Session::Report(uint32_t category, int32_t code, int result, const CKXCallMsgBase* cause) const
{
    KXHostEvent event = MakeEvent(category, code);
    event.data.result = result;
    if (cause != nullptr)
        ShowParties(event, *cause);
    else
        ShowParties(event, m_from, m_to);
    return event;
}

} // namespace kx
