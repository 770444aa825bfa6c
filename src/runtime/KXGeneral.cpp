#include "runtime/KXGeneral.h"

#include "runtime/KXNeverDestroyed.h"
#include "runtime/KXResult.h"
#include "runtime/KXTrace.h"
#include "stack/KXStack.h"

#include <utility>

namespace kx {
namespace {

constexpr uint32_t kJoinTimeoutMs = 5000;

/// A thread that does not end in time is left to end by itself; killing it could leave any lock held.
void AwaitThread(WorkerThread& thread, const WorkerThread::Ticket& ticket, const char* name)
{
    if (!thread.Join(ticket, kJoinTimeoutMs))
        KX_LOG(Error) << "CKXGeneral::CleanupStack() : force terminate " << name << " thread.";
}

} // namespace

CKXGeneral& CKXGeneral::Instance()
{
    return NeverDestroyed<CKXGeneral>();
}

CKXGeneral::CKXGeneral()
{
    m_pool.Init();
    KX_LOG(Info) << "stack : QRW_STACK version : 1.9.1 compile : " __DATE__ " " __TIME__;
}

int CKXGeneral::InitStack()
{
    Guard guard(m_startLock);
    if (m_running)
        return KX_OK;

    Threads threads{std::make_shared<Run>(), {}, {}, {}};
    if (const int error = platform::StartNetwork(); error != 0) {
        KX_LOG(Error) << "CKXGeneral::InitStack() : init WinSock failed! errno=" << error << ".";
        return RecordError(KX_ERR_NETWORK_STARTUP);
    }
    if (StartThreads(threads)) {
        m_running = std::move(threads);
        return KX_OK;
    }

    guard.UnLock();
    KX_LOG(Error) << "CKXGeneral::InitStack() : create thread failed.";
    StopThreads(threads);
    return KX_ERR_NO_MEMORY;
}

bool CKXGeneral::StartThreads(Threads& threads)
{
    const auto start = [&](WorkerThread& thread, void (CKXGeneral::*body)(Run&),
                           WorkerThread::Ticket& ticket) {
        if (!thread.Start([this, body, run = threads.run] { (this->*body)(*run); }))
            return false;
        ticket = thread.Current();
        return true;
    };
    return threads.run->poller.Open().Ok() && start(m_netThread, &CKXGeneral::NetTransThread, threads.net) &&
           start(m_recvThread, &CKXGeneral::RecvProcThread, threads.recv) &&
           start(m_resourceThread, &CKXGeneral::ResTransThread, threads.resource);
}

int CKXGeneral::CleanupStack()
{
    // Not held while waiting: the callback that we wait for may itself start or stop the stack.
    Guard guard(m_startLock);
    const std::optional<Threads> threads = std::exchange(m_running, std::nullopt);
    if (threads)
        threads->run->lastSocket = m_lastSocketId.load();
    guard.UnLock();

    if (threads)
        StopThreads(*threads);

    guard.Lock();
    if (!m_running) {
        const Guard dataGuard(m_dataLock);
        m_recvList.Clear();
        m_sendList.clear();
    }
    return KX_OK;
}

void CKXGeneral::StopThreads(const Threads& threads)
{
    Run& run = *threads.run;
    run.stop.Set();
    run.poller.Wake();
    m_dataEvent.Set();
    AwaitThread(m_netThread, threads.net, "net");
    AwaitThread(m_recvThread, threads.recv, "recv");
    run.ended = true;

    run.resourceStop.Set();
    AwaitThread(m_resourceThread, threads.resource, "grab");
    platform::StopNetwork();
}

int CKXGeneral::CreateInstance(HostCallbackInfo callbackInfo, uint32_t& instanceId)
{
    const uint32_t id = m_instanceIds.Next();
    try {
        const auto stack = std::make_shared<CKXStack>();
        if (const int result = stack->InitStack(callbackInfo); result != KX_OK) {
            KX_LOG(Error) << "CKXGeneral::CreateInstance() : instance init failed.";
            return result;
        }
        const Guard guard(m_instanceLock);
        m_instances.emplace(id, stack);
    } catch (const std::bad_alloc&) {
        KX_LOG(Error) << "CKXGeneral::CreateInstance() : out of memory.";
        return KX_ERR_NO_MEMORY;
    }
    instanceId = id;
    return KX_OK;
}

int CKXGeneral::ReleaseInstance(uint32_t instanceId)
{
    Guard guard(m_instanceLock);
    const std::shared_ptr<CKXStack> stack = FindInstance(__func__, instanceId);
    m_instances.erase(instanceId);
    guard.UnLock();

    if (!stack)
        return KX_ERR_NO_INSTANCE;
    stack->Release();
    return KX_OK;
}

std::shared_ptr<CKXStack> CKXGeneral::FindInstance(const char* method, uint32_t instanceId) const
{
    const Guard guard(m_instanceLock);
    if (const auto found = m_instances.find(instanceId); found != m_instances.end())
        return found->second;
    KX_LOG(Error) << "CKXGeneral::" << method << "() : instance " << instanceId << " not find.";
    return nullptr;
}

uint32_t CKXGeneral::FindInstanceId(const CKXStack* stack) const
{
    const Guard guard(m_instanceLock);
    for (const auto& [id, instance] : m_instances)
        if (instance.get() == stack)
            return id;
    return 0;
}

std::shared_ptr<CKXStack> CKXGeneral::FindStackBySocket(SocketId socket) const
{
    const Guard guard(m_instanceLock);
    for (const auto& [id, instance] : m_instances)
        if (instance->FindConnUserBySocket(socket))
            return instance;
    return nullptr;
}

std::shared_ptr<CKXConnUser> CKXGeneral::FindConnBySocket(SocketId socket) const
{
    const std::shared_ptr<CKXStack> stack = FindStackBySocket(socket);
    return stack ? stack->FindConnUserBySocket(socket) : nullptr;
}

} // namespace kx
