#include "conn/KXConnUser.h"

#include "runtime/KXExportGuard.h"
#include "runtime/KXIdCounter.h"
#include "stack/KXStack.h"

#include <utility>

namespace kx {

uint32_t NextTransId()
{
    static IdCounter transIds;
    return transIds.Next();
}

Endpoint PeerInfo::AsEndpoint() const
{
    Endpoint endpoint{deviceType};
    CopyText(endpoint.displayName, displayName);
    CopyText(endpoint.deviceId, deviceId);
    CopyText(endpoint.host, ip);
    return endpoint;
}

CKXLogRecorder& operator<<(CKXLogRecorder& line, const PeerInfo& peer)
{
    return line << peer.deviceId << " ip=" << peer.ip << " port=" << peer.port << " mac=" << peer.mac << ".";
}

CKXConnUser::Transition::Transition(CKXConnUser& connection)
    : m_connection(connection), m_guard(connection.m_lock)
{
    ++m_connection.m_transitions;
}

CKXConnUser::Transition::~Transition()
{
    if (--m_connection.m_transitions > 0 || !std::exchange(m_connection.m_wasReset, false))
        return;
    m_connection.ForgetPassingPeer();
    const uint64_t epoch = m_connection.m_state.epoch;
    m_guard.UnLock();
    Survive([&] { m_connection.DropSessions(epoch); });
}

std::optional<int> CKXConnUser::Transition::AskHost(KXHostEvent& event)
{
    const uint64_t epoch = m_connection.m_state.epoch;
    const uint32_t connectionId = m_connection.m_id;
    std::optional<int> reply;
    --m_connection.m_transitions;
    {
        const Unguard calling(m_guard);
        reply = m_connection.m_owner->NotifyHost(connectionId, 0, event);
    }
    ++m_connection.m_transitions;
    return m_connection.m_state.epoch == epoch ? reply : std::nullopt;
}

std::optional<int> CKXConnUser::Transition::AskHost(uint32_t category, int result)
{
    KXHostEvent event = MakeEvent(category, result);
    return AskHost(event);
}

CKXConnUser::CKXConnUser(std::shared_ptr<CKXStack> owner, const RegisterInfo& info)
    : m_owner(std::move(owner)), m_keepAlivePeriodMs(m_owner->KeepAlive().periodMs)
{
    if (static_cast<int32_t>(m_keepAlivePeriodMs) <= 0)
        m_keepAlivePeriodMs = CKXStack::kDefaultKeepAlivePeriodMs;

    CopyText(m_state.localIp, info.localAddress);
    m_state.peer.deviceType = static_cast<uint8_t>(info.peerDeviceType);
    CopyText(m_state.peer.deviceId, info.peerDeviceId);
    CopyText(m_state.peer.ip, info.peerHost);
    m_state.peer.port = info.peerPort;
}

void CKXConnUser::Retire()
{
    {
        const Transition step(*this);
        m_retired = true;
        ReleaseRegister();
    }
    DropEvents();

    const Guard guard(m_pendingLock);
    m_pending.clear();
}

/// Back to idle. The socket, the connection id, the register record and the pending requests stay.
void CKXConnUser::Init()
{
    KX_LOG(Info) << "CKXConnUser::Init() : init connection.";
    ChangeState([](ConnState& state) {
        state.status = RegisterStatus::Idle;
        state.auth = 0;
        ++state.epoch;
    });
    SetKeepAliveLost(0);
    for (Timer* timer : {&m_connectingTimer, &m_registerTimer, &m_guardTimer, &m_keepAliveTimer})
        timer->Cancel();
    m_bIsClient = false;
    m_wasReset = true;
}

/// Only door units and the server keep their connection once it has come to rest. This waits for the end
/// of the step: a thread that missed the address between a reset and a new start would make a second one.
void CKXConnUser::ForgetPassingPeer()
{
    if (m_state.peer.IsDoorUnitOrServer() || m_state.status != RegisterStatus::Idle || m_autoRetry)
        return;
    ChangeState([](ConnState& state) {
        SetText(state.peer.ip, "");
        state.peer.port = 0;
    });
}

ConnState CKXConnUser::State() const
{
    const Guard guard(m_stateLock);
    return m_state;
}

void CKXConnUser::SetStatus(RegisterStatus status)
{
    ChangeState([&](ConnState& state) { state.status = status; });
}

Endpoint CKXConnUser::LocalEndpoint() const
{
    const LocalInfo identity = m_owner->Identity();
    Endpoint endpoint{static_cast<uint8_t>(identity.deviceType)};
    CopyText(endpoint.displayName, identity.displayName);
    CopyText(endpoint.deviceId, identity.deviceId);
    CopyText(endpoint.host, State().localIp);
    return endpoint;
}

MsgHeader CKXConnUser::HeaderToPeer(MsgType type, uint32_t cseq) const
{
    const ConnState state = State();
    return {{m_owner->LocalDeviceType(), state.peer.deviceType, type}, {}, cseq, state.auth};
}

std::optional<int> CKXConnUser::Raise(uint32_t id, KXHostEvent& event, uint64_t epoch)
{
    const std::optional<int> result = m_owner->NotifyHost(m_id, id, event);
    return State().epoch == epoch ? result : std::nullopt;
}

bool CKXConnUser::Arm(Timer& timer, uint32_t intervalMs, uint32_t flag)
{
    return timer.Arm(CKXStack::GetTimerQueue(), intervalMs, weak_from_this(), flag);
}

void CKXConnUser::OnTimerEvent(const TimerKey& fired)
{
    if (fired.flag != 0) {
        OnRequestTimer(fired);
        return;
    }
    Transition step(*this);
    if (m_guardTimer.Claim(fired))
        OnGuardTimer();
    else if (m_connectingTimer.Claim(fired))
        OnConnectingTimer(step);
    else if (m_registerTimer.Claim(fired))
        OnRegisterTimer(step);
    else if (m_keepAliveTimer.Claim(fired))
        OnKeepAliveTimer(step);
}

void CKXConnUser::Note(LogLevel level, const char* method, std::string_view what) const
{
    KX_LOG_AT(level) << "CKXConnUser::" << method << "() : " << what << " deviceid=" << Peer();
}

} // namespace kx
