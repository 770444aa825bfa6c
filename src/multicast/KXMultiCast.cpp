// The process's multicast client and its exports.
#include <kxstack/multicast.h>

#include "multicast/KXMCastChannel.h"
#include "runtime/KXExportGuard.h"
#include "runtime/KXLock.h"
#include "runtime/KXNeverDestroyed.h"
#include "runtime/KXThread.h"

#include <memory>

namespace kx {
namespace {

constexpr uint32_t kStopTimeoutMs = 5000;

class CKXMultiCastClient {
public:
    static CKXMultiCastClient& Instance() { return NeverDestroyed<CKXMultiCastClient>(); }

    int InitParam(const MultiCastParam* param);
    int Start();
    int Stop();

private:
    void MCastThread(MCastChannel& channel);

    Mutex m_lock; ///< never held while waiting for the thread, whose callback may call in
    MultiCastParam m_param{};
    std::shared_ptr<MCastChannel> m_channel; ///< set while the client runs
    WorkerThread m_thread;
    MCastReassembler m_reassembler; ///< the thread's alone, and handed on to its successor
};

int CKXMultiCastClient::InitParam(const MultiCastParam* param)
{
    if (param == nullptr)
        return KX_ERR_INVALID_PARAM;
    const Guard guard(m_lock);
    m_param = *param;
    return KX_OK;
}

int CKXMultiCastClient::Start()
{
    const Guard guard(m_lock);
    if (m_channel)
        return KX_OK;
    if (m_param.callback == nullptr)
        return KX_ERR_INVALID_PARAM;

    const auto channel = std::make_shared<MCastChannel>(m_param);
    if (const int result = channel->StartMCast(); result != KX_OK)
        return result;
    if (!m_thread.Start([this, channel] { MCastThread(*channel); })) {
        KX_LOG(Error) << "CKXMultiCastClient::Start() create thread failed.";
        return KX_ERR_NO_MEMORY;
    }
    m_channel = channel;
    return KX_OK;
}

int CKXMultiCastClient::Stop()
{
    Guard guard(m_lock);
    const std::shared_ptr<MCastChannel> channel = std::move(m_channel);
    const WorkerThread::Ticket thread = m_thread.Current();
    if (channel)
        channel->RequestStop();
    guard.UnLock();

    // Also without a channel: after a stop from inside the callback, the thread may not have ended yet.
    if (!m_thread.Join(thread, kStopTimeoutMs) && channel) {
        channel->Abandon();
        KX_LOG(Error) << "CKXMultiCastClient::Stop() wait thread timeout.";
    }
    return KX_OK;
}

void CKXMultiCastClient::MCastThread(MCastChannel& channel)
{
    AnnounceThread("CKXMultiCastClient::MCastThread", KX_SOURCE_PLACE);
    channel.RecvLoop(m_reassembler);
}

} // namespace
} // namespace kx

int KX_MultiCastInitParam(const MultiCastParam* param)
{
    return kx::Guarded([&] { return kx::CKXMultiCastClient::Instance().InitParam(param); });
}

int KX_MCastClientStart(void)
{
    return kx::Guarded([] { return kx::CKXMultiCastClient::Instance().Start(); });
}

int KX_MCastClientStop(void)
{
    return kx::Guarded([] { return kx::CKXMultiCastClient::Instance().Stop(); });
}
