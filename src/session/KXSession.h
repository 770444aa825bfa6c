// What calls, monitors, unlocks and events have in common.
#pragma once

#include "conn/KXConnState.h"
#include "conn/KXHostEvent.h"
#include "runtime/KXTimerQueue.h"

namespace kx {

class CKXConnUser;
class CKXStack;

/// Our half of a session id: the time in milliseconds, but never 0 and never the same twice in a row.
uint32_t NextSessionWord();

/// Each side of a call or monitor gives the other up on the fourth tick without news of it.
struct Heartbeat {
    static constexpr uint32_t kToleratedMisses = 3;

    /// Counts a tick. False when the peer is lost.
    bool Tick() { return ++misses <= kToleratedMisses; }

    Timer timer;
    uint32_t misses = 0;
};

/// A session belongs to a SessionList, whose lock guards its fields, and to the registration under which it
/// began. Whoever works on it holds a reference, so leaving the list never frees it under anyone's feet.
class Session : public std::enable_shared_from_this<Session> {
public:
    /// With the list's lock held: a reset of the connection then either came before, or will find this.
    Session(std::shared_ptr<CKXConnUser> connection, Mutex& listLock);
    virtual ~Session() = default;

    virtual void OnTimerEvent(const TimerKey& fired) = 0;
    /// Stops the timers and returns to idle. The list does this when the session leaves it.
    virtual void Reset() = 0;

    /// The host's name for it; 0 until it has begun.
    uint32_t Id() const { return m_id; }
    bool RunsOn(const CKXConnUser& connection) const { return m_pConnUser.get() == &connection; }
    bool BeganBefore(uint64_t epoch) const { return m_registration.epoch < epoch; }
    /// Whether its registration still stands. If not, another thread may be about to drop it.
    bool IsRegistered() const;

protected:
    CKXStack& Stack() const;
    /// From the local device to `target`, or to the connection's peer.
    void Address(const PartyInfo* target);
    bool IsAuthentic(const CKXMsg& msg) const { return msg.header.auth == m_registration.auth; }

    /// For the request time-out, which is the only interval that sessions know.
    bool Arm(Timer& timer);
    bool Send(const CKXMsg& msg) const;
    /// Also shows the connection alive.
    void HeardFromPeer(Heartbeat& heartbeat) const;

    template <class Msg> Msg Compose(TypeWord word, uint32_t cseq, uint16_t status = KX_STATUS_NONE) const
    {
        return Msg({word, m_sessionId, cseq, m_registration.auth, status}, m_from, m_to);
    }
    TypeWord FromTo(MsgType type) const { return {m_from.deviceType, m_to.deviceType, type}; }
    TypeWord ToFrom(MsgType type) const { return {m_to.deviceType, m_from.deviceType, type}; }
    /// Between the two ends of the connection, whoever the parties are.
    TypeWord LocalToPeer(MsgType type) const;

    /// An event that names the parties of `cause`, or without one those of the session.
    KXHostEvent Report(uint32_t category, int32_t code, int result, const CKXCallMsgBase* cause) const;

    const std::shared_ptr<CKXConnUser> m_pConnUser;
    Mutex& m_listLock;
    const ConnState m_registration; ///< as it was when the session began
    uint32_t m_id = 0;
    SessionId m_sessionId;
    Endpoint m_from; ///< who began it. Messages of both directions name the parties this way round.
    Endpoint m_to;
};

} // namespace kx
