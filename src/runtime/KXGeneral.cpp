/*
 * Starts and stops the three worker threads and keeps the table of instances. A start builds one
 * Run, which each thread shares through its own pointer; a stop detaches that Run, signals it and
 * waits with the start lock released, so a new start may happen meanwhile. Instances live in a map
 * under m_instanceLock, and lookups hand out shared pointers that outlast the lock. A socket is
 * found by asking the instances in turn.
 */
#include "runtime/KXGeneral.h"

#include "runtime/KXExportGuard.h"
#include "runtime/KXNeverDestroyed.h"
#include "runtime/KXResult.h"
#include "runtime/KXTrace.h"
#include "stack/KXStack.h"

#include <utility>

namespace kx {
namespace {

// Applies per thread, and the waits run one after another, so a stop can block for up to 3 x 5000
// ms = 15 s.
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
    // Starts are not counted: a second one changes nothing, and a single CleanupStack ends the
    // run.
    if (m_run)
        return KX_OK;

    // Allocated before the network is started, so that an allocation that throws leaves nothing to
    // undo.
    auto run = std::make_shared<Run>();
    if (const int error = platform::StartNetwork(); error != 0) {
        KX_LOG(Error) << "CKXGeneral::InitStack() : init WinSock failed! errno=" << error << ".";
        return RecordError(KX_ERR_NETWORK_STARTUP);
    }
    // Must be set before StartThreads, which copies it into each thread. StopThreads also needs it
    // to undo a partial start, network included.
    m_run = std::move(run);
    if (bool started = false; Survive([&] { started = StartThreads(); }) && started)
        return KX_OK;

    KX_LOG(Error) << "CKXGeneral::InitStack() : create thread failed.";
    StopThreads(guard);
    return KX_ERR_NO_MEMORY;
}

bool CKXGeneral::StartThreads()
{
    const auto start = [this](WorkerThread& thread, void (CKXGeneral::*body)(Run&)) {
        return thread.Start([this, body, run = m_run] { (this->*body)(*run); });
    };
    return m_run->poller.Open().Ok() && start(m_netThread, &CKXGeneral::NetTransThread) &&
           start(m_recvThread, &CKXGeneral::RecvProcThread) &&
           start(m_resourceThread, &CKXGeneral::ResTransThread);
}

int CKXGeneral::CleanupStack()
{
    Guard guard(m_startLock);
    // Has to precede the stop signal, because the network thread reads it once its loop ends. With
    // 7 as the last id, it takes sockets up to 7 and leaves a younger 8 to the next start.
    if (m_run)
        m_run->lastSocket = m_lastSocketId.load();
    StopThreads(guard);

    if (!m_run) { // else the lists already serve a new start
        const Guard dataGuard(m_dataLock);
        m_recvList.Clear();
        m_sendList.clear();
    }
    return KX_OK;
}

/// Also waits for the threads of an earlier stop that could not wait for itself.
void CKXGeneral::StopThreads(Guard& startGuard)
{
    const std::shared_ptr<Run> run = std::exchange(m_run, nullptr);
    if (run) {
        // The flag comes first, so that a thread woken by the next two calls already finds it set.
        // The resource thread waits on the flag itself, the network thread on the poller and the
        // receive thread on the data event.
        run->stop.Set();
        run->poller.Wake();
        m_dataEvent.Set();
    }
    const auto net = m_netThread.Current();
    const auto recv = m_recvThread.Current();
    const auto resource = m_resourceThread.Current();

    // The callback that we wait for may itself start or stop the stack.
    const Unguard waiting(startGuard);
    AwaitThread(m_netThread, net, "net");
    AwaitThread(m_recvThread, recv, "recv");
    AwaitThread(m_resourceThread, resource, "grab");
    if (run) {
        // Set only after the waits: a receive thread that outlasted them quits at its next check,
        // even with messages left.
        run->ended = true;
        platform::StopNetwork();
    }
}

int CKXGeneral::CreateInstance(HostCallbackInfo callbackInfo, uint32_t& instanceId)
{
    // An id is used up even when creation fails; instanceId is written only on success.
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
    for (auto entry = m_leaving.begin(); entry != m_leaving.end();)
        entry = entry->second.expired() ? m_leaving.erase(entry) : std::next(entry);

    // Locks m_instanceLock a second time, which works because Mutex is recursive. Holding it from
    // here to the erase makes lookup and removal one step.
    std::shared_ptr<CKXStack> stack = FindInstance(__func__, instanceId);
    const int result = stack ? KX_OK : KX_ERR_NO_INSTANCE;
    if (stack)
        m_leaving[instanceId] = stack;
    else if (const auto leaving = m_leaving.find(instanceId); leaving != m_leaving.end())
        stack = leaving->second.lock();
    m_instances.erase(instanceId);
    // Release may wait for a callback, and that callback may itself need this lock.
    guard.UnLock();

    // A release that comes second waits for the callback too: its caller is about to free what that uses.
    if (stack)
        stack->Release();
    return result;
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
    // Cannot be mistaken for a real id, since IdCounter skips 0.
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
