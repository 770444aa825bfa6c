// Plays a script to a registered unit. The library's threads never start: reassembly, dispatch, handlers and
// timers all run on this one, so a finding can be played again.
#include "Host.h"
#include "Peer.h"
#include "Require.h"
#include "conn/KXConnUser.h"
#include "msg/KXMsgType.h"
#include "msg/KXSystemMsg.h"
#include "multicast/KXMCastReassembler.h"
#include "runtime/KXGeneral.h"
#include "runtime/KXTrace.h"
#include "stack/KXStack.h"
#include "support/SandboxSystem.h"

namespace kxfuzz {
namespace {

using namespace kx;

// An input has the time for about one message of the greatest size, so that a slow input means a slow
// message and not merely many.
constexpr int kMaxSteps = 48;
constexpr int kMaxDatagrams = 320;

using Peers = Peer[kSides];

/// Long messages are slow, so few values ask for one.
size_t RepeatsOf(uint8_t byte)
{
    constexpr size_t kMany[] = {200, 2'000, kMaxBodySize};
    const size_t fromTop = UINT8_MAX - byte;
    return fromTop < std::size(kMany) ? kMany[fromTop] : byte % 70;
}

std::string Expand(std::string_view body, size_t repeats)
{
    const size_t begin = body.find(kRepeatBegin);
    const size_t end = body.find(kRepeatEnd, begin);
    if (end == std::string_view::npos)
        return std::string(body);
    const std::string_view part = body.substr(begin + 1, end - begin - 1);
    std::string text(body.substr(0, begin));
    for (size_t i = 0; i <= repeats && !part.empty() && text.size() + body.size() < kMaxBodySize; ++i)
        text += part;
    return text.append(body.substr(end + 1));
}

std::string Datagram(WireHeader header, std::string_view body)
{
    header.bodyLength = static_cast<uint32_t>(body.size());
    std::string datagram(kHeaderSize, '\0');
    header.Store(reinterpret_cast<uint8_t*>(datagram.data()));
    return datagram.append(body);
}

BlockChain BlockOf(std::string_view datagram)
{
    BlockChain block = CKXGeneral::Instance().GetMsgBufPool().GetBlock();
    block->used = static_cast<uint32_t>(datagram.copy(reinterpret_cast<char*>(&block->payload), kBlockSize));
    return block;
}

/// The blocking queries read a socket of their own, so only their decoders are within reach.
template <class... Answers> void DecodeAs(const std::string& datagram)
{
    const std::vector<uint8_t> bytes(datagram.begin(), datagram.end());
    (Answers().DecodeBuf(bytes.data(), bytes.size()), ...);
    (Answers().Decode(*BlockOf(datagram)), ...);
}

class Scene {
public:
    /// Registered on both sides, with a call, a monitor and requests waiting for their answers.
    explicit Scene(Peers& peers)
        : m_peers(peers), m_host({peers[kDoor].Address().port, peers[kServer].Address().port})
    {
        for (const Side side : {kDoor, kServer}) {
            m_host.Act(side, Host::ActionNamed("register"));
            Settle();
            Arrive(side, Datagram(m_peers[side].HeaderFor(msg::kRegister.Answer(), KX_STATUS_OK, 0), {}));
            Settle();
            Require(Connection(side)->State().IsRegistered(), "the unit registers");
        }
        for (const char* action : {"call", "monitor", "unlock", "alarm"})
            m_host.Act(kDoor, Host::ActionNamed(action));
        Settle();
    }

    void Play(std::string_view script)
    {
        int steps = 0;
        for (const std::string_view bytes : Steps(script)) {
            if (++steps > kMaxSteps || m_datagrams >= kMaxDatagrams)
                return;
            Take(Step(bytes));
            Settle();
        }
    }

private:
    void Take(Step step)
    {
        const auto op = static_cast<Op>(step.Byte() % static_cast<uint8_t>(Op::Count));
        const auto side = static_cast<Side>(op <= Op::Act ? step.Byte() % kSides : 0);
        switch (op) {
        case Op::Message:
            return Message(side, step);
        case Op::Datagram:
            return Arrive(side, step.Rest());
        case Op::Disconnect:
            return Arrive(side, Datagram({}, {}), true);
        case Op::Act:
            return m_host.Act(side, step.Byte());
        case Op::React:
            return m_host.React(step);
        case Op::Tick:
            return CKXGeneral::Instance().GetTimerQueue().Expire(std::atomic<bool>{false});
        case Op::QueryAnswer:
            return QueryAnswer(step);
        default:
            return Multicast(step);
        }
    }

    void Message(Side side, Step& step)
    {
        const MsgType type{static_cast<Category>(step.Byte()), step.Byte()};
        const uint16_t status = step.Word();
        WireHeader header = m_peers[side].HeaderFor(type, status, step.Byte());
        const size_t offset = step.Byte() % kHeaderSize;
        const uint8_t mask = step.Byte();
        const size_t repeats = RepeatsOf(step.Byte());
        const std::string body = Expand(step.Rest(), repeats);

        // The last block first, which leaves reassembly the most to do.
        const size_t blocks = std::max<size_t>(1, (body.size() + kBlockBodySize - 1) / kBlockBodySize);
        for (size_t index = blocks; index > 0; --index) {
            header.blockCount = static_cast<uint8_t>(blocks > 1 ? blocks : 0);
            header.blockIndex = static_cast<uint8_t>(blocks > 1 ? index : 0);
            std::string datagram =
                Datagram(header, body.substr((index - 1) * kBlockBodySize, kBlockBodySize));
            datagram[offset] = static_cast<char>(datagram[offset] ^ mask);
            Arrive(side, datagram);
        }
    }

    static void QueryAnswer(Step& step)
    {
        WireHeader header;
        header.status = step.Word();
        DecodeAs<CKXPrevRegRspMsg, CKXNTPRspMsg, CKXGetTmpAccountRspMsg>(Datagram(header, step.Rest()));
    }

    void Multicast(Step& step)
    {
        m_nowMs += step.Byte() * uint64_t{1000};
        const size_t padding = (step.Byte() + size_t{1}) * 4;
        const uint8_t copies = step.Byte();
        const uint8_t counter = step.Byte();
        std::vector<uint8_t> datagram(step.Rest().size() + padding);
        std::copy(step.Rest().begin(), step.Rest().end(), datagram.begin());

        for (int copy = 0; copy <= copies && m_datagrams++ < kMaxDatagrams; ++copy) {
            m_multicast.OnDataRecv(datagram.data(), datagram.size(), m_nowMs, [](const MCastMessage& whole) {
                Require(whole.length <= MCastReassembler::kMaxMessageSize, "a multicast message is bounded");
                Touch(whole.data, whole.length);
            });
            Require(m_multicast.PendingCount() <= MCastReassembler::kMaxPending, "few messages are pending");
            ++datagram[counter % datagram.size()];
        }
    }

    std::shared_ptr<CKXConnUser> Connection(Side side) const
    {
        const auto stack = CKXGeneral::Instance().FindInstance("Fuzz", m_host.Instance());
        return stack ? stack->FindConnUserById(m_host.Connection(side)) : nullptr;
    }

    /// Does the network thread's part, which lets no other sizes through.
    void Arrive(Side side, std::string_view datagram, bool endsStream = false)
    {
        const auto connection = Connection(side);
        if (m_datagrams++ >= kMaxDatagrams || !connection || connection->Socket() == kNoSocket ||
            datagram.size() < kHeaderSize || datagram.size() > kBlockSize)
            return;
        BlockChain block = BlockOf(datagram);
        block->socket = connection->Socket();
        block->peer = m_peers[side].Address();
        block->disconnected = endsStream;
        CKXGeneral::Instance().AddDataRecv(std::move(block));
    }

    void Settle()
    {
        while (CKXGeneral::Instance().DispatchNext()) {
        }
        for (Peer& peer : m_peers)
            peer.Listen();
    }

    Peers& m_peers;
    Host m_host;
    MCastReassembler m_multicast;
    uint64_t m_nowMs = 0;
    int m_datagrams = 0;
};

void Run(std::string_view script)
{
    static Peers peers{Peer(KX_DEVICE_QDW), Peer(KX_DEVICE_QMW)};
    Scene(peers).Play(script);

    for (Peer& peer : peers)
        peer.Forget();
    KX_CleanupStack(); // drops the incomplete messages
    CKXGeneral& general = CKXGeneral::Instance();
    Require(general.GetTimerQueue().Count() == 0, "no timer outlives its instance");
    Require(general.GetMsgBufPool().Left() == general.GetMsgBufPool().Total(), "every block comes back");
}

} // namespace
} // namespace kxfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Where that is allowed; the unit then takes no port from other programs.
    kxtest::EnterPrivateNetwork();
    // Lines are still composed, but a long run does not fill the disk with them.
    kx::CKXTrace::Instance().CloseAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}

/// The linker sends every catch here. The library survives any exception, which would hide its cause.
extern "C" void* __wrap___cxa_begin_catch(void*)
{
    kxfuzz::Require(false, "no input makes the library throw");
    return nullptr;
}
