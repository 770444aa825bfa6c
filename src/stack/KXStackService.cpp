// The service requests, forwarded to their connection.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"
#include "runtime/KXMd5.h"

namespace kx {

int CKXStack::AlarmReport(uint32_t connectionId, uint32_t* transId, const AlarmInfo* alarm)
{
    return Forward(__func__, kUsual, connectionId, transId && alarm,
                   [&](CKXConnUser& connection) { return connection.AlarmReq(*transId, *alarm); });
}

int CKXStack::ChangeUserPassword(uint32_t connectionId, uint32_t* transId, const char* userName,
                                 const char* oldPassword, const char* newPassword)
{
    return Forward(__func__, kUsual, connectionId, transId && userName && oldPassword && newPassword,
                   [&](CKXConnUser& connection) {
                       return connection.ChangeUserPassword(*transId, Md5HexDigest(oldPassword, userName),
                                                            Md5HexDigest(newPassword, userName));
                   });
}

int CKXStack::InfoPublish(uint32_t connectionId, const InfoPublishInfo* info)
{
    const bool isValid =
        info && info->titleLength <= sizeof info->title && info->contentLength <= sizeof info->content;
    return Forward(__func__, kRecordsInvalid, connectionId, isValid,
                   [&](CKXConnUser& connection) { return connection.InfoPublish(*info); });
}

int CKXStack::InfoConfirm(uint32_t connectionId, const InfoConfirmInfo* info)
{
    return Forward(__func__, kRecordsInvalid, connectionId, info != nullptr,
                   [&](CKXConnUser& connection) { return connection.InfoConfirm(*info); });
}

int CKXStack::ExtensionQuery(uint32_t connectionId, uint32_t* transId, const PartyInfo* party)
{
    return Forward(__func__, kArgumentsFirst, connectionId, transId && party,
                   [&](CKXConnUser& connection) { return connection.ExtensionQuery(*transId, *party); });
}

int CKXStack::QueryQdwAreaInfo(uint32_t connectionId, uint32_t* transId)
{
    return Forward(__func__, kSaysNoConnection | kRecordsMissing, connectionId, transId != nullptr,
                   [&](CKXConnUser& connection) { return connection.QueryQdwAreaInfo(*transId); });
}

int CKXStack::GetWebServiceUrl(uint32_t connectionId, uint32_t* transId)
{
    return Forward(__func__, kArgumentsFirst, connectionId, transId != nullptr,
                   [&](CKXConnUser& connection) { return connection.GetWebServiceUrl(*transId); });
}

int CKXStack::GetAuthMonitorDevList(uint32_t connectionId, uint32_t* transId)
{
    return Forward(__func__, kUsual, connectionId, transId != nullptr,
                   [&](CKXConnUser& connection) { return connection.GetAuthMonitorDevList(*transId); });
}

} // namespace kx
