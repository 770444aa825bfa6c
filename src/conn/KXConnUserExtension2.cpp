// Extension query 2: the virt code of a device id.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"

namespace kx {
namespace {

void AskForVirtCode(Consultation& host, CKXExtQuery2ReqMsg& request, CKXExtQuery2RspMsg& answer)
{
    ExtQuery2RspInfo reply{};
    CopyText(reply.deviceId, request.body.deviceId);
    host.event.data.extension2Reply = &reply;
    if (host.Accepts())
        answer.body = reply;
}

} // namespace

int CKXConnUser::ExtensionQuery2(uint32_t& transId, const ExtQuery2ReqInfo& record)
{
    return Send<CKXExtQuery2ReqMsg>(family::kExtensionQuery2, __func__, transId, record);
}

int CKXConnUser::OnExtensionQuery2Req(CKXExtQuery2ReqMsg& request)
{
    return Serve<CKXExtQuery2RspMsg>(family::kExtensionQuery2, __func__, request, AskForVirtCode);
}

int CKXConnUser::OnExtensionQuery2Rsp(CKXExtQuery2RspMsg& answer)
{
    return Complete(family::kExtensionQuery2, __func__, answer,
                    ShowingInBlock(&KXEventData::extension2Answer));
}

} // namespace kx
