#pragma once

#include "runtime/KXText.h"
#include "support/Fixture.h"

#include <cstring>
#include <future>

namespace kxtest {

constexpr const char* kLoopback = "127.0.0.1";

/// Bytes 40 to 43 are E1 2B 5C 80; the packet ends with them.
inline const std::string kShortestPacket = std::string(52, 'A') + "AOErXIA=";

template <class Record> std::string BytesOf(const Record& record)
{
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

template <class Record> Record Untouched()
{
    Record record;
    std::memset(&record, 0x55, sizeof record);
    return record;
}

/// The host's records, and a query that runs while the test plays the server.
class QueryScene : public StackTest {
public:
    int AskDevInfo() { return KX_QueryDevInfo(instance, "101", target, peer.Port(), &device); }
    int AskTime() { return KX_NTPQuery(instance, &time); }
    int AskAccount() { return KX_GetTempAccount(instance, target, peer.Port(), &wanted, &account); }

protected:
    explicit QueryScene(kx::platform::Protocol protocol = kx::platform::Protocol::Udp)
        : StackTest(protocol), isTcp(protocol == kx::platform::Protocol::Tcp)
    {
        SetTimeout(kDeadlineMs);
        Aim(kLoopback);
    }

    void Aim(const char* address)
    {
        target = address;
        time.useServer = 1;
        kx::SetText(time.serverHost, address);
        time.serverPort = peer.Port();
    }

    /// Returns the request, as `server` gets it.
    Message Begin(int (QueryScene::*ask)(), Peer& server)
    {
        m_running = std::async(std::launch::async, ask, this);
        if (isTcp)
            server.Accept();
        return server.Receive();
    }
    Message Begin(int (QueryScene::*ask)()) { return Begin(ask, peer); }
    int Result() { return m_running.get(); }
    bool HasEnded() const
    {
        return m_running.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready;
    }

    std::string Records() const { return BytesOf(device) + BytesOf(time) + BytesOf(account); }

    const bool isTcp;
    const char* target = nullptr;
    DevInfo device = Untouched<DevInfo>();
    NtpQueryInfo time = Untouched<NtpQueryInfo>();
    TempAccountReq wanted{KX_DEVICE_QRW, "10.0.0.9", "00:11:22:33:44:55"};
    TempAccountInfo account = Untouched<TempAccountInfo>();

private:
    std::future<int> m_running;
};

/// Three blocks, each of which holds a field.
inline Message LongAccountAnswer(const Message& request)
{
    const std::string gap(1368, ' ');
    return request.Answer(
        200, PeerBody(Tag("device-id", "M1") + gap + Tag("tel-num", "101") + gap + Tag("t-deviceid", "T1")));
}

} // namespace kxtest
