#include "runtime/KXThread.h"

#include "platform/Process.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace kx {
namespace {

thread_local const WorkerThread* t_role = nullptr;
std::atomic<int> g_startsUntilFailure{0};

/// Takes the body by value, so that what it captured is gone before its thread counts as ended.
void RunToEnd(std::function<void()> body) noexcept
{
    try {
        body();
    } catch (...) {
        KX_LOG(Error) << "WorkerThread : thread ended by an exception.";
    }
}

} // namespace

void Event::Set()
{
    const std::lock_guard guard(m_lock);
    m_set = true;
    m_changed.notify_all(); // under the lock, because a waiter may destroy the event as soon as it returns
}

void Event::Reset()
{
    const std::lock_guard guard(m_lock);
    m_set = false;
}

bool Event::IsSet() const
{
    const std::lock_guard guard(m_lock);
    return m_set;
}

bool Event::Wait(uint32_t timeoutMs) const
{
    std::unique_lock guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return m_set; });
}

struct WorkerThread::Run {
    Event ended;
    std::mutex joinLock;
    std::thread thread;

    ~Run()
    {
        if (thread.joinable())
            thread.detach();
    }

    bool Join(uint32_t timeoutMs)
    {
        if (!ended.Wait(timeoutMs))
            return false;
        const std::lock_guard guard(joinLock);
        if (thread.joinable())
            thread.join();
        return true;
    }
};

bool WorkerThread::Start(std::function<void()> body)
{
    constexpr uint32_t kPatienceMs = 60'000;
    if (g_startsUntilFailure > 0 && --g_startsUntilFailure == 0)
        return false;

    const std::lock_guard guard(m_lock);
    try {
        const auto run = std::make_shared<Run>();
        run->thread = std::thread([this, run, previous = m_current, body = std::move(body)]() mutable {
            t_role = this;
            while (previous) {
                if (previous->Join(kPatienceMs))
                    previous.reset();
            }
            RunToEnd(std::move(body));
            run->ended.Set();
        });
        m_current = run;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

WorkerThread::Ticket WorkerThread::Current() const
{
    const std::lock_guard guard(m_lock);
    return m_current;
}

bool WorkerThread::Join(const Ticket& ticket, uint32_t timeoutMs) const
{
    return !ticket || t_role == this || ticket->Join(timeoutMs);
}

void WorkerThread::FailNthStart(int nth)
{
    g_startsUntilFailure = nth;
}

void AnnounceThread(const char* function, SourcePlace place)
{
    const uint32_t id = platform::ThreadId();
    std::printf("##<KX>,thread tid:%u,%s%s,%d,function:%s \n", id, kSourceDirectory, place.fileName,
                place.line, function);
    CKXLogRecorder(LogLevel::Info, place)
        << "##<KX>,thread tid:" << id << "," << kSourceDirectory << place.fileName << "," << place.line
        << ",function:" << function << ".";
}

} // namespace kx
