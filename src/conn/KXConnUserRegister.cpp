// Registering, staying registered and registering again. Whatever fails, a connection that is not idle
// has a timer running that will move it on.
#include "conn/KXConnUser.h"

#include "msg/KXMsgType.h"
#include "runtime/KXIdCounter.h"
#include "runtime/KXMd5.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {
namespace {

IdCounter g_connectionIds;

int RegistrationResult(uint16_t status)
{
    switch (status) {
    case KX_STATUS_802:
        return KX_RESULT_STATUS_802;
    case KX_STATUS_806:
        return KX_RESULT_STATUS_806;
    case KX_STATUS_CHALLENGE:
        return KX_RESULT_CHALLENGE;
    case KX_STATUS_809:
        return KX_RESULT_STATUS_809;
    default:
        return OkOrRefused(status);
    }
}

void NoteRegisterTimeout(const char* what, const PeerInfo& peer)
{
    KX_LOG(Error) << "CKXConnUser::OnTimerEvent() : " << what << " deviceid=" << peer.deviceId
                  << ",per ip=" << peer.ip << " port=" << peer.port << " mac=" << peer.mac << ".";
}

} // namespace

int CKXConnUser::Register(uint32_t& connectionId, const RegisterInfo& info,
                          std::optional<uint32_t> keepAlivePeriodMs)
{
    const Transition step(*this);
    if (m_retired)
        return KX_ERR_NO_INSTANCE;

    m_id = g_connectionIds.Next();
    ChangeState([](ConnState& state) { ++state.epoch; });
    m_register = info;
    m_keepAlivePeriodMs = keepAlivePeriodMs.value_or(m_keepAlivePeriodMs);
    m_bIsClient = true;

    const int result = Approach(__func__, "init udp socket error.", "socket connect error.");
    if (result != KX_OK) {
        CloseSocket();
        SetStatus(RegisterStatus::Idle);
    }
    connectionId = result == KX_OK ? Id() : 0;
    return result;
}

/// Makes a new socket, and sends the register request as soon as that can carry it.
int CKXConnUser::Approach(const char* method, const char* udpFailure, const char* tcpFailure)
{
    const auto address = platform::Address::Parse(m_state.peer.ip, m_state.peer.port);
    m_peerAddress = address.value_or(platform::Address{});

    const bool isTcp = CKXStack::GetTransportMode() == Transport::Tcp;
    if (!address || (!isTcp && !InitCmdSockUDP())) {
        Note(LogLevel::Error, method, isTcp ? tcpFailure : udpFailure);
        return RecordError(KX_ERR_SOCKET);
    }
    const Connection connection = isTcp ? Connect() : Connection::Made;
    if (connection == Connection::Failed) {
        Note(LogLevel::Error, method, tcpFailure);
        return RecordError(KX_ERR_FAILED);
    }
    return connection == Connection::Made ? RegisterReq(TextOf(m_register.password)) : KX_OK;
}

int CKXConnUser::RegisterReq(std::string_view password)
{
    Timer timer;
    if (!Arm(timer, m_owner->RequestTimeoutMs())) {
        Note(LogLevel::Error, __func__, "settimer failed.");
        return RecordError(KX_ERR_TIMER);
    }

    m_reqseq = NextTransId();
    const TypeWord word{static_cast<uint8_t>(m_register.localDeviceType),
                        static_cast<uint8_t>(m_register.peerDeviceType), msg::kRegister};
    CKXRegReqMsg request(MsgHeader{word, {}, m_reqseq});
    RegReqInfo& body = request.body;
    body.uaType = m_register.localDeviceType;
    CopyText(body.telNum, m_register.displayName);
    CopyText(body.deviceId, m_register.deviceId);
    CopyText(body.ipAddress, m_register.localAddress);
    CopyText(body.macAddress, m_register.macAddress);
    CopyText(body.firmwareVersion, m_register.firmwareVersion);
    SetText(body.password, password);
    body.keepAliveMs = m_keepAlivePeriodMs;
    if (PackAndSendMsg(request) != KX_OK) {
        Note(LogLevel::Error, __func__, "send data failed.");
        return RecordError(KX_ERR_SOCKET);
    }

    CancelLogged(m_guardTimer, __func__, "ReRegister");
    CancelLogged(m_registerTimer, __func__, "Register");
    m_registerTimer = std::move(timer);
    KX_LOG(Info) << "CKXConnUser--> RegisterReq::start a Register,reqseq:" << m_reqseq << ".";
    SetStatus(RegisterStatus::Registering);
    return KX_OK;
}

/// A request that could not be sent in the middle of a registration counts as one that was lost.
void CKXConnUser::AwaitTimeoutInstead()
{
    if (Arm(m_registerTimer, m_owner->RequestTimeoutMs()))
        SetStatus(RegisterStatus::Registering);
    else
        GiveUp();
}

void CKXConnUser::ReRegister()
{
    m_autoRetry = true;
    CancelLogged(m_guardTimer, __func__, "ReRegister");
    // The guard covers an attempt that does not get as far as its request.
    const auto twoTimeouts = std::min<uint64_t>(2 * uint64_t{m_owner->RequestTimeoutMs()}, UINT32_MAX);
    if (Arm(m_guardTimer, static_cast<uint32_t>(twoTimeouts))) {
        Approach(__func__, "init udp socket failed.", "tcp connect failed.");
        return;
    }
    Note(LogLevel::Error, __func__, "settimer failed.");
    RecordError(KX_ERR_TIMER);
    GiveUp();
}

/// Resets, and registers again under the same connection id.
void CKXConnUser::StartOver()
{
    const bool wasClient = m_bIsClient;
    GiveUp();
    m_bIsClient = wasClient;
    ReRegister();
}

void CKXConnUser::GiveUp()
{
    CloseSocket();
    Init();
    m_autoRetry = false;
}

int CKXConnUser::ReleaseRegister()
{
    const Transition step(*this);
    KX_LOG(Info) << "CKXConnUser::ReleaseRegister().";
    GiveUp();
    m_unregistering = false;
    return KX_OK;
}

void CKXConnUser::CancelLogged(Timer& timer, const char* method, const char* name)
{
    if (timer.Cancel())
        Note(LogLevel::Info, method, std::string("cancel ") + name + " timer.");
}

void CKXConnUser::OnConnect(SocketId socket)
{
    Transition step(*this);
    if (socket != m_socket.id || m_state.status != RegisterStatus::Connecting)
        return;
    m_connectingTimer.Cancel();
    ReadLocalIp(); // some systems name the interface only once the connect is through
    SetStatus(RegisterStatus::Connected);
    if (RegisterReq(TextOf(m_register.password)) == KX_OK)
        return;

    Note(LogLevel::Error, __func__, "register request failed.");
    if (step.AskHost(KX_EVENT_REGISTRATION, KX_RESULT_NOT_SENT))
        AwaitTimeoutInstead();
}

void CKXConnUser::OnDisConnect(SocketId socket)
{
    Transition step(*this);
    if (socket != m_socket.id)
        return;
    Note(LogLevel::Info, __func__, "connection closed.");
    CloseSocket();
    if (m_unregistering) {
        // We asked for the end, so it is no news; the request still reports its outcome.
        ReleaseRegister();
        return;
    }

    const std::optional<int> reply = step.AskHost(KX_EVENT_CONNECTION, KX_RESULT_CONNECTION_LOST);
    if (reply == KX_REGISTER_AGAIN && m_state.peer.IsDoorUnitOrServer())
        StartOver();
    else if (reply)
        GiveUp();
}

int CKXConnUser::OnRegisterRsp(CKXRegRspMsg& answer)
{
    Transition step(*this);
    const WireHeader& header = answer.header;
    KX_LOG(Info) << "CKXConnUser::OnRegisterRsp() : shorttel=" << m_owner->Identity().shortNumber
                 << " reqseq=" << m_reqseq << " rspseq=" << header.cseq << " rsp code=" << header.status
                 << ".";
    if (header.cseq != m_reqseq) {
        KX_LOG(Error) << "CKXConnUser::OnRegisterRsp() : invalid transid. req transid=" << m_reqseq
                      << " rsp transid=" << header.cseq << " deviceid=" << m_state.peer;
        return KX_RESULT_OTHER;
    }
    if (m_state.status != RegisterStatus::Registering) {
        Note(LogLevel::Error, __func__, "invalid status.");
        return KX_RESULT_OTHER;
    }
    CancelLogged(m_registerTimer, __func__, "Register");
    CancelLogged(m_guardTimer, __func__, "ReRegister");

    // A grant or a challenge that cannot be read grants and asks nothing: the host hears of a refusal.
    const bool usesBody = answer.IsOk() || header.status == KX_STATUS_CHALLENGE;
    const bool isUnreadable = usesBody && answer.IsBroken();
    if (answer.IsOk() && !isUnreadable) {
        step.AskHost(KX_EVENT_REGISTRATION, AcceptRegistration(answer));
        return KX_OK;
    }

    const bool isChallenge = header.status == KX_STATUS_CHALLENGE && !isUnreadable;
    KXHostEvent event = MakeEvent(KX_EVENT_REGISTRATION,
                                  isUnreadable ? KX_RESULT_REFUSED : RegistrationResult(header.status));
    KXChallenge& challenge = *KXChallengeOf(&event);
    if (isChallenge) {
        CopyText(challenge.nonce, answer.body.seed);
        CopyText(challenge.password, m_register.password);
    } else {
        SetStatus(RegisterStatus::Idle);
    }

    const std::optional<int> reply = step.AskHost(event);
    if (isChallenge && reply == KX_ANSWER_CHALLENGE) {
        // The digest is good for this nonce only, so the record keeps the password.
        const int result = RegisterReq(Md5HexDigest(TextOf(challenge.password), TextOf(challenge.nonce)));
        if (result != KX_OK)
            AwaitTimeoutInstead();
        return result;
    }
    if (reply)
        AfterRefusal(*reply);
    return -1;
}

/// Returns the result for the host.
int CKXConnUser::AcceptRegistration(const CKXRegRspMsg& answer)
{
    m_autoRetry = false;
    ChangeState([&](ConnState& state) {
        CopyText(state.registerAddr.host, answer.body.ipAddress);
        state.registerAddr.port = answer.body.port;
    });
    if (!Arm(m_keepAliveTimer, m_keepAlivePeriodMs)) {
        Note(LogLevel::Error, "OnRegisterRsp", "set keepalive timer failed.");
        CloseSocket();
        SetStatus(RegisterStatus::Idle);
        return KX_RESULT_OTHER;
    }

    ChangeState([&](ConnState& state) {
        state.auth = answer.header.auth;
        state.status = RegisterStatus::Registered;
    });
    const PeerInfo& peer = m_state.peer;
    KX_LOG(Info) << "CKXConnUser::OnRegisterRsp() : register ok. per_deviceid=" << peer.deviceId
                 << " per_ip=" << peer.ip << " port=" << peer.port << " per_mac=" << peer.mac << ".";
    return KX_RESULT_OK;
}

void CKXConnUser::AfterRefusal(int reply)
{
    CloseSocket();
    // The next attempt waits for the guard, or a peer that refuses would be asked without a pause.
    m_autoRetry = reply == KX_REGISTER_AGAIN && Arm(m_guardTimer, m_owner->RequestTimeoutMs());
    if (m_autoRetry)
        return;
    if (reply == KX_REGISTER_AGAIN)
        Note(LogLevel::Error, "OnRegisterRsp", "set ReRegister failed.");
    else
        KX_LOG(Info) << "CKXConnUser::OnRegisterRsp() .";
    GiveUp();
}

void CKXConnUser::OnGuardTimer()
{
    Note(LogLevel::Error, "OnTimerEvent", "reregister request timeout.");
    StartOver();
}

void CKXConnUser::OnConnectingTimer(Transition& step)
{
    CloseSocket();
    if (m_autoRetry) {
        Note(LogLevel::Error, "OnTimerEvent", "retry register connect timeout,retry internal.");
        ReRegister();
        return;
    }

    Note(LogLevel::Error, "OnTimerEvent", "retry register connect timeout.");
    const std::optional<int> reply = step.AskHost(KX_EVENT_REGISTRATION, KX_RESULT_FAILED);
    if (reply == KX_REGISTER_AGAIN)
        StartOver();
    else if (reply)
        GiveUp();
}

void CKXConnUser::OnRegisterTimer(Transition& step)
{
    NoteRegisterTimeout("register request timeout.", m_state.peer);
    CloseSocket();
    if (m_autoRetry) {
        NoteRegisterTimeout("register request timeout,retry internal.", m_state.peer);
        ReRegister();
        return;
    }

    const std::optional<int> reply = step.AskHost(KX_EVENT_REGISTRATION, KX_RESULT_TIMEOUT);
    if (reply == KX_REGISTER_AGAIN) {
        NoteRegisterTimeout("register request timeout,retry.", m_state.peer);
        SetStatus(RegisterStatus::Idle);
        ReRegister();
    } else if (reply) {
        NoteRegisterTimeout("not to retry.", m_state.peer);
        GiveUp();
    }
}

void CKXConnUser::OnKeepAliveTimer(Transition& step)
{
    // Without its timer the registration could never be found lost, so it is lost now.
    if (GetKeepAliveLost() < m_owner->KeepAlive().maxUnanswered &&
        Arm(m_keepAliveTimer, m_keepAlivePeriodMs)) {
        ++m_keepAliveLost;
        if (m_state.peer.IsDoorUnitOrServer())
            KeepAliveReq();
        return;
    }

    CloseSocket();
    Note(LogLevel::Error, "OnTimerEvent", "keepalive timeout,retry internal.");
    const std::optional<int> reply = step.AskHost(KX_EVENT_CONNECTION, KX_RESULT_KEEPALIVE_LOST);
    if (!reply)
        return;
    const bool again = reply == KX_REGISTER_AGAIN;
    KX_LOG(Info) << "CKXConnUser::OnTimerEvent() bIsClient:" << int{m_bIsClient}
                 << " go to ReRegister:" << (again ? "auto reg" : "breakto reg") << ".";
    if (again && m_bIsClient) {
        Note(LogLevel::Error, "OnTimerEvent", "keepalive timeout,auto retry.");
        StartOver();
    } else {
        GiveUp();
    }
}

void CKXConnUser::KeepAliveReq()
{
    if (PackAndSendMsg(CKXKeepAliveReqMsg(HeaderToPeer(msg::kKeepAlive, NextTransId()))) == KX_OK)
        return;
    Note(LogLevel::Error, __func__, "send data failed.");
    RecordError(KX_ERR_SOCKET);
}

/// The cseq is not looked at: a late answer shows the peer alive as well as a prompt one.
int CKXConnUser::OnKeepAliveRsp(CKXKeepAliveRspMsg& answer)
{
    if (!answer.IsOk()) {
        Note(LogLevel::Error, __func__, "command refused.");
        return -1;
    }
    const ConnState state = State();
    if (!CheckRegistered(__func__, state))
        return KX_ERR_WRONG_STATE;
    if (!CheckAuth(__func__, state, answer))
        return KX_ERR_AUTH;
    SetKeepAliveLost(0);
    return KX_OK;
}

} // namespace kx
