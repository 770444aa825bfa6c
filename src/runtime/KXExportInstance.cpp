// The exports of life cycle, settings and registration.
#include "runtime/KXExportFrame.h"
#include "runtime/KXResult.h"

using namespace kx;

int KX_GetLastError(void)
{
    return LastError();
}

int KX_InitStack(void)
{
    return Guarded([] { return CKXGeneral::Instance().InitStack(); });
}

int KX_CleanupStack(void)
{
    return Guarded([] { return CKXGeneral::Instance().CleanupStack(); });
}

int KX_CreateInstance(HostCallbackInfo callbackInfo, uint32_t* instanceId)
{
    if (instanceId == nullptr) {
        KX_LOG(Error) << "CKXGeneral::CreateInstance() : invalid param.";
        return KX_ERR_INVALID_PARAM;
    }
    return Guarded([&] { return CKXGeneral::Instance().CreateInstance(callbackInfo, *instanceId); });
}

int KX_ReleaseInstance(uint32_t instanceId)
{
    return Guarded([&] { return CKXGeneral::Instance().ReleaseInstance(instanceId); });
}

int KX_SetLocalInfo(uint32_t instanceId, const LocalInfo* info)
{
    return Forward("SetLocalInfo", instanceId, info, &CKXStack::SetLocalInfo, info);
}

int KX_GetKeepAliveInfo(uint32_t instanceId, KeepAliveInfo* info)
{
    return Forward("GetKeepAliveInfo", instanceId, info, &CKXStack::GetKeepAliveInfo, info);
}

int KX_SetKeepAliveInfo(uint32_t instanceId, const KeepAliveInfo* info)
{
    return Forward("SetKeepAliveInfo", instanceId, info, &CKXStack::SetKeepAliveInfo, info);
}

int KX_GetSessionHeartbeat(uint32_t instanceId, uint8_t* enabled)
{
    return Forward("GetSessionHeartbeat", instanceId, enabled, [&](const CKXStack& stack) {
        *enabled = stack.SessionHeartbeat();
        return KX_OK;
    });
}

int KX_SetSessionHeartbeat(uint32_t instanceId, uint8_t enabled)
{
    return Forward("SetSessionHeartbeat", instanceId, kUntested, [&](CKXStack& stack) {
        stack.SetSessionHeartbeat(enabled);
        return KX_OK;
    });
}

int KX_Register(uint32_t instanceId, uint32_t* connectionId, const RegisterInfo* info)
{
    return Forward("Register", instanceId, connectionId, &CKXStack::Register, connectionId, info);
}

int KX_Register2(uint32_t instanceId, uint32_t* connectionId, const RegisterInfo* info,
                 uint32_t keepAlivePeriodMs)
{
    return Forward("Register2", instanceId, connectionId, &CKXStack::Register2, connectionId, info,
                   keepAlivePeriodMs);
}

int KX_UnRegister(uint32_t instanceId, uint32_t connectionId)
{
    return Forward("UnRegister", instanceId, kUntested, &CKXStack::UnRegister, connectionId);
}

int KX_GetRegisterIP(uint32_t instanceId, uint32_t connectionId, RegisterAddr* address)
{
    return Forward("GetRegisterIP", instanceId, kUntested, &CKXStack::GetRegisterIP, connectionId, address);
}
