#include "platform/Socket.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace kx::platform {
namespace {

// Windows behaves so by itself, but Wine shows Linux's default and offers no way to change it.
TEST(GroupSockets, HearOnlyTheGroupsThatTheyJoinedThemselves)
{
    if (!kxtest::HasPrivateNetwork())
        GTEST_SKIP() << "no private network can be made here, and multicast must not leave the machine";
    constexpr Address kOwnGroup{0xEFFF0001, 17001}; // 239.255.0.1
    constexpr Address kOtherGroup{0xEFFF0002, kOwnGroup.port};
    Socket member;
    Socket neighbour;
    ASSERT_TRUE(member.Open(Protocol::Udp).Ok() && member.Bind({0, kOwnGroup.port}).Ok() &&
                member.JoinGroup(kOwnGroup.ip).Ok());
    ASSERT_TRUE(neighbour.Open(Protocol::Udp).Ok() && neighbour.JoinGroup(kOtherGroup.ip).Ok());

    ASSERT_TRUE(neighbour.SendTo("other", 5, kOtherGroup).Ok() && neighbour.SendTo("own", 3, kOwnGroup).Ok());
    Watch watch{member.Handle(), true};
    ASSERT_TRUE(WaitFor(watch, 10'000).Ok());
    char buffer[8] = {};
    member.Receive(buffer, sizeof buffer - 1);
    EXPECT_STREQ(buffer, "own");
}

} // namespace
} // namespace kx::platform
