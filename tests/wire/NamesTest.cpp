#include "wire/Codec.h"
#include "xml/KXXmlNames.h"

#include <map>
#include <sstream>

namespace kxtest {
namespace {

using namespace kx;

TypeWord WordOf(uint32_t type)
{
    return HeaderOf({type}).typeWord;
}

TEST(Names, ReasonPhrases)
{
    std::string statuses;
    for (uint32_t status = 0; status <= UINT16_MAX; ++status)
        if (!GetResponsePhrase(static_cast<uint16_t>(status)).empty())
            statuses += std::to_string(status) + " ";
    EXPECT_EQ(statuses,
              "100 180 181 182 183 200 300 301 302 305 380 400 401 402 403 404 405 406 407 408 410 413 "
              "414 415 416 420 421 423 480 481 482 483 484 485 486 487 488 491 493 500 501 502 503 504 "
              "505 513 600 603 604 606 901 ");
    EXPECT_EQ(GetResponsePhrase(100), "Trying");
    EXPECT_EQ(GetResponsePhrase(180), "Ringing");
    EXPECT_EQ(GetResponsePhrase(901), "Unknown User");
}

struct FlatCommand {
    uint16_t command;
    const char* suffix;
    const char* directions; ///< "RD" is from QRW to QDW
};

/// The table has these names, that many of them, and no other.
void ExpectTable(std::string (*lookup)(TypeWord), size_t count, std::initializer_list<FlatCommand> commands)
{
    const std::map<char, uint32_t> devices{{'K', 42}, {'R', 51}, {'D', 52}, {'M', 53}, {'N', 54}, {'J', 31}};
    std::map<uint32_t, std::string> expected, found;
    for (const FlatCommand& c : commands) {
        std::istringstream directions(c.directions);
        for (char from = 0, to = 0; directions >> from >> to;)
            expected[devices.at(from) << 24 | devices.at(to) << 16 | c.command] =
                std::string("Q") + from + "W_TO_Q" + to + "W_" + c.suffix;
    }
    for (const auto& source : devices)
        for (const auto& destination : devices)
            for (uint32_t category = 0; category <= 9; ++category)
                for (uint32_t command = 0; command <= 20; ++command) {
                    const uint32_t type =
                        source.second << 24 | destination.second << 16 | category << 8 | command;
                    if (const std::string name = lookup(WordOf(type)); !name.empty())
                        found[type] = name;
                }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found.size(), count);
}

TEST(Names, OfTheFlatForm)
{
    ExpectTable(GetCallMsgName, 52,
                {{0x0801, "INVITE_REQ", "RR RN DR DN NR ND"},
                 {0x0802, "INVITE_RSP", "RR RD RN DN NR ND"},
                 {0x0803, "ACK", "RR RN DR DN NR ND"},
                 {0x0804, "PREVIEW_REQ", "RD ND"},
                 {0x0805, "PREVIEW_RSP", "DR DN"},
                 {0x0806, "LEAVE_MSG_REQ", "RR DR"},
                 {0x0807, "LEAVE_MSG_RSP", "RR RD"},
                 {0x0808, "CANCEL_REQ", "RR RN DR DN NR ND"},
                 {0x0809, "CANCEL_RSP", "RR RD RN DN NR ND"},
                 {0x080A, "BYE_REQ", "RR RD RN DR DN NR ND"},
                 {0x080B, "BYE_RSP", "RR RD RN DR DN NR ND"}});
    ExpectTable(GetRegMsgName, 10,
                {{0x0201, "REG_REQ", "KM RD RM DM NM"}, {0x0202, "REG_RSP", "DR MK MR MD MN"}});
    ExpectTable(GetKeepAliveMsgName, 10,
                {{0x0203, "KEEPALIVE_REQ", "KM RD RM DM NM"}, {0x0204, "KEEPALIVE_RSP", "DR MK MR MD MN"}});
    ExpectTable(GetUnlockMsgName, 4, {{0x0301, "UNLOCK_REQ", "RD ND"}, {0x0302, "UNLOCK_RSP", "DR DN"}});
    ExpectTable(GetMonitorMsgName, 12,
                {{0x0501, "MONITOR_START_REQ", "RD ND"},
                 {0x0502, "MONITOR_START_RSP", "DR DN"},
                 {0x0503, "MONITOR_STOP_REQ", "RD ND"},
                 {0x0504, "MONITOR_STOP_RSP", "DR DN"},
                 {0x0505, "MONITOR_START_SHOUT_REQ", "ND"},
                 {0x0506, "MONITOR_START_SHOUT_RSP", "DN"},
                 {0x0507, "MONITOR_STOP_SHOUT_REQ", "ND"},
                 {0x0508, "MONITOR_STOP_SHOUT_RSP", "DN"}});
    ExpectTable(GetAlarmMsgName, 6,
                {{0x0401, "ALARM_REQ", "RM DM"},
                 {0x0402, "ALARM_RSP", "MR MD"},
                 {0x0403, "ALARM_CANCEL_REQ", "RM"},
                 {0x0404, "ALARM_CANCEL_RSP", "MR"}});
    ExpectTable(GetNtpMsgName, 8, {{0x0103, "NTP_REQ", "KM RD DM NM"}, {0x0104, "NTP_RSP", "DR MK MD MN"}});
    ExpectTable(GetPasswordMsgName, 12,
                {{0x0105, "PASSWORD_SET_REQ", "RD"},
                 {0x0106, "PASSWORD_SET_RSP", "DR"},
                 {0x0107, "PASSWORD_RESET_REQ", "NR"},
                 {0x0108, "PASSWORD_RESET_RSP", "RN"},
                 {0x010F, "USER_PASSWORD_CHANGE_REQ", "RM DM MD NM"},
                 {0x0110, "USER_PASSWORD_CHANGE_RSP", "DM MR MD MN"}});
    ExpectTable(GetExtensionMsgName, 6,
                {{0x010B, "EXTENTION_REQ", "RM DM NM"}, {0x010C, "EXTENTION_RSP", "MR MD MN"}});
}

TEST(Names, OfTheBlockForm)
{
    // By category, from command 1 on.
    const std::map<uint32_t, std::string> commands{
        {1,
         "device query request,device query response,ntp request,ntp response,unknown,unknown,"
         "reset pwd request,reset pwd response,notify request,notify response,extention request,"
         "extention response,password login request,password login response,password change request,"
         "password change response,area query request,area query response,get tmp account request,"
         "get tmp account response,grant config request,grant config response,get QJRW request,get QJRW response"},
        {2, "register request,register response,heart beat request,heart beat response,unregister request,"
            "unregister response"},
        {3, "unlock request,unlock response,event request,event response"},
        {4, "alarm request,alarm response,unknown,unknown,unknown,unknown,alarm request,alarm response,"
            "zone query request,zone query response,set alarm request,set alarm response"},
        {5, "start monitor request,start monitor response,stop monitor request,stop monitor response,"
            "start shout request,start shout response,stop shout request,stop shout response"},
        {7, "set card request,set card response,get card request,get card response"},
        {8, "Invite request,Invite response,ack,preview request,preview response,leave word request,"
            "leave word response,Cancel request,Cancel response,Bye request,Bye response"}};
    for (uint32_t category = 0; category <= 10; ++category) {
        const bool hasNames = commands.count(category) != 0;
        std::istringstream names(hasNames ? "unknown," + commands.at(category) : "");
        for (uint32_t command = 0; command <= UINT8_MAX; ++command) {
            std::string name;
            if (!std::getline(names, name, ','))
                name = "unknown";
            EXPECT_EQ(CKXMsg::BuildActionName(WordOf(0x33340000 | category << 8 | command)),
                      hasNames ? "qrw to qdw " + name : "Unknown");
        }
    }
    EXPECT_EQ(CKXMsg::BuildActionName(WordOf(0x3C1F0803)), "unk to qjrw ack");
    EXPECT_EQ(CKXMsg::BuildActionName(WordOf(0x202A0803)), "qldw to qkw ack");
    EXPECT_EQ(CKXMsg::BuildActionName(WordOf(0x35360803)), "qmw to qnw ack");
}

} // namespace
} // namespace kxtest
