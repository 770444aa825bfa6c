// The connection's socket, and the path that every message takes through it.
#include "conn/KXConnUser.h"

#include "runtime/KXExportGuard.h"
#include "runtime/KXPortSearch.h"
#include "runtime/KXResult.h"
#include "stack/KXStack.h"

namespace kx {
namespace {

using platform::IoResult;
using platform::IoStatus;
using platform::Protocol;

constexpr int kReceiveBufferBytes = 65536;
constexpr int kSendBufferBytes = 16384;

bool Succeeded(const IoResult& result, const char* method, const char* failure)
{
    if (!result.Ok())
        KX_LOG(Error) << "CKXConnUser::" << method << "() : socket " << failure << " errno=" << result.error
                      << ".";
    return result.Ok();
}

int Fail(const char* what, int code)
{
    KX_LOG(Error) << "CKXConnUser::PackAndSendMsg() : " << what;
    return RecordError(code);
}

} // namespace

bool CKXConnUser::OpenSocket(Protocol protocol, const char* method)
{
    CloseSocket();
    const bool isUdp = protocol == Protocol::Udp;
    const platform::Socket& io = m_socket.io;
    return Succeeded(m_socket.io.Open(protocol), method, "socket() error.") &&
           Succeeded(io.ReserveReceiveBuffer(kReceiveBufferBytes), method,
                     isUdp ? "set recv buffer legth error." : "set recv buffer size error.") &&
           Succeeded(io.ReserveSendBuffer(kSendBufferBytes), method,
                     isUdp ? "set send buffer legth error." : "send buffer size error.") &&
           Succeeded(io.SetNonBlocking(), method,
                     isUdp ? "set noblock mode error." : "set nonblock mode error.");
}

void CKXConnUser::ReadLocalIp()
{
    if (const auto local = m_socket.io.LocalAddress())
        ChangeState([&](ConnState& state) { SetText(state.localIp, local->Host()); });
}

bool CKXConnUser::ListSocket(uint32_t flags, const char* method, const char* failure)
{
    ReadLocalIp();
    m_socketId = m_socket.id = CKXGeneral::Instance().NewSocketId();
    if (CKXStack::AddSockToList(m_socket, m_peerAddress, flags))
        return true;
    KX_LOG(Error) << "CKXConnUser::" << method << "() : " << failure;
    RecordError(KX_ERR_TIMER);
    return false;
}

/// The one way in which the socket ends. Blocks that still wait under its id find nobody.
void CKXConnUser::CloseSocket()
{
    if (!m_socket.io.IsOpen())
        return;
    CKXStack::RemoveSockFromList(m_socket.id);
    if (CKXStack::GetTransportMode() == Transport::Tcp)
        m_socket.io.Shutdown();
    m_socket.io.Close();
    m_socketId = m_socket.id = kNoSocket;
}

bool CKXConnUser::InitCmdSockUDP()
{
    if (OpenSocket(Protocol::Udp, __func__) &&
        Succeeded(BindToFreePort(m_socket.io, CKXStack::kBaseUdpPort), __func__, "bind error.")) {
        KX_LOG(Info) << "CKXConnUser::InitCmdSockUDP() bind ok,local deviceid="
                     << m_owner->Identity().deviceId
                     << ",local port=" << m_socket.io.LocalAddress().value_or(platform::Address{}).port
                     << ".";
        if (ListSocket(kWatchRead, __func__, "add to list failed."))
            return true;
    }
    CloseSocket();
    return false;
}

CKXConnUser::Connection CKXConnUser::Connect()
{
    constexpr const char* kNotListed = "add to socket list failed.";
    if (OpenSocket(Protocol::Tcp, __func__)) {
        const IoResult result = m_socket.io.Connect(m_peerAddress);
        if (result.status != IoStatus::WouldBlock) {
            if (Succeeded(result, __func__, "connect error.") &&
                ListSocket(kWatchRead, __func__, kNotListed)) {
                SetStatus(RegisterStatus::Connected);
                return Connection::Made;
            }
        } else if (!Arm(m_connectingTimer, m_owner->RequestTimeoutMs())) {
            KX_LOG(Error) << "CKXConnUser::Connect() : set connecting timer failed.";
        } else if (ListSocket(kWatchRead | kWatchWrite, __func__, kNotListed)) {
            SetStatus(RegisterStatus::Connecting);
            return Connection::UnderWay;
        }
    }
    m_connectingTimer.Cancel();
    CloseSocket();
    return Connection::Failed;
}

int CKXConnUser::PackAndSendMsg(const CKXMsg& msg)
{
    BlockChain chain = CKXStack::GetMsgBufPool().GetBlock();
    // An exception would leave the caller's step half done, and so without its timer.
    int encoded = 0;
    if (!chain || !Survive([&] { encoded = msg.Encode(*chain); }))
        return Fail("out of memory.", KX_ERR_NO_MEMORY);
    if (encoded != 0)
        return Fail("packet encode failed.", KX_ERR_ENCODE);

    // Keeps the socket open, and the blocks of one message together.
    const Guard guard(m_lock);
    return SendDataList(std::move(chain)) ? KX_OK : Fail("packet send failed.", KX_ERR_SOCKET);
}

bool CKXConnUser::SendDataList(BlockChain chain)
{
    while (chain) {
        BlockChain rest = std::move(chain->next);
        if (!SendData_One(std::move(chain)))
            return false;
        chain = std::move(rest);
    }
    return true;
}

bool CKXConnUser::SendData_One(BlockChain block)
{
    switch (const Transport transport = CKXStack::GetTransportMode()) {
    case Transport::Udp:
        return Succeeded(m_socket.io.SendTo(block->payload.data(), block->used, m_peerAddress), __func__,
                         "sendto failed.");
    case Transport::Tcp:
        return SendToStream(std::move(block));
    default:
        KX_LOG(Error) << "CKXConnUser::SendData_One() : unknown protocol. protocol="
                      << static_cast<uint32_t>(transport) << ".";
        return false;
    }
}

bool CKXConnUser::SendToStream(BlockChain block)
{
    // Nothing may overtake the blocks that wait already.
    CKXGeneral& general = CKXGeneral::Instance();
    const IoResult sent = general.HasSendData(m_socket.id)
                              ? IoResult{IoStatus::WouldBlock}
                              : m_socket.io.Send(block->payload.data(), block->used);
    if (sent.status != IoStatus::WouldBlock && !Succeeded(sent, "SendData_One", "send failed."))
        return false;
    if (sent.bytes == block->used)
        return true;

    KX_LOG(Info) << "CKXConnUser::SendData_One() : add " << (sent.bytes > 0 ? "part " : "")
                 << "to send list.";
    block->sendOffset = static_cast<uint32_t>(sent.bytes);
    block->used -= block->sendOffset;
    block->socket = m_socket.id;
    block->peer = m_peerAddress;
    // In this order: the network thread stops watching for room when it finds nothing to send.
    return general.AddDataSend(std::move(block)) &&
           CKXStack::AddSockToList(m_socket, m_peerAddress, kWatchWrite);
}

} // namespace kx
