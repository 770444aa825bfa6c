#include "wire/Codec.h"

namespace kxtest {

std::vector<std::string> Encoded(const kx::CKXMsg& msg)
{
    kx::CKXMsgBuf pool;
    const kx::BlockChain chain = pool.GetBlock();
    std::vector<std::string> datagrams;
    if (msg.Encode(*chain) == 0)
        for (const kx::DataBlock* block = chain.get(); block != nullptr; block = block->next.get())
            datagrams.emplace_back(block->payload.begin(), block->payload.begin() + block->used);
    return datagrams;
}

std::optional<std::string> EncodedFlat(const kx::CKXMsg& msg, size_t room)
{
    std::vector<uint8_t> buffer(room);
    const int size = msg.EncodeBuf(buffer.data(), buffer.size());
    if (size < 0)
        return std::nullopt;
    return std::string(buffer.begin(), buffer.begin() + size);
}

int DecodeInto(kx::CKXMsg& msg, const Message& wire)
{
    return DecodeDatagrams(msg, wire.Datagrams());
}

int DecodeDatagrams(kx::CKXMsg& msg, const std::vector<std::string>& datagrams)
{
    kx::CKXMsgBuf pool;
    kx::BlockChain chain;
    for (const std::string& datagram : datagrams) {
        kx::BlockChain block = pool.GetBlock();
        std::copy(datagram.begin(), datagram.end(), block->payload.begin());
        block->used = static_cast<uint32_t>(datagram.size());
        kx::CKXMsgBuf::InsertOrdered(chain, block);
    }
    return msg.Decode(*chain);
}

int DecodeFlatInto(kx::CKXMsg& msg, const Message& wire)
{
    // Of the exact size and unterminated, so that a sanitizer sees any read beyond it.
    const std::string datagram = wire.Datagram();
    const std::vector<uint8_t> buffer(datagram.begin(), datagram.end());
    return msg.DecodeBuf(buffer.data(), buffer.size());
}

kx::MsgHeader HeaderOf(const Message& wire)
{
    const auto byte = [&](int shift) { return static_cast<uint8_t>(wire.type >> shift); };
    return {{byte(24), byte(16), {kx::Category{byte(8)}, byte(0)}},
            {static_cast<uint32_t>(wire.session >> 32), static_cast<uint32_t>(wire.session)},
            wire.cseq,
            wire.auth,
            wire.status};
}

} // namespace kxtest
