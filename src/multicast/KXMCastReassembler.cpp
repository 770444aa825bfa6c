#include "multicast/KXMCastReassembler.h"

#include "runtime/KXTrace.h"

#include <algorithm>

namespace kx {
namespace {

bool IsSameMessage(const MCastHeader& a, const MCastHeader& b)
{
    return a.type == b.type && a.sequence == b.sequence && a.source == b.source;
}

/// Whether the fragment has a place in a message of `count` fragments, and leaves no hole in it.
bool Fits(const MCastHeader& fragment, size_t count)
{
    const size_t index = fragment.fragmentIndex;
    const size_t length = fragment.fragmentLength;
    if (index + 1 < count)
        return length == kMCastFragmentSize;
    return index + 1 == count && length <= kMCastFragmentSize &&
           index * kMCastFragmentSize + length <= MCastReassembler::kMaxMessageSize;
}

} // namespace

void MCastReassembler::OnDataRecv(const uint8_t* datagram, size_t size, uint64_t nowMs,
                                  const Deliver& deliver)
{
    if (size < kMCastHeaderSize) {
        KX_LOG(Error) << "CKXMultiCastClient::OnDataRecv() recv data too short";
        return;
    }
    const std::optional<MCastHeader> header = DecodeHdr(datagram, size);
    if (!header || header->fragmentLength > size - kMCastHeaderSize)
        return;

    const uint8_t* const payload = datagram + kMCastHeaderSize;
    if (header->fragmentCount <= 1)
        deliver({*header, payload, header->fragmentLength});
    else if (header->fragmentCount <= kMaxFragments)
        AddFragment(*header, payload, nowMs, deliver);
}

void MCastReassembler::Expire(uint64_t nowMs)
{
    const auto isAlive = [&](const MCastPendingMsg& message) {
        return nowMs < message.begunMs + kLifetimeMs;
    };
    m_pending.erase(m_pending.begin(), std::find_if(m_pending.begin(), m_pending.end(), isAlive));
}

void MCastReassembler::AddFragment(const MCastHeader& header, const uint8_t* payload, uint64_t nowMs,
                                   const Deliver& deliver)
{
    Expire(nowMs);
    auto message = std::find_if(m_pending.begin(), m_pending.end(), [&](const MCastPendingMsg& pending) {
        return IsSameMessage(pending.header, header);
    });
    const bool isNew = message == m_pending.end();
    const size_t count = isNew ? header.fragmentCount : message->header.fragmentCount;
    if (!Fits(header, count))
        return;
    if (isNew)
        message = Begin(header, nowMs);
    if (message->arrived[header.fragmentIndex])
        return;

    std::copy_n(payload, header.fragmentLength, &message->data[header.fragmentIndex * kMCastFragmentSize]);
    message->length += header.fragmentLength;
    message->arrived.set(header.fragmentIndex);
    if (message->arrived.count() < count)
        return;

    const MCastPendingMsg whole = std::move(*message);
    m_pending.erase(message);
    KX_LOG(Debug) << "CKXMultiCastClient::OnDataRecv() recv one large end msg,cmd=" << header.type
                  << "seq=" << header.sequence;
    deliver({whole.header, whole.data.data(), whole.length});
}

auto MCastReassembler::Begin(const MCastHeader& header, uint64_t nowMs)
    -> std::vector<MCastPendingMsg>::iterator
{
    if (m_pending.size() == kMaxPending)
        m_pending.erase(m_pending.begin());
    m_pending.push_back({header, nowMs, std::vector<uint8_t>(header.fragmentCount * kMCastFragmentSize)});
    KX_LOG(Debug) << "CKXMultiCastClient::OnDataRecv() recv one large msg start,cmd=" << header.type
                  << "seq=" << header.sequence;
    return m_pending.end() - 1;
}

} // namespace kx
