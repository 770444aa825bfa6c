// One local device identity: its settings, its connections and calls, and the way to its host.
#pragma once

#include "runtime/KXCondition.h"
#include "runtime/KXGeneral.h"
#include "session/KXSessionList.h"

#include <kxstack/kxstack.h>

#include <optional>
#include <vector>

namespace kx {

class CKXCall;
class CKXCallMsgBase;
class CKXConnUser;

/// How a forward differs from the usual: look the connection up (KX_ERR_NOT_CONNECTED), then test the
/// arguments, and leave the last-error value alone.
using ForwardRules = unsigned;
constexpr ForwardRules kUsual = 0;
constexpr ForwardRules kArgumentsFirst = 1 << 0;
constexpr ForwardRules kSaysNoConnection = 1 << 1; ///< KX_ERR_NO_CONNECTION in place of KX_ERR_NOT_CONNECTED
constexpr ForwardRules kRecordsMissing = 1 << 2;   ///< the last-error value tells of a missing connection
constexpr ForwardRules kRecordsInvalid = 1 << 3;   ///< and of a bad argument

/// An instance and its connections keep each other alive until Release, which unlinks them at once. They
/// are freed when the last thread that works on them lets go.
class CKXStack : public std::enable_shared_from_this<CKXStack> {
public:
    using ConnPtr = std::shared_ptr<CKXConnUser>;
    using CallPtr = std::shared_ptr<CKXCall>;

    static constexpr uint16_t kBaseUdpPort = 16801;
    static constexpr uint32_t kDefaultKeepAlivePeriodMs = 5000;

    // Life cycle and settings (KXStack.cpp)
    int InitStack(HostCallbackInfo callbackInfo);
    void Release();
    int SetLocalInfo(const LocalInfo* info);
    int GetKeepAliveInfo(KeepAliveInfo* info) const;
    int SetKeepAliveInfo(const KeepAliveInfo* info);
    LocalInfo Identity() const;
    KeepAliveInfo KeepAlive() const;
    uint8_t LocalDeviceType() const { return static_cast<uint8_t>(Identity().deviceType); }
    uint32_t RequestTimeoutMs() const { return KeepAlive().requestTimeoutMs; }
    uint8_t SessionHeartbeat() const { return m_sessionHeartbeat; }
    void SetSessionHeartbeat(uint8_t enabled) { m_sessionHeartbeat = enabled; }

    // The services of the process
    static Transport GetTransportMode() { return CKXGeneral::Instance().GetTransportMode(); }
    static CKXTimerQueue& GetTimerQueue() { return CKXGeneral::Instance().GetTimerQueue(); }
    static CKXMsgBuf& GetMsgBufPool() { return CKXGeneral::Instance().GetMsgBufPool(); }
    static bool AddSockToList(const NamedSocket& socket, const platform::Address& peer, uint32_t flags);
    static void RemoveSockFromList(SocketId socket);

    /// Calls the host, which may do anything meanwhile. Returns its result; or nothing when the instance
    /// was released before or during the call, and then the caller must stop. No lock may be held but the
    /// call list's.
    std::optional<int> NotifyHost(uint32_t connectionId, uint32_t id, KXHostEvent& event);

    // Lookups; each gives the oldest connection that fits, or null
    ConnPtr FindConnUserById(uint32_t connectionId) const;
    ConnPtr FindConnUserByDeviceId(std::string_view peerDeviceId) const;
    ConnPtr FindConnUserBySocket(SocketId socket) const;
    ConnPtr FindConnUser(FunctionRef<bool(const CKXConnUser&)> fits) const;

    // Registration (KXStackRegister.cpp)
    int Register(uint32_t* connectionId, const RegisterInfo* info);
    int Register2(uint32_t* connectionId, const RegisterInfo* info, uint32_t keepAlivePeriodMs);
    int ReleaseRegister(uint32_t connectionId);
    int UnRegister(uint32_t connectionId);
    int GetRegisterIP(uint32_t connectionId, RegisterAddr* address);

    // Door control and live view (KXStackDoor.cpp)
    int Unlock(uint32_t connectionId, uint32_t* unlockId, const PartyInfo* target);
    int Event(uint32_t connectionId, uint32_t* eventId, const EventReqInfo* event, const PartyInfo* target);
    int MonitorStart(uint32_t connectionId, uint32_t* monitorId, const MonitorParam* param,
                     const PartyInfo* target);
    int MonitorStop(uint32_t connectionId, uint32_t monitorId, uint8_t establishedOnly);
    int MonitorRelease(uint32_t connectionId, uint32_t monitorId);

    // Calls (KXStackCall.cpp)
    int Call(uint32_t connectionId, uint32_t* callId, const CallMedia* media, const PartyInfo* callee);
    int CallAccept(uint32_t connectionId, uint32_t callId, const CallMedia* media);
    int CallRefuse(uint32_t connectionId, uint32_t callId);
    int CallCancel(uint32_t connectionId, uint32_t callId, uint8_t delLeaveMsg);
    int CallPreview(uint32_t connectionId, uint32_t callId, const VideoMedia* media);
    int CallLeaveMsg(uint32_t connectionId, uint32_t callId, const AudioMedia* media);
    int CallBye(uint32_t connectionId, uint32_t callId);
    int GetCallStatus(uint32_t connectionId, uint32_t callId);
    int CallRelease(uint32_t connectionId, uint32_t callId);
    /// For a call that has come to its end. Does nothing if the host has released it already.
    void ReleaseCall(const CKXCall& call);
    /// Ends, silently, the calls that were begun on `connection` before `epoch`.
    void InitCallStatus(const CKXConnUser& connection, uint64_t epoch);

    // Received call messages (KXStackCallRouting.cpp)
    /// Null for an unknown command or a body that cannot be read.
    static std::unique_ptr<CKXCallMsgBase> DecodeMsgEx(const DataBlock& first);
    /// Hands what DecodeMsgEx made to its call, which does all the checking.
    int ProcessCallMsg(const CKXCallMsgBase& msg, const ConnPtr& connection);

    // Service requests (KXStackService.cpp)
    int AlarmReport(uint32_t connectionId, uint32_t* transId, const AlarmInfo* alarm);
    int ChangeUserPassword(uint32_t connectionId, uint32_t* transId, const char* userName,
                           const char* oldPassword, const char* newPassword);
    int InfoPublish(uint32_t connectionId, const InfoPublishInfo* info);
    int InfoConfirm(uint32_t connectionId, const InfoConfirmInfo* info);
    int ExtensionQuery(uint32_t connectionId, uint32_t* transId, const PartyInfo* party);
    int QueryQdwAreaInfo(uint32_t connectionId, uint32_t* transId);
    int GetWebServiceUrl(uint32_t connectionId, uint32_t* transId);
    int GetAuthMonitorDevList(uint32_t connectionId, uint32_t* transId);

    // Smart home, weather, arming and extension query 2 (KXStackSmartHome.cpp)
    int SH_DeviceStateNotify(uint32_t connectionId, uint32_t* transId,
                             const DeviceStateNotifyReqInfo* request);
    int SH_SceneControlDeviceFail(uint32_t connectionId, uint32_t* transId,
                                  const SceneControlDeviceFailReqInfo* request);
    int SH_SceneControlEnd(uint32_t connectionId, uint32_t* transId, const SceneControlReqInfo* request);
    int SH_SceneChangeNotify(uint32_t connectionId, uint32_t* transId,
                             const SceneChangeNotifyReqInfo* request);
    int SH_GetConfigVer(uint32_t connectionId, uint32_t* transId, const GetConfigVerReqInfo* request);
    int SH_DownloadConfig(uint32_t connectionId, uint32_t* transId, const GetConfigVerReqInfo* request);
    int SH_ConfigUploadStart(uint32_t connectionId, uint32_t* transId, const GetConfigVerReqInfo* request);
    int SH_ConfigUploadEnd(uint32_t connectionId, uint32_t* transId, const ConfigUploadEndReqInfo* request);
    int SH_ConfigChangeNotify(uint32_t connectionId, uint32_t* transId,
                              const ConfigChangeNotifyReqInfo* request);
    int AmrDataReport(uint32_t connectionId, uint32_t* transId, const AmrDataReportReqInfo* request);
    int IPCGrant(uint32_t connectionId, uint32_t* transId, const IpcGrantReqInfo* request);
    int WeatherGet(uint32_t connectionId, uint32_t* transId, const WeatherGetReqInfo* request);
    int InfoGet(uint32_t connectionId, uint32_t* transId, const GetConfigVerReqInfo* request);
    int AlarmArmStatusNotify(uint32_t connectionId, uint32_t* transId,
                             const AlarmStatusNotifyReqInfo* request);
    int AlarmCancelNotify(uint32_t connectionId, uint32_t* transId, const AlarmCancelNotifyReqInfo* request);
    int ArmPwdChgNotify(uint32_t connectionId, uint32_t* transId, const ArmPwdNotifyReqInfo* request);
    int ExtensionQuery2(uint32_t connectionId, uint32_t* transId, const ExtQuery2ReqInfo* request);

    // Blocking queries (KXStackQuery.cpp)
    int QueryDevInfoBlock(const char* telNum, const char* host, uint16_t port, DevInfo* info) const;
    int NTPQuery(NtpQueryInfo* info) const;
    int GetTempAccount(const char* host, uint16_t port, const TempAccountReq* wanted,
                       TempAccountInfo* account) const;

private:
    /// Connected means that its keep-alives are not lost; whether it is registered is its own business.
    bool IsConnected(const CKXConnUser& connection) const;

    /// The frame of an operation on one connection; `method` names it in the log.
    int Forward(const char* method, ForwardRules rules, uint32_t connectionId, bool argumentsValid,
                FunctionRef<int(CKXConnUser&)> operation) const;

    /// The usual forward of a request with one record.
    template <class Record>
    int ForwardRequest(const char* method, int (CKXConnUser::*sender)(uint32_t&, const Record&),
                       uint32_t connectionId, uint32_t* transId, const Record* record) const
    {
        return Forward(method, kUsual, connectionId, transId && record,
                       [&](CKXConnUser& connection) { return (connection.*sender)(*transId, *record); });
    }

    int BeginRegistration(const char* method, uint32_t* connectionId, const RegisterInfo* info,
                          std::optional<uint32_t> keepAlivePeriodMs);
    /// With true when it is new. Null once the instance is released.
    std::pair<ConnPtr, bool> FindOrAddConnUser(const RegisterInfo& info);

    /// The frame of an operation on one call.
    int WithCall(const char* method, ForwardRules rules, uint32_t connectionId, uint32_t callId,
                 bool argumentsValid, FunctionRef<int(CKXCall&)> operation);
    /// The same for one that sends, whose result is logged.
    int ControlCall(const char* method, ForwardRules rules, uint32_t connectionId, uint32_t callId,
                    bool argumentsValid, FunctionRef<int(CKXCall&)> operation,
                    const char* success = "() success. ");
    CallPtr FindCall(const CKXConnUser& connection, const CKXCallMsgBase& msg) const;
    void DelCall(const CKXCall& call);

    SessionList<CKXCall> m_callList{"CKXStack::DelCall,delete call,callId:", ""};

    mutable Mutex m_connListLock;
    std::vector<ConnPtr> m_connList;
    bool m_released = false;

    Mutex m_hostLock;
    HostCallbackInfo m_host{};
    int m_callbacksRunning = 0;
    Condition m_callbackReturned;

    mutable Mutex m_settingsLock;
    LocalInfo m_identity{KX_DEVICE_QRW, {}, {}, {}};
    KeepAliveInfo m_keepAlive{kDefaultKeepAlivePeriodMs, 3, 5000};
    std::atomic<uint8_t> m_sessionHeartbeat{1};
};

} // namespace kx
