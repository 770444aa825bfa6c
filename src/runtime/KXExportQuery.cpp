// The exports of the blocking queries.
#include "runtime/KXExportFrame.h"

using namespace kx;

int KX_QueryDevInfo(uint32_t instanceId, const char* telNum, const char* host, uint16_t port, DevInfo* info)
{
    return Forward("QueryInfo", instanceId, kUntested, &CKXStack::QueryDevInfoBlock, telNum, host, port,
                   info);
}

int KX_NTPQuery(uint32_t instanceId, NtpQueryInfo* query)
{
    return Forward("NTPQuery", instanceId, kUntested, &CKXStack::NTPQuery, query);
}

int KX_GetTempAccount(uint32_t instanceId, const char* host, uint16_t port, const TempAccountReq* request,
                      TempAccountInfo* account)
{
    return Forward("GetTempAccount", instanceId, kUntested, &CKXStack::GetTempAccount, host, port, request,
                   account);
}
