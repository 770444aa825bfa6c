// One connection to one peer: its socket, its registration, its requests and its sessions.
#pragma once

#include "conn/KXConnState.h"
#include "conn/KXFamily.h"
#include "msg/KXRegisterMsg.h"
#include "msg/KXServiceMsg.h"
#include "msg/KXSmartHomeMsg.h"
#include "msg/KXSystemMsg.h"
#include "runtime/KXSockList.h"
#include "runtime/KXTimerQueue.h"
#include "session/KXSessionList.h"

#include <unordered_map>

namespace kx {

class CKXEvent;
class CKXMonitor;
class CKXStack;
class CKXUnlock;

/// From the process-wide counter; never 0.
uint32_t NextTransId();

struct PendingRequest {
    uint32_t kind = 0;
    uint32_t connectionId = 0; ///< when it was sent
    Timer timer;               ///< its flag is the trans id
};

/// Locks, outermost first: a session or call list's; the connection's; the pending requests'; the state's.
class CKXConnUser : public std::enable_shared_from_this<CKXConnUser> {
public:
    /// One step of the registration, under the connection lock. The list locks come before that lock, so
    /// the sessions that a reset ends are dropped only when the outermost step is over.
    class Transition {
    public:
        explicit Transition(CKXConnUser& connection);
        ~Transition();
        Transition(const Transition&) = delete;
        Transition& operator=(const Transition&) = delete;

        /// Raises a connection or registration event with the lock let go. Nothing comes back when the
        /// registration was ended or begun anew meanwhile: the rest of the step is void then.
        std::optional<int> AskHost(KXHostEvent& event);
        std::optional<int> AskHost(uint32_t category, int result);

    private:
        CKXConnUser& m_connection;
        Guard m_guard;
    };

    // The object (KXConnUser.cpp)
    CKXConnUser(std::shared_ptr<CKXStack> owner, const RegisterInfo& info);
    /// Ends everything for good, without a word to peer or host.
    void Retire();

    CKXStack& Owner() const { return *m_owner; }
    uint32_t Id() const { return m_id; }
    SocketId Socket() const { return m_socketId; }
    ConnState State() const;
    PeerInfo Peer() const { return State().peer; }
    /// The instance's identity, at this connection's address.
    Endpoint LocalEndpoint() const;
    /// From the local device to the peer, with the connection's auth value.
    MsgHeader HeaderToPeer(MsgType type, uint32_t cseq) const;
    uint32_t GetKeepAliveLost() const { return m_keepAliveLost; }
    void SetKeepAliveLost(uint32_t count) { m_keepAliveLost = count; }

    /// Calls the host. Nothing comes back when the instance or the registration of `epoch` is over after
    /// that; the caller must then stop.
    std::optional<int> Raise(uint32_t id, KXHostEvent& event, uint64_t epoch);
    void OnTimerEvent(const TimerKey& fired);

    // The send path (KXConnUserSocket.cpp)
    /// KX_OK, or KX_ERR_NO_MEMORY, KX_ERR_ENCODE or KX_ERR_SOCKET, which also become the last error.
    int PackAndSendMsg(const CKXMsg& msg);

    // Registration (KXConnUserRegister.cpp, KXConnUserUnRegister.cpp)
    int Register(uint32_t& connectionId, const RegisterInfo& info, std::optional<uint32_t> keepAlivePeriodMs);
    int ReleaseRegister();
    int UnRegister();
    /// These two hold only within a Transition.
    bool IsRetrying() const { return m_autoRetry; }
    bool IsUnregistering() const { return m_unregistering; }
    /// Both do nothing once `socket` is no longer the connection's.
    void OnConnect(SocketId socket);
    void OnDisConnect(SocketId socket);
    int OnRegisterRsp(CKXRegRspMsg& answer);
    int OnKeepAliveRsp(CKXKeepAliveRspMsg& answer);
    int OnUnRegisterReq(CKXUnRegisterReqMsg& request);
    int OnUnRegisterRsp(CKXUnRegisterRspMsg& answer);

    // Dispatch (KXConnUserDispatch.cpp)
    /// Decodes any message but a call's and hands it to its handler, which does all the checking.
    /// KX_RESULT_OTHER when no handler knows the message.
    int ProcessMsg(const DataBlock& first);
    /// The row of a request kind; null when it has none.
    static const Family* FindFamily(uint32_t kind);

    // Sessions (KXConnUserSessions.cpp)
    int UnlockReq(uint32_t& unlockId, const PartyInfo* target);
    int EventReq(uint32_t& eventId, const EventReqInfo& content, const PartyInfo* target);
    int MonitorStartReq(uint32_t& monitorId, const MonitorParam& param, const PartyInfo* target);
    int MonitorStopReq(uint32_t monitorId, bool establishedOnly);
    int MonitorRelease(uint32_t monitorId);
    std::shared_ptr<CKXUnlock> FindUnlock(uint32_t unlockId) const;
    std::shared_ptr<CKXEvent> FindEvent(uint32_t eventId) const;
    std::shared_ptr<CKXMonitor> FindMonitor(uint32_t monitorId) const;
    std::shared_ptr<CKXMonitor> FindMonitorByMsg(SessionId id) const;
    void RemoveUnlock(const CKXUnlock& unlock);
    void RemoveEvent(const CKXEvent& event);
    void RemoveMonitor(const CKXMonitor& monitor);
    /// Under the call-list lock. The first is 0.
    uint32_t NextCallCseq() { return m_callCseq++; }

    // Service requests (KXConnUserService.cpp)
    int AlarmReq(uint32_t& transId, const AlarmInfo& alarm);
    int OnAlarmReq(CKXAlarmReqMsg& request);
    int OnAlarmRsp(CKXAlarmRspMsg& answer);
    int OnStartAlarmReportReq(CKXStartAlarmReportReqMsg& request);
    int OnStartAlarmReportRsp(CKXNotifyRspMsg& answer);
    int OnStopAlarmReportReq(CKXNotifyRspMsg& request);
    int OnStopAlarmReportRsp(CKXNotifyRspMsg& answer);
    int OnNotifyQNWAlarmReq(CKXNotifyQNWAlarmReqMsg& request);
    int OnNotifyQNWAlarmRsp(CKXNotifyRspMsg& answer);
    int ChangeUserPassword(uint32_t& transId, std::string_view oldDigest, std::string_view newDigest);
    int OnChangeUserPassword(CKXPasswordSetReqMsg& request);
    int OnChangeUserPasswordRsp(CKXPasswordSetRspMsg& answer);
    int OnResetPwd(CKXPasswordResetReqMsg& request);
    int OnSetPwdRsp(CKXPasswordSetRspMsg& answer);
    int InfoPublish(const InfoPublishInfo& item);
    int InfoConfirm(const InfoConfirmInfo& item);
    int OnInfoPublish(CKXInfoPublishReqMsg& msg);
    int OnInfoConfirm(CKXInfoConfirmReqMsg& msg);
    int QueryQdwAreaInfo(uint32_t& transId);
    int OnQueryQdwAreaInfoReq(CKXQdwAreaReqMsg& request);
    int OnOnQueryQdwAreaInfoRsp(CKXQdwAreaRspMsg& answer);
    int GetWebServiceUrl(uint32_t& transId);
    int OnGetWebServiceUrlReq(CKXKeepAliveReqMsg& request);
    int OnGetWebServiceUrlRsp(CKXGetWebServiceUrlRspMsg& answer);
    int GetAuthMonitorDevList(uint32_t& transId);
    int OnGetAuthMonitorDevListReq(CKXGetAuthMonitorDevListReqMsg& request);
    int OnGetAuthMonitorDevListRsp(CKXGetAuthMonitorDevListRspMsg& answer);
    int OnNotifyQNWReq(CKXNotifyReqMsg& request);
    int OnNotifyQNWRsp(CKXNotifyRspMsg& answer);
    int OnGrantConfigReq(CKXGrantConfigReqMsg& request);
    int OnGrantConfigRsp(CKXGrantConfigRspMsg& answer);
    int OnStateNotifyQMWReq(CKXStateNotifyQMWReqMsg& request);
    int OnStateNotifyQMWRsp(CKXKeepAliveReqMsg& answer);

    // Those that call the host twice (KXConnUserTwoCalls.cpp)
    int ExtensionQuery(uint32_t& transId, const PartyInfo& party);
    int OnExtensionQueryReq(CKXExtensionReqMsg& request);
    int OnExtensionQueryRsp(CKXExtensionRspMsg& answer);
    int OnGetDeviceInfoReq(CKXGetDevInfoReqMsg& request);
    int OnGetDeviceInfoRsp(CKXGetDevInfoRspMsg& answer);

    // The device configuration and its relay (KXConnUserDevCfg.cpp)
    int OnGetDevConfigReq(CKXGetDevCfgReqMsg& request);
    int OnGetDevConfigRsp(CKXGetDevCfgRspMsg& answer);

    // Smart home (KXConnUserSmartHome.cpp)
    int SH_OnDeviceControlReq(CQvnDeviceControlReqMsg& request);
    int SH_OnDeviceControlRsp(CQvnDeviceControlRspMsg& answer);
    int SH_DeviceStateNotify(uint32_t& transId, const DeviceStateNotifyReqInfo& record);
    int SH_OnDeviceStateNotifyReq(CQvnDeviceStateNotifyReqMsg& request);
    int SH_OnDeviceStateNotifyRsp(CQvnDeviceStateNotifyRspMsg& answer);
    int SH_OnSceneControlReq(CQvnSceneControlReqMsg& request);
    int SH_OnSceneControlRsp(CQvnSceneControlRspMsg& answer);
    int SH_SceneControlDeviceFail(uint32_t& transId, const SceneControlDeviceFailReqInfo& record);
    int SH_OnSceneControlDeviceFailReq(CQvnSceneControlDeviceFailReqMsg& request);
    int SH_OnSceneControlDeviceFailRsp(CQvnSceneControlDeviceFailRspMsg& answer);
    int SH_SceneControlEnd(uint32_t& transId, const SceneControlReqInfo& record);
    int SH_OnSceneControlEndReq(CQvnSceneControlEndReqMsg& request);
    int SH_OnSceneControlEndRsp(CQvnSceneControlEndRspMsg& answer);
    int SH_SceneChangeNotify(uint32_t& transId, const SceneChangeNotifyReqInfo& record);
    int SH_OnSceneChangeNotifyReq(CQvnSceneChangeNotifyReqMsg& request);
    int SH_OnSceneChangeNotifyRsp(CQvnSceneChangeNotifyRspMsg& answer);
    int SH_OnScene2ArmStateGetReq(CQvnScene2ArmStateGetReqMsg& request);
    int SH_OnScene2ArmStateGetRsp(CQvnScene2ArmStateGetRspMsg& answer);
    int SH_GetConfigVer(uint32_t& transId, const GetConfigVerReqInfo& record);
    int SH_OnGetConfigVerReq(CQvnGetConfigVerReqMsg& request);
    int SH_OnGetConfigVerRsp(CQvnGetConfigVerRspMsg& answer);
    int SH_DownloadConfig(uint32_t& transId, const GetConfigVerReqInfo& record);
    int SH_OnDownloadConfigReq(CQvnDownloadConfigReqMsg& request);
    int SH_OnDownloadConfigRsp(CQvnDownloadConfigRspMsg& answer);
    int SH_OnConfigUploadNotifyReq(CQvnConfigUploadNotifyReqMsg& request);
    int SH_OnConfigUploadNotifyRsp(CQvnConfigUploadNotifyRspMsg& answer);
    int SH_ConfigUploadStart(uint32_t& transId, const GetConfigVerReqInfo& record);
    int SH_OnConfigUploadStartReq(CQvnConfigUploadStartReqMsg& request);
    int SH_OnConfigUploadStartRsp(CQvnConfigUploadStartRspMsg& answer);
    int SH_ConfigUploadEnd(uint32_t& transId, const ConfigUploadEndReqInfo& record);
    int SH_OnConfigUploadEndReq(CQvnConfigUploadEndReqMsg& request);
    int SH_OnConfigUploadEndRsp(CQvnConfigUploadEndRspMsg& answer);
    int SH_ConfigChangeNotify(uint32_t& transId, const ConfigChangeNotifyReqInfo& record);
    int SH_OnConfigChangeNotifyReq(CQvnConfigChangeNotifyReqMsg& request);
    int SH_OnConfigChangeNotifyRsp(CQvnConfigChangeNotifyRspMsg& answer);
    int AmrDataReport(uint32_t& transId, const AmrDataReportReqInfo& record);
    int OnAmrDataReportReq(CQvnAmrDataReportReqMsg& request);
    int OnAmrDataReportRsp(CQvnAmrDataReportRspMsg& answer);
    int IPCGrant(uint32_t& transId, const IpcGrantReqInfo& record);
    int OnIPCGrantReq(CQvnIpcGrantReqMsg& request);
    int OnIPCGrantRsp(CQvnIpcGrantRspMsg& answer);

    // Weather and information (KXConnUserWeather.cpp)
    int WeatherGet(uint32_t& transId, const WeatherGetReqInfo& record);
    int OnWeatherGetReq(CQvnWeatherGetReqMsg& request);
    int OnWeatherGetRsp(CQvnWeatherGetRspMsg& answer);
    int OnWeatherPushReq(CQvnWeatherNotifyReqMsg& request);
    int OnWeatherPushRsp(CQvnWeatherNotifyRspMsg& answer);
    int InfoGet(uint32_t& transId, const GetConfigVerReqInfo& record);
    int OnInfoGetReq(CQvnInfoGetReqMsg& request);
    int OnInfoGetRsp(CQvnInfoGetRspMsg& answer);
    int OnInfoPushReq(CQvnInfoPushReqMsg& request);
    int OnInfoPushRsp(CQvnInfoPushRspMsg& answer);

    // Arming (KXConnUserArming.cpp)
    int OnAlarmIOQueryReq(CQvnAlarmIOQueryReqMsg& request);
    int OnAlarmIOQueryRsp(CQvnAlarmIOQueryRspMsg& answer);
    int OnAlarmArmReq(CQvnAlarmArmReqMsg& request);
    int OnAlarmArmRsp(CQvnAlarmArmRspMsg& answer);
    int OnAlarmDisArmReq(CQvnAlarmDisArmReqMsg& request);
    int OnAlarmDisArmRsp(CQvnAlarmDisArmRspMsg& answer);
    int AlarmArmStatusNotify(uint32_t& transId, const AlarmStatusNotifyReqInfo& record);
    int OnAlarmArmStatusNotifyReq(CQvnAlarmStatusNotifyReqMsg& request);
    int OnAlarmArmStatusNotifyRsp(CQvnAlarmStatusNotifyRspMsg& answer);
    int AlarmCancelNotify(uint32_t& transId, const AlarmCancelNotifyReqInfo& record);
    int OnAlarmCancelNotifyReq(CQvnAlarmStatusNotifyReqMsg& request);
    int OnAlarmCancelNotifyRsp(CQvnAlarmStatusNotifyRspMsg& answer);
    int OnArmPwdQueryReq(CArmPwdQueryReqMsg& request);
    int OnArmPwdQueryRsp(CArmPwdQueryRspMsg& answer);
    int ArmPwdChgNotify(uint32_t& transId, const ArmPwdNotifyReqInfo& record);
    int OnArmPwdChgNotifyReq(CArmPwdNotifyReqMsg& request);
    int OnArmPwdChgNotifyRsp(CArmPwdNotifyRspMsg& answer);

    // Extension query 2 (KXConnUserExtension2.cpp)
    int ExtensionQuery2(uint32_t& transId, const ExtQuery2ReqInfo& record);
    int OnExtensionQuery2Req(CKXExtQuery2ReqMsg& request);
    int OnExtensionQuery2Rsp(CKXExtQuery2RspMsg& answer);

private:
    // The steps of every request family (KXConnUserFamily.cpp). `method` is the caller's name in the log.

    /// Arms, sends, records and writes the trans id, as one step that the answer cannot overtake.
    int SendRequest(const Family& family, const char* method, CKXMsg& request, uint32_t& transId);

    template <class Request>
    int Send(const Family& family, const char* method, uint32_t& transId,
             const typename Request::Record& body)
    {
        Request request;
        request.body = body;
        return SendRequest(family, method, request, transId);
    }

    /// Checks a peer's request, has `consult` put it before the host, and answers. A broken one is refused
    /// unasked.
    int ServeRequest(const Family& family, const char* method, const CKXMsg& request, CKXMsg& answer,
                     FunctionRef<void(Consultation&)> consult);

    /// `consult` takes (Consultation&, Request&, Answer&); see Asking and Taking.
    template <class Answer, class Request, class Consult>
    int Serve(const Family& family, const char* method, Request& request, Consult consult)
    {
        Answer answer;
        if constexpr (std::is_base_of_v<CKXCallMsgBase, Request> &&
                      std::is_base_of_v<CKXCallMsgBase, Answer>) {
            // Peers expect the two ends as they sent them, not swapped.
            answer.from = request.from;
            answer.to = request.to;
        }
        return ServeRequest(family, method, request, answer,
                            [&](Consultation& host) { consult(host, request, answer); });
    }

    /// Checks a peer's answer, ends its pending request and tells the host, after `show` has had its turn.
    int CompleteRequest(const Family& family, const char* method, const CKXMsg& answer, uint16_t status,
                        FunctionRef<void(Outcome&)> show);

    /// For an answer that is judged by its status alone.
    int Complete(const Family& family, const char* method, const CKXMsg& answer);

    /// For one whose content matters, and which is a failure when that is broken. `show` takes
    /// (Outcome&, Answer&); see Showing.
    template <class Answer, class Show>
    int Complete(const Family& family, const char* method, Answer& answer, Show show)
    {
        const bool isUnreadable = answer.IsOk() && answer.IsBroken();
        return CompleteRequest(family, method, answer, isUnreadable ? family.refusal : answer.header.status,
                               [&](Outcome& outcome) { show(outcome, answer); });
    }

    /// Each of these logs why it says no.
    bool CheckRegistered(const char* method, const ConnState& state) const;
    bool CheckAuth(const char* method, const ConnState& state, const CKXMsg& msg) const;
    std::optional<uint32_t> TakePending(const Family& family, const char* method, uint32_t transId);

    void OnRequestTimer(const TimerKey& fired);

    // Messages without an answer (KXConnUserService.cpp)
    int SendOneWay(MsgType type, const char* method, CKXMsg&& msg);
    /// Checks `msg`, and raises `event` with its two ends.
    int ShowOneWay(const char* method, const CKXCallMsgBase& msg, KXHostEvent& event);

    // The relay (KXConnUserDevCfg.cpp)
    /// Sends on a message from another connection, under this one's auth value. KX_ERR_WRONG_STATE unless
    /// registered, else as PackAndSendMsg.
    int Relay(CKXMsg& msg);
    /// Asks the host, then fills `answer` or relays `request`. False when nothing is to be answered.
    bool SettleDevConfigReq(CKXGetDevCfgReqMsg& request, CKXGetDevCfgRspMsg& answer, uint64_t epoch);
    int RelayDevConfigRsp(CKXGetDevCfgRspMsg& answer, uint64_t epoch);

    /// "CKXConnUser::method() : what deviceid=" and the peer tag.
    void Note(LogLevel level, const char* method, std::string_view what) const;

    // All from here to the fields runs under the connection lock.
    template <class Change> void ChangeState(Change change)
    {
        const Guard guard(m_stateLock);
        change(m_state);
    }
    void SetStatus(RegisterStatus status);
    bool Arm(Timer& timer, uint32_t intervalMs, uint32_t flag = 0);
    void Init();
    void ForgetPassingPeer();

    enum class Connection { Failed, UnderWay, Made };
    bool InitCmdSockUDP();
    Connection Connect();
    bool OpenSocket(platform::Protocol protocol, const char* method);
    bool ListSocket(uint32_t flags, const char* method, const char* failure);
    void ReadLocalIp();
    void CloseSocket();
    bool SendDataList(BlockChain chain);
    bool SendData_One(BlockChain block);
    bool SendToStream(BlockChain block);

    int Approach(const char* method, const char* udpFailure, const char* tcpFailure);
    int RegisterReq(std::string_view password);
    void AwaitTimeoutInstead();
    void ReRegister();
    void StartOver();
    void GiveUp();
    void CancelLogged(Timer& timer, const char* method, const char* name);
    int AcceptRegistration(const CKXRegRspMsg& answer);
    void AfterRefusal(int reply);
    void KeepAliveReq();
    void OnGuardTimer();
    void OnConnectingTimer(Transition& step);
    void OnRegisterTimer(Transition& step);
    void OnKeepAliveTimer(Transition& step);
    void EndUnregistration(uint64_t epoch);

    // Sessions; none of these may run under the connection lock.
    /// Writes `id` only when `start` succeeds. With an `idLabel` the log names the id in any case.
    template <class Kind, class Start>
    int StartSession(SessionList<Kind>& list, const char* method, const char* idLabel, uint32_t& id,
                     Start start);
    /// Ends, silently, the unlocks, monitors and calls that were begun before `epoch`.
    void DropSessions(uint64_t epoch);
    void DropEvents();

    const std::shared_ptr<CKXStack> m_owner;
    std::atomic<uint32_t> m_id{0};
    std::atomic<SocketId> m_socketId{kNoSocket};
    std::atomic<uint32_t> m_keepAliveLost{0};

    SessionList<CKXUnlock> m_unlockList{"CKXConnUser::RemoveUnlock(),SeqId:"};
    SessionList<CKXEvent> m_eventList{"CKXConnUser::RemoveEvent(),SeqId:"};
    SessionList<CKXMonitor> m_monitorList{"CKXConnUser::RemoveMonitor(),MonitorId:"};
    uint32_t m_callCseq = 0;

    Mutex m_lock;
    int m_transitions = 0; ///< how deeply they are nested
    bool m_wasReset = false;
    bool m_retired = false;
    RegisterInfo m_register{};
    uint32_t m_keepAlivePeriodMs;
    uint32_t m_reqseq = 0; ///< the trans id of the latest register request
    bool m_bIsClient = false;
    bool m_autoRetry = false; ///< the host has asked us to keep trying
    bool m_unregistering = false;
    NamedSocket m_socket;
    platform::Address m_peerAddress;
    Timer m_connectingTimer, m_registerTimer, m_guardTimer, m_keepAliveTimer;

    Mutex m_pendingLock;
    std::unordered_map<uint32_t, PendingRequest> m_pending; ///< by trans id; outlives a reset

    mutable Mutex m_stateLock;
    ConnState m_state; ///< changed under both locks, so either will do for reading
};

} // namespace kx
