#include "support/SandboxSystem.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <arpa/inet.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kxtest {
namespace {

constexpr int kLoopbackIndex = 1;
constexpr unsigned char kMulticastPrefixLength = 4;

/// Anyone may make a network namespace inside a user namespace. The ids stay what they were.
bool UnshareAsOrdinaryUser()
{
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << user << ' ' << user << " 1";
    std::ofstream("/proc/self/gid_map") << group << ' ' << group << " 1";
    return true;
}

/// Sends one request to the kernel's routing service. There is no way back to the old network, so a
/// refusal throws.
template <class Body> void Configure(uint16_t type, uint16_t flags, const Body& body)
{
    struct {
        nlmsghdr header;
        Body body;
    } request{{sizeof request, type, static_cast<uint16_t>(flags | NLM_F_REQUEST | NLM_F_ACK), 0, 0}, body};
    struct {
        nlmsghdr header;
        nlmsgerr result;
    } answer{};

    const int link = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    const bool answered =
        send(link, &request, sizeof request, 0) > 0 && recv(link, &answer, sizeof answer, 0) > 0;
    const int error = answered ? -answer.result.error : errno;
    close(link);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot set up the private network");
}

void BringUpLoopback()
{
    ifinfomsg link{};
    link.ifi_index = kLoopbackIndex;
    link.ifi_flags = link.ifi_change = IFF_UP | IFF_MULTICAST;
    Configure(RTM_NEWLINK, 0, link);
}

void RouteMulticastOverLoopback()
{
    struct Attribute {
        rtattr header;
        uint32_t value;
    };
    struct {
        rtmsg route{};
        Attribute destination{{sizeof(Attribute), RTA_DST}, htonl(INADDR_UNSPEC_GROUP)};
        Attribute source{{sizeof(Attribute), RTA_PREFSRC}, htonl(INADDR_LOOPBACK)}; // or it would be 0.0.0.0
        Attribute device{{sizeof(Attribute), RTA_OIF}, kLoopbackIndex};
    } body;
    body.route.rtm_family = AF_INET;
    body.route.rtm_dst_len = kMulticastPrefixLength;
    body.route.rtm_table = RT_TABLE_MAIN;
    body.route.rtm_protocol = RTPROT_STATIC;
    body.route.rtm_scope = RT_SCOPE_LINK;
    body.route.rtm_type = RTN_UNICAST;
    Configure(RTM_NEWROUTE, NLM_F_CREATE, body);
}

} // namespace

bool EnterPrivateNetwork()
{
    if (unshare(CLONE_NEWNET) != 0 && !UnshareAsOrdinaryUser())
        return false;
    BringUpLoopback();
    RouteMulticastOverLoopback();
    return true;
}

void SetEnvironment(const std::string& name, const std::string& value)
{
    setenv(name.c_str(), value.c_str(), 1);
}

} // namespace kxtest
