#pragma once

#include "multicast/KXMCastReassembler.h"
#include "platform/Socket.h"
#include "runtime/KXThread.h"

#include <atomic>

namespace kx {

/// One run of the multicast client, from a start to its stop. A thread that outlives its stop keeps its own
/// sockets and parameters, and cannot be revived by the next start.
class MCastChannel {
public:
    explicit MCastChannel(const MultiCastParam& param);
    ~MCastChannel() { StopMCast(); }

    /// Starts the network library, opens the sockets and joins the group. Returns a KXError.
    int StartMCast();
    /// Receives and answers until asked to stop, then closes down.
    void RecvLoop(MCastReassembler& reassembler);

    /// These two are for any thread. The message in hand is still answered, unless the host has given up
    /// waiting for it.
    void RequestStop() { m_stop.Set(); }
    void Abandon() { m_abandoned = true; }

private:
    bool OpenSockets();
    void StopMCast();
    bool AwaitDatagram() const;
    void ReceiveDatagram(MCastReassembler& reassembler) const;
    void Answer(const MCastMessage& request) const;
    void SendMCast_Msg(uint8_t type, const MCastHeader& request, const uint8_t* data, size_t length) const;

    MultiCastCallback m_callback;
    void* m_context;
    platform::Address m_group; ///< with the local port
    platform::Address m_replyTo;

    platform::Socket m_sendSocket;
    platform::Socket m_receiveSocket;
    bool m_networkStarted = false;
    bool m_joined = false;

    Event m_stop;
    std::atomic<bool> m_abandoned{false};
};

} // namespace kx
