// The exports of the service requests.
#include "runtime/KXExportFrame.h"

using namespace kx;

int KX_AlarmReport(uint32_t instanceId, uint32_t connectionId, uint32_t* transId, const AlarmInfo* alarm)
{
    return Forward("AlarmReport", instanceId, transId && alarm, &CKXStack::AlarmReport, connectionId, transId,
                   alarm);
}

int KX_ChangeUserPassword(uint32_t instanceId, uint32_t connectionId, uint32_t* transId, const char* userName,
                          const char* oldPassword, const char* newPassword)
{
    return Forward("ChangeUserPassword", instanceId, connectionId != 0, &CKXStack::ChangeUserPassword,
                   connectionId, transId, userName, oldPassword, newPassword);
}

int KX_InfoPublish(uint32_t instanceId, uint32_t connectionId, const InfoPublishInfo* info)
{
    return Forward("InfoPublish", instanceId, kUntested, &CKXStack::InfoPublish, connectionId, info);
}

int KX_InfoConfirm(uint32_t instanceId, uint32_t connectionId, const InfoConfirmInfo* info)
{
    return Forward("InfoConfirm", instanceId, kUntested, &CKXStack::InfoConfirm, connectionId, info);
}

int KX_ExtensionQuery(uint32_t instanceId, uint32_t connectionId, uint32_t* transId, const PartyInfo* party)
{
    return Forward("ExtensionQuery", instanceId, transId != nullptr, &CKXStack::ExtensionQuery, connectionId,
                   transId, party);
}

int KX_QueryQdwAreaInfo(uint32_t instanceId, uint32_t connectionId, uint32_t* transId)
{
    return Forward("QueryQdwAreaInfo", instanceId, connectionId != 0, &CKXStack::QueryQdwAreaInfo,
                   connectionId, transId);
}

int KX_GetWebServiceUrl(uint32_t instanceId, uint32_t connectionId, uint32_t* transId)
{
    return Forward("GetWebServiceUrl", instanceId, transId != nullptr, &CKXStack::GetWebServiceUrl,
                   connectionId, transId);
}

int KX_GetAuthMonitorDevList(uint32_t instanceId, uint32_t connectionId, uint32_t* transId)
{
    return Forward("GetAuthMonitorDevList", instanceId, kUntested, &CKXStack::GetAuthMonitorDevList,
                   connectionId, transId);
}
