// The service requests, forwarded to their connection.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"

namespace kx {

int CKXStack::AlarmReport(uint32_t connectionId, uint32_t* transId, const AlarmInfo* alarm)
{
    return Forward(__func__, kUsual, connectionId, transId && alarm,
                   [&](CKXConnUser& connection) { return connection.AlarmReq(*transId, *alarm); });
}

} // namespace kx
