#include "stress/UnrulyPeer.h"

#include "support/Fixture.h"

namespace kxtest {
namespace {

using namespace kx::platform;

constexpr uint32_t kFromDoor = 0x34330000;

/// An answer names the two ends as its request did.
std::string EndsOf(const Message& message)
{
    const size_t from = message.body.find("<from>");
    return from == std::string::npos ? "" : message.body.substr(from, message.body.find("</header>") - from);
}

} // namespace

UnrulyPeer::UnrulyPeer(uint32_t seed) : m_random(seed)
{
    EXPECT_TRUE(m_socket.Open(Protocol::Udp).Ok() && m_socket.Bind(*Address::Parse("127.0.0.1", 0)).Ok());
    m_port = m_socket.LocalAddress().value().port;
    m_thread = std::thread([this] { Run(); });
}

UnrulyPeer::~UnrulyPeer()
{
    m_stop = true;
    m_thread.join();
}

void UnrulyPeer::Run()
{
    while (!m_stop) {
        std::string datagram(1400, '\0');
        if (Watch watch{m_socket.Handle(), true}; WaitFor(watch, 1).Ok()) {
            datagram.resize(m_socket.ReceiveFrom(datagram.data(), datagram.size(), m_unit).bytes);
            React(Message::Parse(datagram));
            if (OneIn(4))
                Volunteer();
        }
        for (; !m_outbox.empty() && m_outbox.begin()->first <= Clock::now();
             m_outbox.erase(m_outbox.begin())) {
            const auto& [unit, bytes] = m_outbox.begin()->second;
            m_socket.SendTo(bytes.data(), bytes.size(), unit);
        }
    }
}

void UnrulyPeer::React(const Message& heard)
{
    if (heard.Command() >> 8 == 0x08) {
        ReactToCall(heard);
    } else if (heard.status == 0) {
        const uint16_t refusal = heard.Command() == 0x0201 && OneIn(2) ? 808 : 801;
        Message answer =
            heard.Answer(OneIn(5) ? refusal : 200, PeerBody(Tag("seed", "nonce"), EndsOf(heard)));
        answer.auth = kAuth;
        Send(answer);
        if (heard.Command() == 0x0501 && OneIn(3)) // the monitor is stopped from here
            Send({kFromDoor | 0x0503, 1, kAuth, 0, answer.body, heard.session});
    }
}

void UnrulyPeer::ReactToCall(const Message& heard)
{
    const auto send = [&](uint16_t command, uint16_t status, uint64_t session) {
        Send({kFromDoor | command, heard.cseq, kAuth, status, PeerBody("", EndsOf(heard)), session});
    };
    constexpr uint16_t kAfterRing[] = {0x0804, 0x0806, 0x0808, 0x080C};
    switch (heard.Command()) {
    case 0x0801: // an invitation; the callee adds its half of the session id
        send(0x0802, 180, heard.session | uint64_t{7} << 32);
        send(0x0802, OneIn(4) ? 801 : 200, heard.session | uint64_t{7} << 32);
        break;
    case 0x0802: // the answer to ours
        send(heard.status == 200 ? 0x0803 : kAfterRing[m_random() % std::size(kAfterRing)], 0, heard.session);
        break;
    case 0x0803:
        send(OneIn(2) ? 0x080A : 0x0804, 0, heard.session);
        break;
    default:
        if (heard.status == 0)
            send(heard.Command() + 1, 200, heard.session);
    }
}

void UnrulyPeer::Volunteer()
{
    constexpr uint16_t kRequests[] = {0x0801, 0x0801, 0x0801, 0x0401, 0x0303, 0x0381, 0x010B, 0x0121};
    const uint16_t command = OneIn(40) ? 0x0205 : kRequests[m_random() % std::size(kRequests)];
    const std::string ends = Tag("from", Tag("device-id", "D0001") + Tag("end-type", "52")) +
                             Tag("to", Tag("device-id", "R0001") + Tag("end-type", "51"));
    const std::string padding(OneIn(4) ? 3000 : 0, ' ');
    const auto number = static_cast<uint32_t>(m_random());
    Send({kFromDoor | command, number, kAuth, 0, PeerBody(padding, ends), command == 0x0801 ? number : 0});
}

void UnrulyPeer::Send(const Message& message)
{
    for (const std::string& datagram : message.Datagrams()) {
        for (int copies = OneIn(12) ? 0 : OneIn(8) ? 2 : 1; copies > 0; --copies) {
            const std::chrono::milliseconds delay(OneIn(6) ? m_random() % 60 : 0);
            m_outbox.insert({Clock::now() + delay, {m_unit, datagram}});
        }
    }
}

} // namespace kxtest
