// Starting, stopping and releasing, from every side.
#include "runtime/KXGeneral.h"
#include "support/Fixture.h"
#include "support/Log.h"

#include <ctime>
#include <future>

namespace kxtest {
namespace {

using testing::HasSubstr;

const Message kAlarm{0x34330401, 5, kAuth, 0, PeerBody("")};

class LifeCycleTest : public RegisteredTest {
protected:
    void RegisterAnew()
    {
        Unregister();
        connection = RegisterWith(peer, RecordFor(peer));
    }

    /// Returns once the callback is running, where it stays until `resume` is set.
    void HoldCallback()
    {
        host.React([this](uint32_t, KXHostEvent&) {
            entered.Set();
            resume.Wait(kDeadlineMs);
            return 0;
        });
        peer.Send(kAlarm);
        ASSERT_TRUE(entered.Wait(kDeadlineMs));
    }

    kx::Event entered, resume;
};

TEST_F(LifeCycleTest, WorksAgainAfterAStopAndIgnoresASecondStart)
{
    EXPECT_EQ(KX_CleanupStack(), KX_OK);
    EXPECT_EQ(KX_InitStack(), KX_OK);
    kx::WorkerThread::FailNthStart(1);
    EXPECT_EQ(KX_InitStack(), KX_OK);
    kx::WorkerThread::FailNthStart(0);
    RegisterAnew();
    ExpectSilence();
}

TEST_F(LifeCycleTest, UndoesAStartWhoseThreadCannotBeMade)
{
    KX_CleanupStack();
    for (int failing = 1; failing <= 3; ++failing) {
        kx::WorkerThread::FailNthStart(failing);
        EXPECT_EQ(KX_InitStack(), KX_ERR_NO_MEMORY);
    }
    EXPECT_EQ(KX_InitStack(), KX_OK);
    RegisterAnew();
}

TEST_F(LifeCycleTest, ReleaseWaitsForTheRunningCallback)
{
    HoldCallback();
    auto eventsAtReturn = std::async(std::launch::async, [&] {
        KX_ReleaseInstance(instance);
        return host.Waiting();
    });
    uint8_t unused = 0;
    EXPECT_TRUE(Eventually([&] { return KX_GetSessionHeartbeat(instance, &unused) == KX_ERR_NO_INSTANCE; }));
    resume.Set();
    EXPECT_EQ(eventsAtReturn.get(), 1U);
}

TEST_F(LifeCycleTest, ASecondReleaseWaitsForTheCallbackThatMadeTheFirst)
{
    const std::string refusal = "ReleaseInstance() : instance " + std::to_string(instance) + " not find.";
    host.React([&](uint32_t, KXHostEvent&) {
        KX_ReleaseInstance(instance);
        entered.Set();
        EXPECT_TRUE(Eventually([&] { return ReadLog().find(refusal) != std::string::npos; }));
        return 0;
    });
    peer.Send(kAlarm);
    ASSERT_TRUE(entered.Wait(kDeadlineMs));
    EXPECT_EQ(KX_ReleaseInstance(instance), KX_ERR_NO_INSTANCE);
    EXPECT_EQ(host.Waiting(), 1U);
}

TEST_F(LifeCycleTest, AnInstanceReleasedInItsCallbackAnswersNothing)
{
    host.React([&](uint32_t, KXHostEvent&) {
        EXPECT_EQ(KX_ReleaseInstance(instance), KX_OK);
        return 0;
    });
    peer.Send(kAlarm);
    peer.Send(kAlarm);
    host.Next();
    KX_CleanupStack();
    EXPECT_EQ(peer.ReceiveBlock(0), std::nullopt);
    EXPECT_EQ(host.Waiting(), 0U);
}

TEST_F(LifeCycleTest, StopsAndStartsFromInsideTheCallback)
{
    host.React([&](uint32_t, KXHostEvent&) {
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(KX_CleanupStack(), KX_OK);
            EXPECT_EQ(KX_InitStack(), KX_OK);
        }
        return 0;
    });
    peer.Send(kAlarm);
    host.Next();
    peer.Expect(0x0402);

    host.Return(0);
    RegisterAnew();
    ExpectSilence();
}

TEST_F(LifeCycleTest, LeavesAStuckThreadToEndByItself)
{
    HoldCallback();
    EXPECT_EQ(KX_CleanupStack(), KX_OK);
    EXPECT_THAT(ReadLog(), HasSubstr("CKXGeneral::CleanupStack() : force terminate recv thread."));

    EXPECT_EQ(KX_InitStack(), KX_OK);
    resume.Set();
    host.Next();
    peer.Expect(0x0402);
    RegisterAnew();
}

TEST_F(LifeCycleTest, ReleasesResourcesAfterFiveMinutesOrAtTheStop)
{
    const auto add = [](uint32_t ageSeconds) {
        const auto memory = std::make_shared<int>();
        kx::CKXGeneral::Instance().AddResource(
            {static_cast<uint32_t>(std::time(nullptr)) - ageSeconds, 7, memory});
        return std::weak_ptr<int>(memory);
    };
    const auto young = add(200);
    const auto old = add(301);
    EXPECT_TRUE(Eventually([&] { return old.expired(); }));
    EXPECT_FALSE(young.expired());
    KX_CleanupStack();
    EXPECT_TRUE(young.expired());
}

} // namespace
} // namespace kxtest
