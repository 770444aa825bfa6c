// The one object behind all exports: the instances, the lists between the threads, and the threads.
#pragma once

#include "runtime/KXIdCounter.h"
#include "runtime/KXRecvList.h"
#include "runtime/KXSockList.h"
#include "runtime/KXThread.h"
#include "runtime/KXTimerQueue.h"

#include <kxstack/instance.h>

#include <deque>

namespace kx {

class CKXConnUser;
class CKXStack;

enum class Transport : uint32_t { Tcp = 1, Udp = 2 };

/// Memory that is freed only once nobody can still be using it.
struct ResourceEntry {
    uint32_t time = 0; ///< when it was queued, in seconds since 1970
    uint32_t type = 0;
    std::shared_ptr<void> address;
};

class CKXGeneral {
public:
    /// Made on first use and never destroyed: its threads may still run while the process ends.
    static CKXGeneral& Instance();
    CKXGeneral();

    // Start, stop and instances (KXGeneral.cpp)
    int InitStack();
    int CleanupStack();
    int CreateInstance(HostCallbackInfo callbackInfo, uint32_t& instanceId);
    int ReleaseInstance(uint32_t instanceId);
    /// Logs an unknown id in the name of `method`.
    std::shared_ptr<CKXStack> FindInstance(const char* method, uint32_t instanceId) const;
    /// 0 once the instance is released.
    uint32_t FindInstanceId(const CKXStack* stack) const;
    std::shared_ptr<CKXStack> FindStackBySocket(SocketId socket) const;

    Transport GetTransportMode() const { return m_transport; }
    /// No export offers this. It is for a stopped stack without connections.
    void SetTransportMode(Transport transport) { m_transport = transport; }
    CKXMsgBuf& GetMsgBufPool() { return m_pool; }
    CKXTimerQueue& GetTimerQueue() { return m_timerQueue; }

    // The lists between the threads (KXGeneralLists.cpp)
    SocketId NewSocketId() { return ++m_lastSocketId; }
    bool AddSockToList(const NamedSocket& socket, const platform::Address& peer, uint32_t flags);
    /// What still waits to be sent on the socket goes too.
    bool RemoveSockFromList(SocketId socket);
    bool AddDataSend(BlockChain block);
    bool AddDataSendToHead(BlockChain block);
    BlockChain GetSendDataBySock(SocketId socket);
    bool HasSendData(SocketId socket) const;
    bool AddDataRecv(BlockChain block);

    // Receive processing and delayed release (KXGeneralRecv.cpp)
    /// Dispatches the oldest complete message on the calling thread; false when there is none.
    bool DispatchNext();
    int DispatchDataBlock(const DataBlock& first);
    void AddResource(ResourceEntry entry);
    void ResTransProc();
    void ReleaseAllResources();

private:
    /// What the threads of one start share. A thread that outlasts its stop keeps its own, so the next
    /// start cannot revive it.
    struct Run {
        platform::Poller poller;
        Event stop;
        std::atomic<SocketId> lastSocket{kNoSocket}; ///< younger sockets belong to a later start
        std::atomic<bool> ended{false};              ///< the stop is over: no further event
    };

    bool StartThreads();
    void StopThreads(Guard& startGuard);
    std::shared_ptr<CKXConnUser> FindConnBySocket(SocketId socket) const;

    // The network thread (KXGeneralNet.cpp)
    void NetTransThread(Run& run);
    void NetTransUdp(Run& run);
    void NetTransTcp(Run& run);
    void NetPass(Run& run, const char* method, SockList::Server serve);
    void ReadDatagrams(const SockEntry& entry);
    bool ReadStream(SockEntry& entry);
    bool WriteStream(SockEntry& entry);
    void EndStream(SockEntry& entry);

    void RecvProcThread(Run& run);
    void ResTransThread(Run& run);
    void ReleaseResources(const char* method, FunctionRef<bool(const ResourceEntry&)> isDue);

    // The locks below are leaves, and are taken in the order in which they stand.
    Mutex m_startLock;
    std::shared_ptr<Run> m_run; ///< set while the stack runs
    WorkerThread m_netThread, m_recvThread, m_resourceThread;
    std::atomic<Transport> m_transport{Transport::Udp};

    mutable Mutex m_instanceLock;
    std::map<uint32_t, std::shared_ptr<CKXStack>> m_instances;
    std::map<uint32_t, std::weak_ptr<CKXStack>> m_leaving; ///< released, but perhaps still in a callback
    IdCounter m_instanceIds;

    CKXMsgBuf m_pool; // before the lists that hold its blocks
    CKXTimerQueue m_timerQueue;

    SockList m_sockList;
    std::atomic<SocketId> m_lastSocketId{kNoSocket};

    mutable Mutex m_dataLock;
    std::map<SocketId, std::deque<BlockChain>> m_sendList;
    RecvList m_recvList;
    Event m_dataEvent;

    Mutex m_resourceLock;
    std::list<ResourceEntry> m_resources;
};

} // namespace kx
