#include "runtime/KXWireHeader.h"

#include "runtime/KXByteOrder.h"

#include <algorithm>

namespace kx {

using namespace header_at;

WireHeader WireHeader::Load(const uint8_t* bytes)
{
    WireHeader header;
    std::copy_n(bytes + kLead, header.lead.size(), header.lead.begin());
    header.bodyLength = LoadBigEndian<uint32_t>(bytes + kBodyLength);
    header.typeWord = {bytes[kSource], bytes[kDestination], {Category{bytes[kCategory]}, bytes[kCommand]}};
    header.sessionId = {LoadBigEndian<uint32_t>(bytes + kSessionId),
                        LoadBigEndian<uint32_t>(bytes + kSessionId + sizeof(uint32_t))};
    header.cseq = LoadBigEndian<uint32_t>(bytes + kCseq);
    header.auth = LoadBigEndian<uint32_t>(bytes + kAuth);
    header.status = LoadBigEndian<uint16_t>(bytes + kStatus);
    header.blockCount = bytes[kBlockCount];
    header.blockIndex = bytes[kBlockIndex];
    return header;
}

void WireHeader::Store(uint8_t* bytes) const
{
    std::copy(lead.begin(), lead.end(), bytes + kLead);
    StoreBigEndian(bytes + kBodyLength, bodyLength);
    StoreBigEndian(bytes + kSource, typeWord.Value());
    StoreBigEndian(bytes + kSessionId, sessionId.Value());
    StoreBigEndian(bytes + kCseq, cseq);
    StoreBigEndian(bytes + kAuth, auth);
    StoreBigEndian(bytes + kStatus, status);
    bytes[kBlockCount] = blockCount;
    bytes[kBlockIndex] = blockIndex;
}

} // namespace kx
