// The usual scene: a running stack, the indoor unit R0001 "Flat 1", and its peer D0001.
#pragma once

#include "support/Host.h"
#include "support/Peer.h"

#include <gmock/gmock.h>

namespace kx {
enum class Transport : uint32_t;
}

namespace kxtest {

constexpr uint32_t kAuth = 0xA1B2C3D4;
constexpr uint32_t kNeverMs = 3'600'000;
constexpr uint32_t kSoonMs = 20;

/// Waits for something that no event announces. False when the deadline passes.
bool Eventually(const std::function<bool()>& condition);

/// Gives the last-error value one that nothing else in a test gives it, and returns that.
int MarkLastError();

/// While it lives, the library can send nothing; it still receives. Only for a stack that has received
/// something, since the network thread reads the transport mode when it starts.
class FailingSends {
public:
    FailingSends();
    ~FailingSends();

private:
    kx::Transport m_transport;
};

/// No timer expires unless the test shortens it.
class StackTest : public testing::Test {
protected:
    explicit StackTest(kx::platform::Protocol protocol = kx::platform::Protocol::Udp);
    ~StackTest() override;

    static RegisterInfo RecordFor(const Peer& to, uint8_t deviceType = KX_DEVICE_QDW,
                                  const char* deviceId = "D0001");
    /// Registers with `to`, which grants `auth`, and returns the connection id.
    uint32_t RegisterWith(Peer& to, const RegisterInfo& info, uint32_t auth = kAuth);
    /// For the timers that are armed from now on.
    void SetTimeout(uint32_t requestTimeoutMs);

    /// Shows, by a round trip behind them, that the messages sent so far brought no event and no answer.
    void ExpectSilence(Peer& from, uint32_t auth = kAuth);
    void ExpectSilence() { ExpectSilence(peer); }

    /// Leaves `connection` known to the instance, but not registered.
    void Unregister();

    Host host;
    const uint32_t instance = host.Id();
    Peer peer;
    uint32_t connection = 0;
};

/// Registered with `peer`, a door unit.
class RegisteredTest : public StackTest {
protected:
    void SetUp() override { connection = RegisterWith(peer, RecordFor(peer)); }
};

} // namespace kxtest
