// The multicast exports against a peer on real group sockets.
#include <kxstack/kxstack.h>

#include "multicast/Datagram.h"
#include "platform/Socket.h"
#include "runtime/KXText.h"
#include "runtime/KXThread.h"
#include "support/Log.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace kxtest {
namespace {

using kx::platform::Address;
using kx::platform::Protocol;
using kx::platform::Socket;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint32_t kDeadlineMs = 10'000;
constexpr Address kRequests{0xEFFF0001, 17001}; // 239.255.0.1
constexpr Address kReplies{0xEFFF0002, 17002};

/// The arguments of one callback.
struct Call {
    uint8_t type;
    std::string destination;
    uint32_t sequence;
    std::string data;
    uint8_t& replyType;
    uint8_t* replyBuffer;
    int& replyLength;
};

using Host = std::function<int(const Call&)>;

int Echo(const Call& call)
{
    call.replyType = 6;
    call.replyLength = static_cast<int>(call.data.size());
    if (call.replyBuffer != nullptr)
        std::copy(call.data.begin(), call.data.end(), call.replyBuffer);
    return 0;
}

std::string AsReply(Datagram datagram, char type = 6)
{
    datagram.type = type;
    std::swap(datagram.source, datagram.destination);
    return datagram.Bytes();
}

class MulticastClient : public testing::Test {
protected:
    void SetUp() override
    {
        kx::platform::StartNetwork();
        if (!HasPrivateNetwork()) {
            ASSERT_EQ(std::getenv("CI"), nullptr) << "CI must be able to make a network namespace";
            GTEST_SKIP() << "no private network can be made here, and multicast must not leave the machine";
        }
        ASSERT_TRUE(peer.Open(Protocol::Udp).Ok() && peer.SetReuseAddress().Ok() &&
                    peer.Bind({0, kReplies.port}).Ok() && peer.JoinGroup(kReplies.ip).Ok());

        kx::SetText(param.groupAddress, "239.255.0.1");
        param.localPort = kRequests.port;
        kx::SetText(param.replyAddress, "239.255.0.2");
        param.replyPort = kReplies.port;
        param.context = &host;
        param.callback = [](void* context, uint8_t type, const uint8_t* id, uint32_t sequence,
                            const uint8_t* data, int length, uint8_t* replyType, uint8_t* replyBuffer,
                            int* replyLength) {
            return (*static_cast<Host*>(context))(
                {type, {id, id + 6}, sequence, {data, data + length}, *replyType, replyBuffer, *replyLength});
        };
    }

    void TearDown() override
    {
        EXPECT_EQ(KX_MCastClientStop(), 0);
        peer.Close();
        kx::platform::StopNetwork();
    }

    int Start()
    {
        EXPECT_EQ(KX_MultiCastInitParam(&param), 0);
        return KX_MCastClientStart();
    }

    void SendBytes(const std::string& bytes) const
    {
        EXPECT_TRUE(peer.SendTo(bytes.data(), bytes.size(), {kRequests.ip, param.localPort}).Ok());
    }

    void Send(const Datagram& datagram) const { SendBytes(datagram.Bytes()); }

    std::string NextReply() const
    {
        kx::platform::Watch watch{peer.Handle(), true};
        if (!WaitFor(watch, kDeadlineMs).Ok())
            return "no reply";
        std::string bytes(2048, '\0');
        bytes.resize(peer.Receive(bytes.data(), bytes.size()).bytes);
        return bytes;
    }

    /// Messages are answered in order, so an echo that comes next also shows that nothing else was sent.
    void ExpectEchoComesNext() const
    {
        Send({"echo"});
        EXPECT_EQ(NextReply(), AsReply({"echo", 0, 1}));
    }

    static bool PortIsFree()
    {
        Socket probe;
        return probe.Open(Protocol::Udp).Ok() && probe.Bind({0, kRequests.port}).Ok();
    }

    Socket peer;
    MultiCastParam param{};
    Host host = Echo;
};

TEST_F(MulticastClient, AnswersAFragmentedRequestInFragments)
{
    const std::string request = Pattern(3000);
    const std::string reply = Pattern(2100);
    std::vector<int> offered;
    host = [&](const Call& call) {
        EXPECT_EQ(std::tie(call.type, call.destination, call.sequence, call.data),
                  std::tuple(5, "TARGET", 0x01020304U, request));
        EXPECT_EQ(call.replyType, call.replyBuffer != nullptr ? 6 : 0);
        offered.push_back(call.replyLength);
        return Echo({0, "", 0, reply, call.replyType, call.replyBuffer, call.replyLength});
    };
    ASSERT_EQ(Start(), 0);
    for (const size_t index : {2, 0, 1})
        Send(FragmentOf(request, index));

    EXPECT_EQ(NextReply(),
              std::string("\x06\x18\0\0TARGETSOURCE\x04\0\0\0\x01\x02\x03\x04\0\0\0\x03\0\0\0\0", 32) +
                  reply.substr(0, 1024));
    EXPECT_EQ(NextReply(), AsReply(FragmentOf(reply, 1)));
    EXPECT_EQ(NextReply(), AsReply(FragmentOf(reply, 2)));
    KX_MCastClientStop();
    EXPECT_THAT(offered, ElementsAre(0, 2100));
    EXPECT_THAT(ReadLog(), HasSubstr(",function:CKXMultiCastClient::MCastThread.\n"));
}

TEST_F(MulticastClient, TheCallbacksResultsDecideTheReply)
{
    struct Step {
        int result;
        int length;
    };
    constexpr int kTooLong = 65535 * 1024 + 1;
    const struct {
        const char* name;
        uint8_t type;
        Step sizing;
        Step filling;
        std::string reply;
    } cases[] = {
        {"refused", 7, {1, 4}, {0, 4}, ""},
        {"nothing set", 0, {0, 0}, {}, ""},
        {"type only", 7, {0, 0}, {}, AsReply({""}, 7)},
        {"type and a negative size", 7, {0, -1}, {}, AsReply({""}, 7)},
        {"refused when filling", 7, {0, 4}, {-1, 4}, ""},
        {"less than asked for", 7, {0, 4}, {0, 2}, AsReply({"da", 0, 1}, 7)},
        {"more than asked for", 7, {0, 4}, {0, 99}, AsReply({"data", 0, 1}, 7)},
        {"bytes left unwritten", 7, {0, 5}, {0, 5}, AsReply({{"data\0", 5}, 0, 1}, 7)},
        {"nothing written", 0, {0, 4}, {0, 0}, AsReply({""}, 0)},
        {"negative length", 7, {0, 4}, {0, -1}, ""},
        // Refused before the buffer: a second call would get one and answer with 4 bytes.
        {"more fragments than can be counted", 7, {0, kTooLong}, {0, 4}, ""},
    };
    host = [&](const Call& call) {
        if (call.data == "echo")
            return Echo(call);
        const auto& row = cases[std::stoi(call.data)];
        const Step step = call.replyBuffer != nullptr ? row.filling : row.sizing;
        if (call.replyBuffer != nullptr)
            std::copy_n("data", 4, call.replyBuffer);
        call.replyType = row.type;
        call.replyLength = step.length;
        return step.result;
    };
    ASSERT_EQ(Start(), 0);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Send({std::to_string(&row - cases)});
        if (!row.reply.empty()) {
            EXPECT_EQ(NextReply(), row.reply);
        }
        ExpectEchoComesNext();
    }
    KX_MCastClientStop();
}

TEST_F(MulticastClient, GoesOnAfterCutDatagramsAndAThrowingHost)
{
    host = [](const Call& call) { return call.data == "throw" ? throw std::bad_alloc() : Echo(call); };
    ASSERT_EQ(Start(), 0);
    SendBytes(Datagram{"cut"}.Bytes() + Pattern(2048));
    Send({"throw"});
    ExpectEchoComesNext();
}

TEST_F(MulticastClient, AReplyAddressThatCannotBeReadGetsNothing)
{
    kx::Event asked;
    host = [&](const Call& call) {
        asked.Set();
        return Echo(call);
    };
    kx::SetText(param.replyAddress, "nowhere");
    ASSERT_EQ(Start(), 0);
    Send({"echo"});
    EXPECT_TRUE(asked.Wait(kDeadlineMs));
    KX_MCastClientStop();
    EXPECT_THAT(ReadLog(), HasSubstr("SendMCast_Msg() socket sendto() failed,error code="));
}

TEST_F(MulticastClient, AFailedStartSaysWhyAndLeavesNothingBehind)
{
    EXPECT_EQ(KX_MultiCastInitParam(nullptr), KX_ERR_INVALID_PARAM);
    const MultiCastParam sound = param;
    param.callback = nullptr;
    EXPECT_EQ(Start(), KX_ERR_INVALID_PARAM);

    param = sound;
    std::fill(std::begin(param.groupAddress), std::end(param.groupAddress), '2');
    EXPECT_EQ(Start(), KX_ERR_SOCKET);
    EXPECT_THAT(
        ReadLog(),
        HasSubstr("CKXConfigImplClient::StartMCast() setsockopt():IP_ADD_MEMBERSHIP error,error code="));
    EXPECT_TRUE(PortIsFree());

    param = sound;
    kx::WorkerThread::FailNthStart(1);
    EXPECT_EQ(Start(), KX_ERR_NO_MEMORY);
    EXPECT_TRUE(PortIsFree());

    ASSERT_EQ(Start(), 0);
    ExpectEchoComesNext();
}

TEST_F(MulticastClient, ASecondStartDoesNothingAndFragmentsSurviveARestart)
{
    const std::string message = Pattern(1025);
    ASSERT_EQ(Start(), 0);
    Send(FragmentOf(message, 0));
    ++param.replyPort;
    EXPECT_EQ(Start(), 0);
    ExpectEchoComesNext();
    EXPECT_EQ(KX_MCastClientStop(), 0);
    EXPECT_TRUE(PortIsFree());

    --param.replyPort;
    ASSERT_EQ(Start(), 0);
    Send(FragmentOf(message, 1));
    EXPECT_EQ(NextReply(), AsReply(FragmentOf(message, 0)));
}

TEST_F(MulticastClient, TheCallbackMayStopAndRestartTheClient)
{
    host = [](const Call& call) {
        if (call.data != "echo" && call.replyBuffer == nullptr) {
            EXPECT_EQ(KX_MCastClientStop(), 0);
            EXPECT_EQ(call.data == "restart" ? KX_MCastClientStart() : 0, 0);
        }
        return Echo(call);
    };
    ASSERT_EQ(Start(), 0);
    Send({"restart"});
    EXPECT_EQ(NextReply(), AsReply({"restart", 0, 1}));
    ExpectEchoComesNext();
    Send({"stop"});
    EXPECT_EQ(NextReply(), AsReply({"stop", 0, 1}));
    KX_MCastClientStop();
    EXPECT_TRUE(PortIsFree());
}

TEST_F(MulticastClient, AStopGivesUpOnAStuckCallbackWhichIsThenNotAnswered)
{
    kx::Event stuck;
    kx::Event release;
    host = [&](const Call& call) {
        if (call.data == "stick") {
            stuck.Set();
            EXPECT_TRUE(release.Wait(6 * kDeadlineMs));
        }
        return Echo(call);
    };
    ASSERT_EQ(Start(), 0);
    Send({"stick"});
    ASSERT_TRUE(stuck.Wait(kDeadlineMs));
    EXPECT_EQ(KX_MCastClientStop(), 0);

    EXPECT_EQ(Start(), 0);
    release.Set();
    ExpectEchoComesNext();
    KX_MCastClientStop();
}

using MulticastClientDeathTest = MulticastClient;

TEST_F(MulticastClientDeathTest, TheProcessMayEndWhileTheClientRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A port that no other test needs: Wine can keep the socket of a process that ended while waiting on it.
    param.localPort = 17009;
    const auto exitWhileBusy = [&] {
        Start();
        ExpectEchoComesNext();
        for (int i = 0; i < 50; ++i)
            Send({"busy"});
        std::exit(HasFailure() ? 1 : 0); // NOLINT(concurrency-mt-unsafe): that is the point
    };
    EXPECT_EXIT(exitWhileBusy(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kxtest
