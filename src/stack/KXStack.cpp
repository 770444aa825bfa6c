#include "stack/KXStack.h"

#include "conn/KXConnUser.h"
#include "runtime/KXExportGuard.h"
#include "runtime/KXResult.h"
#include "runtime/KXText.h"
#include "runtime/KXTrace.h"

#include <utility>

namespace kx {
namespace {

thread_local bool t_insideCallback = false;

int InvalidParam(const char* method)
{
    KX_LOG(Error) << "CKXStack::" << method << "() : invalid param.";
    return KX_ERR_INVALID_PARAM;
}

} // namespace

int CKXStack::InitStack(HostCallbackInfo callbackInfo)
{
    if (callbackInfo.callback == nullptr) {
        KX_LOG(Error) << "CKXStack::InitStack() :invalid param.";
        return RecordError(KX_ERR_INVALID_PARAM);
    }
    m_host = callbackInfo;
    return KX_OK;
}

void CKXStack::Release()
{
    Guard hostGuard(m_hostLock);
    m_host = {};
    // From inside a callback this would wait for itself, or for a thread that needs a lock held here.
    if (!t_insideCallback)
        m_callbackReturned.Wait(hostGuard, [this] { return m_callbacksRunning == 0; });
    hostGuard.UnLock();

    Guard listGuard(m_connListLock);
    m_released = true;
    const std::vector<ConnPtr> connections = std::exchange(m_connList, {});
    listGuard.UnLock();

    for (const ConnPtr& connection : connections)
        connection->Retire();
}

std::optional<int> CKXStack::NotifyHost(uint32_t connectionId, uint32_t id, KXHostEvent& event)
{
    const uint32_t instanceId = CKXGeneral::Instance().FindInstanceId(this);
    Guard guard(m_hostLock);
    const HostCallbackInfo host = m_host;
    if (instanceId == 0 || host.callback == nullptr)
        return std::nullopt;

    int result = KX_RESULT_OTHER;
    ++m_callbacksRunning;
    t_insideCallback = true;
    {
        const Unguard calling(guard);
        Survive([&] { result = host.callback(instanceId, connectionId, id, &event, host.user); });
    }
    t_insideCallback = false;
    --m_callbacksRunning;

    if (m_host.callback != nullptr)
        return result;
    m_callbackReturned.NotifyAll();
    return std::nullopt;
}

int CKXStack::SetLocalInfo(const LocalInfo* info)
{
    if (info == nullptr)
        return InvalidParam(__func__);
    const Guard guard(m_settingsLock);
    m_identity.deviceType = static_cast<uint8_t>(info->deviceType);
    CopyText(m_identity.shortNumber, info->shortNumber);
    CopyText(m_identity.displayName, info->displayName);
    CopyText(m_identity.deviceId, info->deviceId);
    return KX_OK;
}

int CKXStack::GetKeepAliveInfo(KeepAliveInfo* info) const
{
    if (info == nullptr)
        return InvalidParam(__func__);
    *info = KeepAlive();
    return KX_OK;
}

int CKXStack::SetKeepAliveInfo(const KeepAliveInfo* info)
{
    if (info == nullptr)
        return InvalidParam(__func__);
    const Guard guard(m_settingsLock);
    m_keepAlive = *info;
    return KX_OK;
}

LocalInfo CKXStack::Identity() const
{
    const Guard guard(m_settingsLock);
    return m_identity;
}

KeepAliveInfo CKXStack::KeepAlive() const
{
    const Guard guard(m_settingsLock);
    return m_keepAlive;
}

bool CKXStack::AddSockToList(const NamedSocket& socket, const platform::Address& peer, uint32_t flags)
{
    return CKXGeneral::Instance().AddSockToList(socket, peer, flags);
}

void CKXStack::RemoveSockFromList(SocketId socket)
{
    CKXGeneral::Instance().RemoveSockFromList(socket);
}

CKXStack::ConnPtr CKXStack::FindConnUser(FunctionRef<bool(const CKXConnUser&)> fits) const
{
    const Guard guard(m_connListLock);
    for (const ConnPtr& connection : m_connList)
        if (fits(*connection))
            return connection;
    return nullptr;
}

CKXStack::ConnPtr CKXStack::FindConnUserById(uint32_t connectionId) const
{
    // 0 is what a connection has before its first registration.
    return FindConnUser([&](const CKXConnUser& c) { return connectionId != 0 && c.Id() == connectionId; });
}

CKXStack::ConnPtr CKXStack::FindConnUserByDeviceId(std::string_view peerDeviceId) const
{
    return FindConnUser([&](const CKXConnUser& c) { return c.Peer().deviceId == peerDeviceId; });
}

CKXStack::ConnPtr CKXStack::FindConnUserBySocket(SocketId socket) const
{
    return FindConnUser([&](const CKXConnUser& c) { return c.Socket() == socket; });
}

bool CKXStack::IsConnected(const CKXConnUser& connection) const
{
    return connection.GetKeepAliveLost() < KeepAlive().maxUnanswered;
}

int CKXStack::Forward(const char* method, ForwardRules rules, uint32_t connectionId, bool argumentsValid,
                      FunctionRef<int(CKXConnUser&)> operation) const
{
    const auto fail = [&](int code, ForwardRules records) {
        return (rules & records) ? RecordError(code) : code;
    };

    if (argumentsValid || !(rules & kArgumentsFirst)) {
        const ConnPtr connection = FindConnUserById(connectionId);
        if (!connection || !IsConnected(*connection)) {
            KX_LOG(Error) << "CKXStack::" << method << "() : not find or not connected.";
            return fail((rules & kSaysNoConnection) ? KX_ERR_NO_CONNECTION : KX_ERR_NOT_CONNECTED,
                        kRecordsMissing);
        }
        if (argumentsValid)
            return operation(*connection);
    }
    return fail(InvalidParam(method), kRecordsInvalid);
}

} // namespace kx
