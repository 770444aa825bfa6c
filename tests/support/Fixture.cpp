#include "support/Fixture.h"

#include "runtime/KXGeneral.h"
#include "runtime/KXResult.h"
#include "runtime/KXText.h"
#include "stack/KXStack.h"

#include <thread>

namespace kxtest {

bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int MarkLastError()
{
    return kx::RecordError(4711);
}

FailingSends::FailingSends() : m_transport(kx::CKXGeneral::Instance().GetTransportMode())
{
    kx::CKXGeneral::Instance().SetTransportMode(kx::Transport{});
}

FailingSends::~FailingSends()
{
    kx::CKXGeneral::Instance().SetTransportMode(m_transport);
}

StackTest::StackTest(kx::platform::Protocol protocol) : peer(protocol)
{
    kx::CKXGeneral::Instance().SetTransportMode(protocol == kx::platform::Protocol::Tcp ? kx::Transport::Tcp
                                                                                        : kx::Transport::Udp);
    EXPECT_EQ(KX_InitStack(), KX_OK);
    const KeepAliveInfo settings{kNeverMs, 3, kNeverMs};
    EXPECT_EQ(KX_SetKeepAliveInfo(instance, &settings), KX_OK);
}

StackTest::~StackTest()
{
    KX_ReleaseInstance(instance);
    KX_CleanupStack();

    kx::CKXGeneral& general = kx::CKXGeneral::Instance();
    general.SetTransportMode(kx::Transport::Udp);
    EXPECT_TRUE(Eventually([&] {
        return general.GetTimerQueue().Count() == 0 &&
               general.GetMsgBufPool().Left() == general.GetMsgBufPool().Total();
    })) << "a timer or a block outlived its instance";
}

RegisterInfo StackTest::RecordFor(const Peer& to, uint8_t deviceType, const char* deviceId)
{
    RegisterInfo info{KX_DEVICE_QRW,       "101",   "Flat 1", "R0001", "10.0.0.9",
                      "00:11:22:33:44:55", "1.2.3", "secret", "admin", deviceType,
                      "127.0.0.1",         "",      to.Port()};
    kx::SetText(info.peerDeviceId, deviceId);
    return info;
}

uint32_t StackTest::RegisterWith(Peer& to, const RegisterInfo& info, uint32_t auth)
{
    uint32_t id = 0;
    EXPECT_EQ(KX_Register(instance, &id, &info), KX_OK);
    if (kx::CKXGeneral::Instance().GetTransportMode() == kx::Transport::Tcp)
        to.Accept();
    Message answer = to.Expect(0x0201).Answer(200);
    answer.auth = auth;
    to.Send(answer);
    EXPECT_EQ(host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_OK).connection, id);
    return id;
}

void StackTest::SetTimeout(uint32_t requestTimeoutMs)
{
    KeepAliveInfo settings{};
    KX_GetKeepAliveInfo(instance, &settings);
    settings.requestTimeoutMs = requestTimeoutMs;
    KX_SetKeepAliveInfo(instance, &settings);
}

void StackTest::ExpectSilence(Peer& from, uint32_t auth)
{
    // An alarm with a broken body is refused without the host hearing of it.
    const Message probe{0x34330401, 0xFEEDBEEF, auth, 0, "<"};
    from.Send(probe);
    EXPECT_EQ(from.Receive(), probe.Answer(603));
    EXPECT_EQ(host.Waiting(), 0U);
}

void StackTest::Unregister()
{
    ASSERT_EQ(kx::CKXGeneral::Instance().FindInstance("test", instance)->ReleaseRegister(connection), KX_OK);
}

} // namespace kxtest
