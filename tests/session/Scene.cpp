#include "session/Scene.h"

#include "conn/KXConnUser.h"
#include "stack/KXStack.h"

#include <thread>

namespace kxtest {

using kx::CKXGeneral;

struct Stepper::Pause {
    void OnTimerEvent(const kx::TimerKey& fired)
    {
        CKXGeneral::Instance().GetTimerQueue().CancelTimer(fired);
        begun.set_value();
        ended.get_future().wait();
    }

    kx::Timer timer;
    std::promise<void> begun, ended;
};

Stepper::Stepper(kx::CKXConnUser& connection) : m_connection(connection), m_pause(std::make_shared<Pause>())
{
    const std::future<void> begun = m_pause->begun.get_future();
    m_pause->timer.Arm(CKXGeneral::Instance().GetTimerQueue(), 0, std::weak_ptr(m_pause));
    begun.wait();
}

Stepper::~Stepper()
{
    m_pause->ended.set_value();
}

void Stepper::Tick(int times)
{
    const std::atomic<bool> abandoned{false};
    while (times-- > 0) {
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        Eventually([&] { return std::chrono::steady_clock::now() > due; });
        CKXGeneral::Instance().GetTimerQueue().Expire(abandoned);
    }
}

void Stepper::Deliver(const Message& message)
{
    const std::string datagram = message.Datagram();
    const kx::BlockChain block = CKXGeneral::Instance().GetMsgBufPool().GetBlock();
    std::copy(datagram.begin(), datagram.end(), block->payload.begin());
    block->used = static_cast<uint32_t>(datagram.size());
    block->socket = m_connection.Socket();
    CKXGeneral::Instance().DispatchDataBlock(*block);
}

kx::CKXConnUser& SessionTest::Connection() const
{
    return *CKXGeneral::Instance().FindInstance("test", instance)->FindConnUserById(connection);
}

HostEvent SessionTest::ExpectResult(uint32_t category, int32_t code, uint32_t id, int result)
{
    const HostEvent event = host.Expect(category, code);
    EXPECT_EQ(event.connection, connection);
    EXPECT_EQ(event.id, id);
    EXPECT_EQ(event.record.data.result, result);
    return event;
}

void SessionTest::When(int32_t code, std::function<void(uint32_t)> action, int reply)
{
    host.React([=](uint32_t id, KXHostEvent& event) -> int {
        if (event.code != code)
            return KX_RESULT_OK;
        action(id);
        return reply;
    });
}

} // namespace kxtest
