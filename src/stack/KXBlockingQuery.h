// One request and its answer, on the calling thread and on a socket that no other thread sees.
#pragma once

#include "msg/KXMsg.h"
#include "runtime/KXTrace.h"

#include <atomic>
#include <optional>

namespace kx {

/// How one kind of query words its log lines. A text that ends in '=' goes on with a number.
struct QueryWording {
    const char* prefix = "";
    const char* exchangePrefix = ""; ///< for connecting, waiting and sending
    const char* noSocket = "socket socket() error.";
    const char* stillBlocking = "socket set noblock mode error. errno=";
    const char* noPort = "socket bind error. errno=";
    const char* readFailed = "";
    const char* transIdSent = "";
    const char* transIdReceived = "rsp transid=";
    const char* refused = "command refused.";
};

/// What sets one of the three queries apart.
struct QueryKind {
    bool bindsPort = true;       ///< over UDP; else the system chooses one
    bool readsOnce = false;      ///< the first thing to arrive is the whole answer, or the query fails
    bool expectsSilence = false; ///< a peer that is not there is no error for the log
    QueryWording says;

    /// Logs `text`, and returns `code` after making it the last error.
    int Fail(int code, const char* text, int64_t number = 0) const;
    int InvalidParam() const { return Fail(KX_ERR_INVALID_PARAM, "invalid param."); }
    int Unreadable() const { return Fail(KX_ERR_BAD_ANSWER, "packet decode error."); }
};

class BlockingQuery {
public:
    BlockingQuery(const QueryKind& kind, std::string_view host, uint16_t port, uint32_t waitMs);
    ~BlockingQuery();

    /// Sends `request` under the next of `transIds`. KX_OK when `answer` is the readable 200 answer to it.
    int Run(std::atomic<uint32_t>& transIds, CKXMsg& request, CKXMsg& answer);

private:
    // Each step returns KX_OK, or logs why the query ends and returns its result.
    int Open();
    int Connect();
    int Send(const CKXMsg& request);
    int ReceiveOnce(CKXMsg& answer);
    int ReceiveBlocks(CKXMsg& answer);
    int ReceiveNextBlock(BlockChain& chain);
    int ReadDatagram(DataBlock& block);
    int ReadStream(DataBlock& block);
    int AwaitData(uint32_t waitMs);
    int Check(const CKXMsg& request, const CKXMsg& answer) const;

    int TimedOut() const;
    /// Logs a failure of the exchange and returns KX_ERR_SOCKET; the last error is left to the caller.
    int SocketError(const char* text, int error) const;

    const QueryKind& m_kind;
    const std::optional<platform::Address> m_target; ///< nothing when the host is no address
    const uint32_t m_waitMs;
    const bool m_isTcp;
    platform::Socket m_socket;
    bool m_isReadable = false; ///< the answer's body was decoded
};

} // namespace kx
