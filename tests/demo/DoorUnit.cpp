/*
 * Plays a door unit that follows a fixed script, while the host under test runs against it. The
 * script registers the host, calls it, and then answers its requests in one set order. It runs on
 * a second thread and waits in Hear for each message, so the host's progress drives it. An
 * unexpected message throws, and the exception reaches the caller through the future, so the run
 * fails if either side does.
 */
#include "demo/DoorUnit.h"

#include "support/Peer.h"

#include <future>
#include <iostream>
#include <stdexcept>

namespace kxtest {
namespace {

constexpr const char* kPassword = "secret";
constexpr const char* kNonce = "4f1c9a2e7b3d5806";
// Fixed in advance rather than computed, so the host's own calculation is checked against an
// independent value. Changing the password or the nonce requires a new digest.
constexpr const char* kDigest = "842E1A8B26FB0651A8E8396ED0A60181"; // of those two
constexpr uint32_t kAuth = 0x5EC2E7;

void Require(bool condition, const Message& heard)
{
    if (condition)
        return;
    std::cerr << "The door unit did not expect " << heard << "\n";
    throw std::runtime_error("the story went otherwise");
}

/// The body of a message between two parties: the same header, with other content.
std::string Echo(const Message& request, const std::string& content = {})
{
    // Keeps the request up to the end of its header and drops its content, so the answer names the
    // same parties.
    return request.body.substr(0, request.body.find("</header>")) + "</header>" + Tag("content", content) +
           "</kx_msg>";
}

class DoorUnit {
public:
    uint16_t Port() const { return m_peer.Port(); }

    void Play()
    {
        Register();
        Call();

        const Message start = Hear(0x0501);
        Message started = start.Answer(200, Echo(start, Tag("media-detail", Tag("frame-rate", "15"))));
        // Sets 2 in the upper 32 bits and keeps the lower ones: a session of 1 becomes
        // 0x200000001.
        started.session |= uint64_t{2} << 32;
        m_peer.Send(started);
        Grant(0x0503);
        Grant(0x0205);
    }

private:
    void Register()
    {
        // The first attempt is turned down with a nonce, whatever password it carries; only the
        // second is checked for the digest.
        m_peer.Send(Hear(0x0201).Answer(808, PeerBody(Tag("seed", kNonce))));
        const Message second = Hear(0x0201);
        Require(second.body.find(Tag("password", kDigest)) != std::string::npos, second);
        Message welcome = second.Answer(200);
        // From here on Hear demands this value in each message. Until now m_auth was 0, so both
        // attempts had to come without one.
        welcome.auth = m_auth = kAuth;
        m_peer.Send(welcome);
    }

    void Call()
    {
        const std::string parties = Tag("from", Tag("display-name", "Front door") +
                                                    Tag("device-id", "D0001") + Tag("end-type", "52")) +
                                    Tag("to", Tag("device-id", "R0101") + Tag("end-type", "51"));
        const std::string media = Tag("audio-receive", Tag("ip-address", "127.0.0.1") + Tag("port", "5004"));
        m_peer.Send({0x34330801, 1, kAuth, 0, PeerBody(media, parties), 1});
        // The 180 must arrive before the 200; its content is of no interest, so the result is
        // dropped.
        Hear(0x0802, 180);
        // The argument waits for the 200 before anything is sent, because the confirmation takes
        // its session from that answer.
        m_peer.Send({0x34330803, 1, kAuth, 0, PeerBody("", parties), Hear(0x0802, 200).session});
        Grant(0x0301);
        Grant(0x080A);
    }

    void Grant(uint16_t command)
    {
        const Message request = Hear(command);
        m_peer.Send(request.Answer(200, Echo(request)));
    }

    /// The next message, which must be that one. Keep-alives and heartbeats are answered on the way.
    Message Hear(uint16_t command, uint16_t status = 0)
    {
        Message heard = m_peer.Receive();
        // These may come at any moment, depending on timing, so they are answered with their own
        // body and do not count as a step of the script.
        for (; heard.Command() == 0x0203 || heard.Command() == 0x0509; heard = m_peer.Receive())
            m_peer.Send(heard.Answer(200, heard.body));
        // An answer must have the expected status; for a request the default of 0 applies.
        Require(heard.Command() == command && heard.status == status && heard.auth == m_auth, heard);
        return heard;
    }

    Peer m_peer;
    uint32_t m_auth = 0;
};

} // namespace
} // namespace kxtest

bool RunWithScriptedDoorUnit(bool (*host)(const char* address, uint16_t port, const char* password))
{
    try {
        // Declared before the future, so it outlives the thread that uses it, even when the host
        // throws.
        kxtest::DoorUnit door;
        // The async policy is essential: a deferred task would start only at get(), and the host
        // would wait for a peer that never speaks.
        std::future<void> story = std::async(std::launch::async, [&] { door.Play(); });
        const bool hostIsDone = host("127.0.0.1", door.Port(), kxtest::kPassword);
        // Waits for the end of the script and rethrows its failure, so a host that reports success
        // still fails if the script did not finish.
        story.get();
        return hostIsDone;
    } catch (const std::exception& failure) {
        std::cerr << "The door unit gave up: " << failure.what() << ".\n";
        return false;
    }
}
