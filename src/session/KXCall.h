// One call, on either side of it.
#pragma once

#include "msg/KXCallMsg.h"
#include "session/KXCallRows.h"
#include "session/KXSession.h"

#include <array>
#include <vector>

namespace kx {

/// Everything runs under the instance's call-list lock, callbacks included. A host may do anything to the
/// call from inside one, so whatever follows a callback first asks whether the call is still there.
class CKXCall final : public Session {
public:
    CKXCall(std::shared_ptr<CKXConnUser> connection, Mutex& listLock);
    ~CKXCall() override;

    // The call itself, its timers and its heartbeat (KXCall.cpp)
    KXCallStatus Status() const { return m_iCallStatus; }
    /// Whether a received message belongs to this call.
    bool Matches(const CKXCallMsgBase& msg) const;
    void Reset() override;
    void OnTimerEvent(const TimerKey& fired) override;
    int OnKeepAliveReq(const CKXCallMsgBase& request);
    int OnKeepAliveRsp(const CKXCallMsgBase& answer);

    // What we send (KXCallOperations.cpp)
    int CallReq(uint32_t& callId, const CallMedia& media, const PartyInfo* callee);
    int CallAccept(const CallMedia& media);
    int CallRefuse();
    int CallCancelReq(uint32_t delLeaveMsg);
    int CallPreviewReq();
    int CallLeaveMsgReq();
    int CallByeReq();

    // The peer's answers to that (KXCallAnswers.cpp)
    int OnCallRsp(const CKXCallMsgBase& answer);
    int OnCallCancelRsp(const CKXCallMsgBase& answer);
    int OnCallPreviewRsp(const CKXCallMsgBase& answer);
    int OnCallLeaveMsgRsp(const CKXCallMsgBase& answer);
    int OnCallByeRsp(const CKXCallMsgBase& answer);

    // The peer's own requests (KXCallRequests.cpp)
    /// Fails only when the invitation is not taken, before the host has heard of it.
    int OnCallReq(const CKXCallReqMsg& invitation);
    int OnCallAck(const CKXCallMsgBase& ack);
    int OnCallCancelReq(const CKXCallCancelReqMsg& request);
    int OnCallPreviewReq(const CKXCallMsgBase& request);
    int OnCallLeaveMsgReq(const CKXCallMsgBase& request);
    int OnCallByeReq(const CKXCallMsgBase& request);

    /// The call tail, with which log lines go on after "from ".
    friend CKXLogRecorder& operator<<(CKXLogRecorder& line, const CKXCall& call);

private:
    enum class Side { Unknown, Caller, Callee };

    struct Waiting {
        Timer timer;
        uint32_t cseq = 0;
        bool isOpen = false;
    };

    /// How a received message is checked, beyond the usual: its auth value, the call's state, and both words
    /// of the session id.
    using Checks = unsigned;
    static constexpr Checks kUsualChecks = 0;
    static constexpr Checks kLowWordOnly = 1 << 0; ///< one side may not know the callee's half yet
    static constexpr Checks kLogsStatus = 1 << 1;  ///< a wrong state is followed by the status line

    bool IsBeforeTalk() const;
    bool IsTaken() const { return m_iCallStatus == KX_CALL_STATUS_TALKING || CallAccepting(); }
    bool IsOpen(const call::Wait& wait) const { return m_waiting[wait.slot].isOpen; }
    bool CallAccepting() const { return IsOpen(call::kAcceptance); }
    bool CallCanceling() const { return IsOpen(call::kCancel); }
    bool CallPreviewing() const { return IsOpen(call::kPreview); }
    bool CallLeavingMsg() const { return IsOpen(call::kLeaveMsg); }
    bool CallByeing() const { return IsOpen(call::kBye); }
    /// Neither side is about to take or withdraw the call.
    bool IsUndecided() const { return IsBeforeTalk() && !CallCanceling() && !CallAccepting(); }
    TypeWord OwnToPeer(MsgType type) const { return m_iSide == Side::Caller ? FromTo(type) : ToFrom(type); }

    // KXCall.cpp
    void Begin(Side side, uint32_t inviteCseq);
    void Close(const call::Wait& wait);
    void OnTimeout(const call::Wait& wait);
    void Conclude(const call::Wait& wait, int result, const CKXCallMsgBase* answer);
    void StartHeartbeat(const char* method, const char* announcement);
    void OnHeartbeatTick();
    int KeepAliveReq();
    int SendHeartbeat(const char* method, MsgType type, uint32_t cseq, uint16_t status);
    /// KX_OK when `msg` may be acted on; otherwise the log says why not.
    int Admit(const char* method, const CKXMsg& msg, bool stateAllows, Checks checks,
              std::optional<uint32_t> cseq = std::nullopt) const;
    KXHostEvent Event(KXCallCode code, int result, const CKXCallMsgBase* cause = nullptr) const;
    /// Nothing comes back when the call is over by the time the host returns.
    std::optional<int> Raise(KXHostEvent& event);
    std::optional<int> Raise(KXCallCode code, int result, const CKXCallMsgBase* cause = nullptr);
    /// The host sees the call for the last time, then it is released.
    void End(KXCallCode code, int result, const CKXCallMsgBase* cause = nullptr);
    /// "CKXCall::method() : what from " and the call tail.
    void Note(LogLevel level, const char* method, std::string_view what) const;
    void NoteStatus() const;

    // KXCallOperations.cpp
    /// Arms and sends. KX_ERR_TIMER or KX_ERR_FAILED when that fails, and then nothing has changed.
    int Await(const call::Wait& wait, std::unique_ptr<CKXMsg> msg);
    template <class Msg> std::unique_ptr<Msg> NewRequest(TypeWord word);
    int Ask(const call::Request& request, const char* method, std::unique_ptr<CKXMsg> msg);
    template <class Msg> int AskBeforeTalk(const call::Request& request, const char* method);
    int RefuseOperation(const char* method) const;
    CKXCallReqMsg FinalAnswer(uint16_t status, const CallMedia& media) const;
    int CallAck();

    // KXCallAnswers.cpp
    void OnRingBack(const CKXCallRspRingMsg& ring);
    int OnAccepted(const CKXCallReqMsg& answer);
    int OnAnswer(const call::Request& request, const char* method, const CKXCallMsgBase& answer,
                 bool stateAllows, Checks checks);

    // KXCallRequests.cpp
    void Ring(const KXCallOffer& offer);
    void RefuseInvitation(uint16_t status);
    template <class Answer> int Consult(const char* method, KXCallCode code, const CKXCallMsgBase& request);
    void NoteProcessed(const char* method, uint16_t status) const;

    KXCallStatus m_iCallStatus = KX_CALL_STATUS_IDLE;
    Side m_iSide = Side::Unknown; ///< again once the call is released
    uint32_t m_uInviteCseq = 0;
    CallMedia m_media{};
    std::array<Waiting, std::size(call::kWaits)> m_waiting;
    Heartbeat m_heartbeat;
    /// Present while the host is first told of an incoming call. What it sends meanwhile must follow the
    /// ring, from which the caller learns our half of the session id and starts its heartbeat.
    std::optional<std::vector<std::unique_ptr<CKXMsg>>> m_behindRing;
};

} // namespace kx
