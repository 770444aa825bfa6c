// The three blocking queries.
#include "stack/KXStack.h"

#include "conn/KXConnUser.h"
#include "msg/KXMsgType.h"
#include "msg/KXSystemMsg.h"
#include "runtime/KXBase64.h"
#include "stack/KXBlockingQuery.h"

#include <chrono>
#include <cstring>

namespace kx {
namespace {

constexpr uint32_t kDevInfoWaitMs = 500;

constexpr QueryKind kDevInfoQuery = [] {
    QueryKind kind;
    kind.expectsSilence = true;
    kind.says.prefix = kind.says.exchangePrefix = "CKXStack::QueryDevInfoBlock() : ";
    kind.says.stillBlocking = "socket set nonblock mode error. errno=";
    kind.says.noPort = "socket set bind error. not find bind port.";
    kind.says.readFailed = "socket recv or recvfrom error. errno=";
    kind.says.transIdSent = "invalid transid. req transid=";
    kind.says.transIdReceived = " rsp transid=";
    kind.says.refused = "query failed. cmd refused.";
    return kind;
}();

constexpr QueryKind kNtpQuery = [] {
    QueryKind kind;
    kind.readsOnce = true;
    kind.says.prefix = kind.says.exchangePrefix = "CKXStack::NTPQuery() : ";
    kind.says.readFailed = "recv send or recvfrom error. errno=";
    kind.says.transIdSent = "transid difference. req transid=";
    return kind;
}();

constexpr QueryKind kTempAccountQuery = [] {
    QueryKind kind;
    kind.bindsPort = false;
    kind.says.prefix = "CKXStack::GetTempAccount() : ";
    kind.says.exchangePrefix = "CKXStack::GetTempAccount() ";
    kind.says.noSocket = "socket socket error.";
    kind.says.readFailed = "soclet recv or recvfrom error. errno=";
    kind.says.transIdSent = "packet transid invalid. req transid=";
    return kind;
}();

constexpr uint32_t kUseServer = 1;
constexpr size_t kNtpPacketSize = 48;
constexpr size_t kNtpOriginAt = 24;
constexpr size_t kNtpTransmitAt = 40;

/// In units of 100 ns since 1601.
uint64_t FileTimeNow()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::chrono::seconds kFrom1601To1970{11'644'473'600};
    const auto since1970 =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<uint64_t>((since1970 + kFrom1601To1970).count());
}

/// Not what an NTP client would send, but what peers expect: the first byte, and our time as a file time in
/// the origin timestamp, the high word first and each word little-endian.
std::string NtpRequestText()
{
    std::array<uint8_t, kNtpPacketSize> packet{
        0x6C, 0x00, 0x04, 0xFA, // leap indicator, version and mode; stratum; poll; precision
        0x00, 0x01, 0x00, 0x00, // root delay
        0x00, 0x01, 0x00, 0x00, // root dispersion
    };
    const uint64_t now = FileTimeNow();
    const uint64_t wordsSwapped = now << 32 | now >> 32;
    for (size_t index = 0; index < sizeof wordsSwapped; ++index)
        packet[kNtpOriginAt + index] = static_cast<uint8_t>(wordsSwapped >> 8 * index);
    return Base64Encode(packet.data(), packet.size());
}

/// The seconds of the transmit timestamp, still in network byte order.
std::optional<uint32_t> TransmitSeconds(const NtpInfo& answer)
{
    std::array<uint8_t, sizeof answer.timeValue> packet;
    uint32_t seconds = 0;
    if (Base64Decode(TextOf(answer.timeValue), packet.data(), packet.size()).value_or(0) <
        kNtpTransmitAt + sizeof seconds)
        return std::nullopt;
    std::memcpy(&seconds, &packet[kNtpTransmitAt], sizeof seconds);
    return seconds;
}

std::optional<PeerInfo> ChooseTimeSource(const CKXStack& stack, const NtpQueryInfo& info)
{
    PeerInfo source;
    if (info.useServer == kUseServer) {
        CopyText(source.ip, info.serverHost);
        source.port = info.serverPort;
        KX_LOG(Info) << "CKXStack::NTPQuery() : use external server info. ip=" << source.ip
                     << "port=" << source.port << ".";
        return source;
    }

    KX_LOG(Info) << "CKXStack::NTPQuery() : use internal server info.";
    const auto isRegisteredDoorUnit = [&](const CKXConnUser& connection) {
        const ConnState state = connection.State();
        source = state.peer;
        return state.IsRegistered() && state.peer.deviceType == KX_DEVICE_QDW;
    };
    return stack.FindConnUser(isRegisteredDoorUnit) ? std::optional(source) : std::nullopt;
}

} // namespace

int CKXStack::QueryDevInfoBlock(const char* telNum, const char* host, uint16_t port, DevInfo* info) const
{
    static std::atomic<uint32_t> transIds{0};
    if (telNum == nullptr || host == nullptr || info == nullptr)
        return kDevInfoQuery.InvalidParam();

    CKXPrevRegReqMsg request;
    request.header.typeWord = {KX_DEVICE_QRW, KX_DEVICE_QDW, msg::kPrevReg};
    SetText(request.body.telNum, TextOf(telNum, sizeof request.body.telNum));
    CKXPrevRegRspMsg answer;
    if (const int error =
            BlockingQuery(kDevInfoQuery, host, port, kDevInfoWaitMs).Run(transIds, request, answer))
        return error;
    // A body that contradicts its status has not been read any further.
    if (answer.body.retCode != KX_STATUS_OK)
        return kDevInfoQuery.Unreadable();

    *info = answer.body.device;
    std::fill(info->doorUnits + info->count, std::end(info->doorUnits), DeviceAddrInfo{});
    KX_LOG(Info) << "CKXStack::QueryDevInfoBlock() : query success. QrwTelNum=" << info->telNum
                 << "QrwDeviceId=" << info->deviceId << ".";
    return KX_OK;
}

int CKXStack::NTPQuery(NtpQueryInfo* info) const
{
    static std::atomic<uint32_t> transIds{0};
    if (info == nullptr)
        return kNtpQuery.InvalidParam();
    const std::optional<PeerInfo> source = ChooseTimeSource(*this, *info);
    if (!source)
        return kNtpQuery.Fail(KX_ERR_NO_CONNECTION, "not find registered qdw.");

    CKXNTPReqMsg request;
    request.header.typeWord = {KX_DEVICE_QRW, KX_DEVICE_QDW, msg::kNtp};
    SetText(request.body.timeValue, NtpRequestText());
    CKXNTPRspMsg answer;
    if (const int error = BlockingQuery(kNtpQuery, source->ip, source->port, RequestTimeoutMs())
                              .Run(transIds, request, answer))
        return error;
    const std::optional<uint32_t> seconds = TransmitSeconds(answer.body);
    if (!seconds)
        return kNtpQuery.Unreadable();

    info->seconds = *seconds;
    info->fraction = 0;
    return KX_OK;
}

int CKXStack::GetTempAccount(const char* host, uint16_t port, const TempAccountReq* wanted,
                             TempAccountInfo* account) const
{
    static std::atomic<uint32_t> transIds{0};
    if (host == nullptr || wanted == nullptr || account == nullptr)
        return kTempAccountQuery.InvalidParam();

    CKXGetTmpAccountReqMsg request;
    request.header.typeWord = {LocalDeviceType(), KX_DEVICE_QMW, msg::kTempAccount};
    request.body = *wanted;
    CKXGetTmpAccountRspMsg answer;
    if (const int error =
            BlockingQuery(kTempAccountQuery, host, port, RequestTimeoutMs()).Run(transIds, request, answer))
        return error;

    *account = answer.body;
    return KX_OK;
}

} // namespace kx
