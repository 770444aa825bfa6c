// The families whose answers have no fixed size: the extension query and the device information. The host
// names the size in one callback and fills that much room in a second.
#include "conn/KXConnUser.h"

#include "conn/KXFamilyRows.h"
#include "runtime/KXExportGuard.h"
#include "stack/KXStack.h"

namespace kx {
namespace {

constexpr size_t kMaxExtensions = kMaxBodySize / std::string_view("<agent/>").size();

bool CanBeCarried(const CKXMsg& msg)
{
    const BlockChain chain = CKXStack::GetMsgBufPool().GetBlock();
    return chain && msg.Encode(*chain) == 0;
}

/// Gives `room`, a part of `answer`, that many zeroed entries, unless no message could carry them. `most`
/// spares the attempt for a count that is plainly too large.
template <class Entry>
bool MakeRoom(const CKXMsg& answer, std::vector<Entry>& room, int32_t count, size_t most)
{
    bool fits = false;
    if (static_cast<size_t>(count) <= most) {
        Survive([&] {
            room.resize(static_cast<size_t>(count));
            fits = CanBeCarried(answer);
        });
    }
    if (!fits)
        room.clear();
    return fits;
}

/// False when the host's list is more than an answer can hold.
bool CollectExtensions(Consultation& host, CKXExtensionRspMsg& answer)
{
    KXExtensionData& shown = host.event.data.extension;
    std::vector<PartyInfo>& agents = answer.body.agents;
    if (!host.Accepts() || shown.count <= 0)
        return true;
    if (!MakeRoom(answer, agents, shown.count, kMaxExtensions))
        return false;

    shown.list = agents.data();
    host.Ask();
    agents.resize(std::min(agents.size(), static_cast<size_t>(std::max(shown.count, 0))));
    return CanBeCarried(answer); // filled entries are longer than empty ones
}

/// False when the host's data is more than an answer can hold.
bool CollectExtraData(Consultation& host, CKXGetDevInfoRspMsg& answer)
{
    KXDeviceInfoData& shown = host.event.data.deviceInfo;
    if (!host.Accepts() || shown.extraDataLength <= 0)
        return true;
    if (!MakeRoom(answer, answer.body.extraData, shown.extraDataLength, kMaxBodySize))
        return false;

    shown.extraData = answer.body.extraData.data();
    host.Ask();
    return true;
}

} // namespace

int CKXConnUser::ExtensionQuery(uint32_t& transId, const PartyInfo& party)
{
    CKXExtensionReqMsg request({}, LocalEndpoint(), Peer().AsEndpoint());
    request.body.party = party;
    const int result = SendRequest(family::kExtension, __func__, request, transId);
    if (result == KX_OK)
        Note(LogLevel::Error, __func__, "send ok.");
    return result;
}

int CKXConnUser::OnExtensionQueryReq(CKXExtensionReqMsg& request)
{
    const auto consult = [&, method = __func__](Consultation& host, auto&, auto& answer) {
        *KXQueriedPartyOf(&host.event) = request.body.party;
        ShowParties(host.event, request);
        if (!CollectExtensions(host, answer)) {
            Note(LogLevel::Error, method, "out of memory.");
            host.Refuse();
        }
    };
    const int result = Serve<CKXExtensionRspMsg>(family::kExtension, __func__, request, consult);
    if (result == KX_OK)
        Note(LogLevel::Error, __func__, "send data ok.");
    return result;
}

int CKXConnUser::OnExtensionQueryRsp(CKXExtensionRspMsg& answer)
{
    KX_LOG(Info) << "CKXConnUser::OnExtensionQueryRsp().";
    return Complete(family::kExtension, __func__, answer, [&](Outcome& outcome, auto&) {
        ShowParties(outcome.event, answer);
        std::vector<PartyInfo>& agents = answer.body.agents;
        if (outcome.result == KX_RESULT_OK && !agents.empty()) {
            outcome.result = static_cast<int>(agents.size());
            outcome.event.data.extension.list = agents.data();
        }
    });
}

int CKXConnUser::OnGetDeviceInfoReq(CKXGetDevInfoReqMsg& request)
{
    const auto consult = [&, method = __func__](Consultation& host, auto&, auto& answer) {
        host.event.value = request.body.command;
        CopyText(host.event.data.deviceInfo.deviceId, request.body.deviceId);
        answer.body.subject = request.body;
        if (!CollectExtraData(host, answer)) {
            Note(LogLevel::Error, method, "out of memory.");
            host.Refuse();
        }
        if (!answer.IsOk())
            answer.body.subject = {};
    };
    return Serve<CKXGetDevInfoRspMsg>(family::kDeviceInfo, __func__, request, consult);
}

int CKXConnUser::OnGetDeviceInfoRsp(CKXGetDevInfoRspMsg& answer)
{
    return Complete(family::kDeviceInfo, __func__, answer);
}

} // namespace kx
