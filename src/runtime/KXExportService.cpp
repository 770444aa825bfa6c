// The exports of the service requests.
#include "runtime/KXExportFrame.h"

using namespace kx;

int KX_AlarmReport(uint32_t instanceId, uint32_t connectionId, uint32_t* transId, const AlarmInfo* alarm)
{
    return Forward("AlarmReport", instanceId, transId && alarm, &CKXStack::AlarmReport, connectionId, transId,
                   alarm);
}
