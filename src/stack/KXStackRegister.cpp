// The way into registration: from the host's record to the connection that serves its peer.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"
#include "runtime/KXExportGuard.h"
#include "runtime/KXMd5.h"
#include "runtime/KXResult.h"
#include "runtime/KXText.h"
#include "runtime/KXTrace.h"

namespace kx {
namespace {

int Refuse(const char* method, const char* why, int code)
{
    KX_LOG(Error) << "CKXStack::" << method << "() : " << why;
    return RecordError(code);
}

bool ServesPeer(const CKXConnUser& connection, const RegisterInfo& info)
{
    const PeerInfo peer = connection.Peer();
    return peer.ip == TextOf(info.peerHost) && peer.port == info.peerPort &&
           peer.deviceType == static_cast<uint8_t>(info.peerDeviceType);
}

/// KX_OK when the connection is free for a new registration.
int TestIdle(const char* method, const CKXConnUser& connection)
{
    const RegisterStatus status = connection.State().status;
    if (status == RegisterStatus::Registered)
        return Refuse(method, "have connected.", KX_ERR_ALREADY_REGISTERED);
    if (status != RegisterStatus::Idle)
        return Refuse(method, "connecting now.", KX_ERR_REGISTERING);
    if (connection.IsRetrying())
        return Refuse(method, "connecting auto internal.", KX_ERR_REGISTERING);
    return KX_OK;
}

} // namespace

int CKXStack::Register(uint32_t* connectionId, const RegisterInfo* info)
{
    return BeginRegistration(__func__, connectionId, info, std::nullopt);
}

int CKXStack::Register2(uint32_t* connectionId, const RegisterInfo* info, uint32_t keepAlivePeriodMs)
{
    if (info == nullptr || TextOf(info->password).empty())
        return BeginRegistration(__func__, connectionId, info, keepAlivePeriodMs);
    RegisterInfo digested = *info;
    SetText(digested.password, Md5HexDigest(TextOf(info->password), TextOf(info->userName)));
    return BeginRegistration(__func__, connectionId, &digested, keepAlivePeriodMs);
}

int CKXStack::BeginRegistration(const char* method, uint32_t* connectionId, const RegisterInfo* info,
                                std::optional<uint32_t> keepAlivePeriodMs)
{
    const bool isPlain = !keepAlivePeriodMs; // Register says a little more in the log than Register2
    if (connectionId == nullptr || info == nullptr)
        return Refuse(method, "invalid param.", KX_ERR_INVALID_PARAM);
    *connectionId = 0;
    if (info->localDeviceType != LocalDeviceType())
        return Refuse(isPlain ? "Register " : method, "local type diff.", KX_ERR_INVALID_PARAM);
    {
        const Guard guard(m_settingsLock);
        CopyText(m_identity.shortNumber, info->shortNumber);
        CopyText(m_identity.displayName, info->displayName);
        CopyText(m_identity.deviceId, info->deviceId);
    }

    ConnPtr connection;
    bool isNew = false;
    // One step from the test to the start, so that of two threads only one registers.
    std::optional<CKXConnUser::Transition> step;
    do {
        step.reset();
        if (!Survive([&] { std::tie(connection, isNew) = FindOrAddConnUser(*info); }))
            return Refuse(method, "out of memory.", KX_ERR_NO_MEMORY);
        if (!connection)
            return KX_ERR_NO_INSTANCE;
        step.emplace(*connection);
    } while (!ServesPeer(*connection, *info)); // it forgot its peer while we waited for it

    const std::string_view host = TextOf(info->peerHost);
    if (!isNew)
        KX_LOG(Info) << "CKXStack::" << method << "() : connection exist." << (isPlain ? "per ip:" : "")
                     << (isPlain ? host : "");
    else if (isPlain)
        KX_LOG(Info) << "Create new CKXConnUser,per ip:" << host
                     << ",PeerDeviceId:" << TextOf(info->peerDeviceId) << ".";

    if (connection->IsUnregistering())
        connection->ReleaseRegister();
    if (const int obstacle = TestIdle(method, *connection); obstacle != KX_OK) {
        *connectionId = connection->Id();
        return obstacle;
    }
    if (!isNew && isPlain)
        KX_LOG(Info) << "CKXStack::Register() : goto Register to per ip:" << host << ".";
    return connection->Register(*connectionId, *info, keepAlivePeriodMs);
}

std::pair<CKXStack::ConnPtr, bool> CKXStack::FindOrAddConnUser(const RegisterInfo& info)
{
    const auto servesPeer = [&](const CKXConnUser& connection) { return ServesPeer(connection, info); };
    const Guard guard(m_connListLock);
    if (ConnPtr known = FindConnUser(servesPeer); known || m_released)
        return {known, false};
    return {m_connList.emplace_back(std::make_shared<CKXConnUser>(shared_from_this(), info)), true};
}

int CKXStack::ReleaseRegister(uint32_t connectionId)
{
    const ConnPtr connection = FindConnUserById(connectionId);
    return connection ? connection->ReleaseRegister() : Refuse(__func__, "not find .", KX_ERR_NO_CONNECTION);
}

int CKXStack::UnRegister(uint32_t connectionId)
{
    const ConnPtr connection = FindConnUserById(connectionId);
    if (!connection)
        return Refuse(__func__, "not find.", KX_ERR_NO_CONNECTION);
    // A registration that another thread has begun since the lookup is not the one that is meant.
    const CKXConnUser::Transition step(*connection);
    if (connection->Id() != connectionId)
        return Refuse(__func__, "not find.", KX_ERR_NO_CONNECTION);
    if (IsConnected(*connection))
        return connection->UnRegister();

    KX_LOG(Error) << "CKXStack::UnRegister(): not connected,ReleaseRegister.";
    ReleaseRegister(connectionId);
    return KX_ERR_WRONG_STATE;
}

int CKXStack::GetRegisterIP(uint32_t connectionId, RegisterAddr* address)
{
    constexpr ForwardRules kRules = kArgumentsFirst | kSaysNoConnection | kRecordsMissing | kRecordsInvalid;
    return Forward(__func__, kRules, connectionId, address, [&](const CKXConnUser& connection) {
        *address = connection.State().registerAddr;
        return KX_OK;
    });
}

} // namespace kx
