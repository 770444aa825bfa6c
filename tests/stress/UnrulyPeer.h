#pragma once

#include "platform/Socket.h"
#include "support/Wire.h"

#include <atomic>
#include <map>
#include <random>
#include <thread>

namespace kxtest {

/// A door unit that mostly plays along with any number of indoor units, and has ideas of its own. What it
/// sends is dropped, repeated, delayed and so reordered.
class UnrulyPeer {
public:
    explicit UnrulyPeer(uint32_t seed);
    ~UnrulyPeer();

    uint16_t Port() const { return m_port; }

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    void React(const Message& heard);
    void ReactToCall(const Message& heard);
    void Volunteer();
    /// To the unit that was heard last.
    void Send(const Message& message);
    bool OneIn(uint32_t n) { return m_random() % n == 0; }

    kx::platform::Socket m_socket;
    uint16_t m_port = 0;
    kx::platform::Address m_unit;
    std::mt19937 m_random;
    std::multimap<Clock::time_point, std::pair<kx::platform::Address, std::string>> m_outbox;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace kxtest
