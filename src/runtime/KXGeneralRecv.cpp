// The receive-processing thread, on which every handler and every timer runs, and the resource thread.
#include "runtime/KXGeneral.h"

#include "conn/KXConnUser.h"
#include "platform/Clock.h"
#include "runtime/KXExportGuard.h"
#include "runtime/KXTrace.h"
#include "stack/KXStack.h"

#include <cstdio>
#include <ctime>

namespace kx {
namespace {

// The longest sleep of an idle receive thread, and so about how late a timer can fire when no
// message arrives.
constexpr uint32_t kTimerResolutionMs = 50;
// Keeps heavy traffic from starving the timers: 12 waiting messages are dispatched as 5, 5 and 2,
// with a timer pass before each group.
constexpr int kMessagesPerTimerPass = 5;
constexpr uint32_t kResourcePeriodMs = 500;
constexpr int64_t kResourceDelaySeconds = 300;

int Drop(const DataBlock& first, const char* why)
{
    KX_LOG(Error) << "CKXGeneral::DispatchDataBlock() : " << why << " msg=" << first.Header().typeWord.Value()
                  << " ip=" << first.peer.Host() << "port=" << first.peer.port << ".";
    return -1;
}

} // namespace

void CKXGeneral::RecvProcThread(Run& run)
{
    AnnounceThread("CKXGeneral::RecvProcThread", KX_SOURCE_PLACE);
    KX_LOG(Info) << "CKXGeneral::RecvProcThread() data process thread start.";

    // After a stop, the messages that are complete are still dispatched.
    bool drained = false;
    while (!run.ended && !(drained && run.stop.IsSet())) {
        // Sleeps only if the last pass ran out of messages. The first pass never sleeps, so even a
        // thread that starts after the stop signal looks at the list once.
        if (drained)
            m_dataEvent.Wait(kTimerResolutionMs);
        Survive([&] { m_timerQueue.Expire(run.ended); });

        drained = false;
        for (int count = 0; count < kMessagesPerTimerPass && !drained && !run.ended; ++count)
            drained = !DispatchNext();
    }
}

bool CKXGeneral::DispatchNext()
{
    Guard guard(m_dataLock);
    const BlockChain message = m_recvList.TakeComplete();
    if (!message) {
        // Reset under the lock that showed the list without a complete message. AddDataRecv sets
        // the event after adding under the same lock, so news of a later message cannot be wiped.
        // A stop signal wiped here is not lost either, as the loop checks run.stop itself.
        m_dataEvent.Reset();
        return false;
    }
    // A handler may run long, and the network thread needs this lock to queue what arrives
    // meanwhile.
    guard.UnLock();

    Survive([&] { DispatchDataBlock(*message); });
    // True even if the dispatch failed: the message is gone from the list, and false would tell
    // the loop that nothing is left.
    return true;
}

int CKXGeneral::DispatchDataBlock(const DataBlock& first)
{
    // Guards the header reads below. EndStream gives its marker exactly kHeaderSize bytes, so it
    // passes.
    if (first.used < kHeaderSize) {
        KX_LOG(Error) << "CKXGeneral::DispatchDataBlock() : msg length too short,len=" << first.used << ".";
        return -1;
    }
    const std::shared_ptr<CKXStack> stack = FindStackBySocket(first.socket);
    if (!stack)
        return Drop(first, "cannot find process stack.");
    const std::shared_ptr<CKXConnUser> connection = stack->FindConnUserBySocket(first.socket);
    if (!connection)
        return Drop(first, "cannot find connection.");

    // Tested before the category, because the marker's payload is all zeros and its header says
    // nothing about where it belongs.
    if (first.disconnected) {
        const PeerInfo peer = connection->Peer();
        KX_LOG(Info) << "CKXGeneral::DispatchDataBlock() : disconnect. deviceid=" << peer.deviceId
                     << " ipaddr=" << peer.ip << " port=" << peer.port << " mac addr=" << peer.mac << ".";
        connection->OnDisConnect(first.socket);
    } else if (first.Header().typeWord.type.category != Category::Call) {
        connection->ProcessMsg(first);
    } else if (const auto msg = CKXStack::DecodeMsgEx(first)) {
        stack->ProcessCallMsg(*msg, connection);
    } else {
        return Drop(first, "decode call msg failed.");
    }
    return 0;
}

void CKXGeneral::ResTransThread(Run& run)
{
    AnnounceThread("CKXGeneral::ResTransThread", KX_SOURCE_PLACE);
    KX_LOG(Info) << "CKXGeneral::ResTransThread() : resouce process thread start.";

    while (!run.stop.Wait(kResourcePeriodMs)) {
        ResTransProc();
        // Taken after ResTransProc, so that freeing resources does not hold up the message lists.
        const Guard guard(m_dataLock);
        m_recvList.DropExpired(platform::MonotonicMicros());
    }
    ReleaseAllResources();
}

void CKXGeneral::AddResource(ResourceEntry entry)
{
    const Guard guard(m_resourceLock);
    m_resources.push_back(std::move(entry));
}

void CKXGeneral::ResTransProc()
{
    const int64_t now = platform::GetTimeOfDay().seconds;
    // The subtraction is done in 64 signed bits, so a clock set back gives a negative age and the
    // entry just waits. An entry queued at 1000 is due from 1301 on, not at 1300.
    ReleaseResources(__func__,
                     [&](const ResourceEntry& entry) { return now - entry.time > kResourceDelaySeconds; });
}

void CKXGeneral::ReleaseAllResources()
{
    ReleaseResources("ResTransThread", [](const ResourceEntry&) { return true; });
}

void CKXGeneral::ReleaseResources(const char* method, FunctionRef<bool(const ResourceEntry&)> isDue)
{
    const Guard guard(m_resourceLock);
    m_resources.remove_if([&](const ResourceEntry& entry) {
        if (!isDue(entry))
            return false;
        // Room for ten characters and the terminator. The cast below keeps the low 32 bits, so a
        // 64-bit address 0x7ff612345678 is logged as 0x12345678.
        char address[sizeof "0xffffffff"];
        std::snprintf(address, sizeof address, "0x%x",
                      static_cast<unsigned>(reinterpret_cast<uintptr_t>(entry.address.get())));
        KX_LOG(Info) << "CKXGeneral::" << method << "() : release resource type=" << entry.type
                     << " addr=" << address << ".";
        return true;
    });
}

} // namespace kx
