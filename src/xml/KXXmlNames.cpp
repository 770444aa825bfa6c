#include "xml/KXXmlNames.h"

#include <kxstack/base.h>

#include <initializer_list>

namespace kx {
namespace {

struct Phrase {
    uint16_t status;
    std::string_view text;
};

// Those of SIP (RFC 3261), and 901.
constexpr Phrase kPhrases[] = {
    {100, "Trying"},
    {180, "Ringing"},
    {181, "Call Is Being Forwarded"},
    {182, "Queued"},
    {183, "Session Progress"},
    {200, "OK"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Moved Temporarily"},
    {305, "Use Proxy"},
    {380, "Alternative Service"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {410, "Gone"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Unsupported URI Scheme"},
    {420, "Bad Extension"},
    {421, "Extension Required"},
    {423, "Interval Too Brief"},
    {480, "Temporarily Unavailable"},
    {481, "Call/Transaction Does Not Exist"},
    {482, "Loop Detected"},
    {483, "Too Many Hops"},
    {484, "Address Incomplete"},
    {485, "Ambiguous"},
    {486, "Busy Here"},
    {487, "Request Terminated"},
    {488, "Not Acceptable Here"},
    {491, "Request Pending"},
    {493, "Undecipherable"},
    {500, "Server Internal Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Server Time-out"},
    {505, "Version Not Supported"},
    {513, "Message Too Large"},
    {600, "Busy Everywhere"},
    {603, "Decline"},
    {604, "Does Not Exist Anywhere"},
    {606, "Not Acceptable"},
    {901, "Unknown User"},
};

struct Device {
    uint8_t type;
    const char* word;
};

constexpr Device QKW{KX_DEVICE_QKW, "QKW"};
constexpr Device QRW{KX_DEVICE_QRW, "QRW"};
constexpr Device QDW{KX_DEVICE_QDW, "QDW"};
constexpr Device QMW{KX_DEVICE_QMW, "QMW"};
constexpr Device QNW{KX_DEVICE_QNW, "QNW"};

struct Direction {
    Device source;
    Device destination;
};

/// A request, named in the given directions, and its answer, named in the opposite ones.
struct Exchange {
    uint8_t command;
    const char* stem;
    std::initializer_list<Direction> directions;
    bool isAnswered = true;
};

std::string NameOf(TypeWord word, Category category, std::initializer_list<Exchange> exchanges)
{
    const auto name = [](Device from, Device to, const Exchange& exchange, const char* suffix) {
        return std::string(from.word) + "_TO_" + to.word + "_" + exchange.stem + suffix;
    };
    for (const Exchange& exchange : exchanges) {
        for (const auto& [source, destination] : exchange.directions) {
            const TypeWord request{source.type, destination.type, {category, exchange.command}};
            if (word.Value() == request.Value())
                return name(source, destination, exchange, exchange.isAnswered ? "_REQ" : "");
            if (exchange.isAnswered && word.Value() == request.Reply(request.type.Answer()).Value())
                return name(destination, source, exchange, "_RSP");
        }
    }
    return {};
}

std::string RegistrationName(TypeWord word, uint8_t command, const char* stem)
{
    return NameOf(word, Category::Register,
                  {{command, stem, {{QKW, QMW}, {QRW, QDW}, {QRW, QMW}, {QDW, QMW}, {QNW, QMW}}}});
}

} // namespace

std::string_view GetResponsePhrase(uint16_t status)
{
    for (const Phrase& phrase : kPhrases)
        if (phrase.status == status)
            return phrase.text;
    return {};
}

std::string GetCallMsgName(TypeWord word)
{
    const std::initializer_list<Direction> callerToCallee = {{QRW, QRW}, {QRW, QNW}, {QDW, QRW},
                                                             {QDW, QNW}, {QNW, QRW}, {QNW, QDW}};
    return NameOf(word, Category::Call,
                  {{1, "INVITE", callerToCallee},
                   {3, "ACK", callerToCallee, false},
                   {4, "PREVIEW", {{QRW, QDW}, {QNW, QDW}}},
                   {6, "LEAVE_MSG", {{QRW, QRW}, {QDW, QRW}}},
                   {8, "CANCEL", callerToCallee},
                   {10, "BYE", callerToCallee},
                   {10, "BYE", {{QRW, QDW}}}});
}

std::string GetRegMsgName(TypeWord word)
{
    return RegistrationName(word, 1, "REG");
}

std::string GetKeepAliveMsgName(TypeWord word)
{
    return RegistrationName(word, 3, "KEEPALIVE");
}

std::string GetUnlockMsgName(TypeWord word)
{
    return NameOf(word, Category::Control, {{1, "UNLOCK", {{QRW, QDW}, {QNW, QDW}}}});
}

std::string GetMonitorMsgName(TypeWord word)
{
    return NameOf(word, Category::Monitor,
                  {{1, "MONITOR_START", {{QRW, QDW}, {QNW, QDW}}},
                   {3, "MONITOR_STOP", {{QRW, QDW}, {QNW, QDW}}},
                   {5, "MONITOR_START_SHOUT", {{QNW, QDW}}},
                   {7, "MONITOR_STOP_SHOUT", {{QNW, QDW}}}});
}

std::string GetAlarmMsgName(TypeWord word)
{
    return NameOf(word, Category::Alarm,
                  {{1, "ALARM", {{QRW, QMW}, {QDW, QMW}}}, {3, "ALARM_CANCEL", {{QRW, QMW}}}});
}

std::string GetNtpMsgName(TypeWord word)
{
    return NameOf(word, Category::System, {{3, "NTP", {{QKW, QMW}, {QRW, QDW}, {QDW, QMW}, {QNW, QMW}}}});
}

std::string GetPasswordMsgName(TypeWord word)
{
    return NameOf(word, Category::System,
                  {{5, "PASSWORD_SET", {{QRW, QDW}}},
                   {7, "PASSWORD_RESET", {{QNW, QRW}}},
                   {15, "USER_PASSWORD_CHANGE", {{QRW, QMW}, {QDW, QMW}, {QMW, QDW}, {QNW, QMW}}}});
}

std::string GetExtensionMsgName(TypeWord word)
{
    // Peers expect this spelling.
    return NameOf(word, Category::System, {{11, "EXTENTION", {{QRW, QMW}, {QDW, QMW}, {QNW, QMW}}}});
}

} // namespace kx
