// Unlocks and events: one request, which one answer or its time-out ends.
#pragma once

#include "msg/KXDoorMsg.h"
#include "session/KXSession.h"

namespace kx {

/// How the two differ.
struct ControlKind;

/// Its id is the trans id of its request. The list's lock is not held across the callback.
class ControlRequest : public Session {
public:
    void Reset() override { m_tidTimer.Cancel(); }

protected:
    ControlRequest(const ControlKind& kind, std::shared_ptr<CKXConnUser> connection, Mutex& listLock);

    /// Completes `request` and sends it, once the session is addressed.
    int Start(CKXCallMsgBase& request);
    int OnAnswer(const CKXCallMsgBase& answer);
    void OnTimeout(const TimerKey& fired);

    Timer m_tidTimer; ///< armed for as long as the request is open

private:
    /// Takes the session out of its connection's list.
    virtual void Remove() = 0;
    void End(Guard& guard, int result, const CKXCallMsgBase* answer);
    void Note(LogLevel level, const char* method, std::string_view what, const char* idLabel) const;

    const ControlKind& m_kind;
};

class CKXUnlock final : public ControlRequest {
public:
    CKXUnlock(std::shared_ptr<CKXConnUser> connection, Mutex& listLock);
    ~CKXUnlock() override;

    int UnlockReq(const PartyInfo* target);
    int OnUnlockRsp(CKXUnlockRspMsg& answer) { return OnAnswer(answer); }
    void OnTimerEvent(const TimerKey& fired) override;

private:
    void Remove() override;
};

/// Unlike every other session it outlives its registration, and still reports its outcome.
class CKXEvent final : public ControlRequest {
public:
    CKXEvent(std::shared_ptr<CKXConnUser> connection, Mutex& listLock);
    ~CKXEvent() override;

    int EventReq(const EventReqInfo& event, const PartyInfo* target);
    int OnEventRsp(CKXEventRspMsg& answer);
    void OnTimerEvent(const TimerKey& fired) override;

    /// An event from the peer is answered at once and needs no session.
    static int OnEventReq_s(CKXConnUser& connection, CKXEventReqMsg& request);

private:
    void Remove() override;
};

} // namespace kx
