// What a host may do to a call from inside its events, and from another thread meanwhile.
#include "session/CallScene.h"

#include "conn/KXConnUser.h"
#include "stack/KXStack.h"

namespace kxtest {
namespace {

using CallCallback = CallTest;

TEST_F(CallCallback, WhatTheHostSendsAtOnceFollowsTheRing)
{
    When(KX_CALL_INCOMING, [&](uint32_t call) {
        EXPECT_EQ(KX_AcceptCall(instance, connection, call, &kMedia), KX_OK);
        EXPECT_EQ(KX_Hangup(instance, connection, call), KX_OK);
    });
    EXPECT_EQ(BeRung().status, 180);
    EXPECT_EQ(peer.Receive(), FromUnit(kInviteAnswer, "Invite response", 40, 200, Tag("content", kMediaXml)));
    EXPECT_EQ(peer.Receive(), FromUnit(kBye, "Bye request", 0));
    peer.Send(FromDoor(kAck, 40));
    ExpectEvent(KX_CALL_ACKNOWLEDGED, KX_RESULT_OK);
}

TEST_F(CallCallback, NoRingFollowsARefusal)
{
    When(KX_CALL_INCOMING,
         [&](uint32_t call) { EXPECT_EQ(KX_RefuseCall(instance, connection, call), KX_OK); });
    EXPECT_EQ(BeRung().status, 801);
    ExpectSilence();
}

enum Ending { kReleaseCall, kEndRegistration, kReleaseInstance };

class EndingTest : public CallTest, public testing::WithParamInterface<std::tuple<Ending, KXCallCode>> {
protected:
    /// Brings a call to where the returned message raises `code`.
    Message Approach(KXCallCode code)
    {
        if (code == KX_CALL_INCOMING)
            return Invitation();
        Place();
        switch (code) {
        case KX_CALL_RINGING:
            return InviteAnswer(180);
        case KX_CALL_ACCEPTED:
            return InviteAnswer(200);
        case KX_CALL_PREVIEW_REQUEST:
            return FromDoor(kPreview, 1);
        default:
            return InviteAnswer(801);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Inside, EndingTest,
                         testing::Combine(testing::Values(kReleaseCall, kEndRegistration, kReleaseInstance),
                                          testing::Values(KX_CALL_INCOMING, KX_CALL_RINGING, KX_CALL_ACCEPTED,
                                                          KX_CALL_PREVIEW_REQUEST, KX_CALL_ENDED)));

TEST_P(EndingTest, NothingMoreIsSentOrArmed)
{
    const KXCallCode code = std::get<KXCallCode>(GetParam());
    When(code, [&](uint32_t call) {
        const Ending ending = std::get<Ending>(GetParam());
        EXPECT_EQ(ending == kReleaseCall       ? KX_CallRelease(instance, connection, call)
                  : ending == kEndRegistration ? Connection().ReleaseRegister()
                                               : KX_ReleaseInstance(instance),
                  KX_OK);
    });
    peer.Send(Approach(code));
    id = host.Expect(KX_EVENT_CALL, code).id;
    EXPECT_LT(Status(), 0); // waits for the handler, if the instance is still there
    const size_t keepAliveTimers = std::get<Ending>(GetParam()) == kReleaseCall ? 1 : 0;
    EXPECT_EQ(kx::CKXStack::GetTimerQueue().Count(), keepAliveTimers);
    KX_CleanupStack();
    EXPECT_FALSE(peer.ReceiveBlock(0));
}

TEST_F(CallCallback, OpensTheDoorWhileAnotherThreadEndsTheRegistration)
{
    kx::CKXConnUser& link = Connection();
    std::future<int> unregistered;
    When(KX_CALL_INCOMING, [&](uint32_t) {
        uint32_t unlock = 0;
        EXPECT_EQ(KX_Unlock(instance, connection, &unlock, nullptr), KX_OK);
        unregistered = std::async(std::launch::async, [&] { return link.ReleaseRegister(); });
        // The other thread cannot finish before this callback, and must not hold it up either.
        EXPECT_TRUE(Eventually(
            [&] { return KX_Unlock(instance, connection, &unlock, nullptr) == KX_ERR_WRONG_STATE; }));
    });
    peer.Send(Invitation());
    id = host.Expect(KX_EVENT_CALL, KX_CALL_INCOMING).id;
    EXPECT_EQ(unregistered.get(), KX_OK);
    EXPECT_EQ(Status(), KX_ERR_NO_CALL);
    EXPECT_EQ(kx::CKXStack::GetTimerQueue().Count(), 0U);
}

TEST_F(CallCallback, NoSessionKeepsAReleasedInstanceAlive)
{
    const std::weak_ptr<kx::CKXStack> stack = Connection().Owner().weak_from_this();
    const EventReqInfo event{};
    const MonitorParam param{};
    Place();
    ASSERT_EQ(KX_Unlock(instance, connection, &id, nullptr), KX_OK);
    ASSERT_EQ(KX_Event(instance, connection, &id, &event, nullptr), KX_OK);
    ASSERT_EQ(KX_StartMonitor(instance, connection, &id, &param, nullptr), KX_OK);
    KX_ReleaseInstance(instance);
    EXPECT_TRUE(Eventually([&] { return stack.expired(); }));
}

} // namespace
} // namespace kxtest
