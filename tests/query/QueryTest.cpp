#include "query/QueryScene.h"
#include "support/Log.h"

namespace kxtest {
namespace {

using kx::platform::Protocol;
using testing::HasSubstr;

struct Query {
    int (QueryScene::*ask)();
    std::string content; ///< of a good answer
    const char* wrongTransId;
    const char* refused;
    const char* timedOut;
};

const Query kQueries[] = {
    {&QueryScene::AskDevInfo, Tag("ret-code", "200"), "QueryDevInfoBlock() : invalid transid. req transid=",
     "QueryDevInfoBlock() : query failed. cmd refused.",
     "QueryDevInfoBlock() : socket select error. timeout."},
    {&QueryScene::AskTime, Tag("TimeValue", kShortestPacket), "NTPQuery() : transid difference. req transid=",
     "NTPQuery() : command refused.", "NTPQuery() : socket select timeout."},
    {&QueryScene::AskAccount, Tag("port", "1"), "GetTempAccount() : packet transid invalid. req transid=",
     "GetTempAccount() : command refused.", "GetTempAccount() socket select timeout."},
};

class QueryTest : public QueryScene, public testing::WithParamInterface<Protocol> {
protected:
    QueryTest() : QueryScene(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Over, QueryTest, testing::Values(Protocol::Udp, Protocol::Tcp),
                         [](const auto& p) { return p.param == Protocol::Udp ? "Udp" : "Tcp"; });

TEST_P(QueryTest, DeviceInformation)
{
    const int lastError = MarkLastError();
    const Message request = Begin(&QueryScene::AskDevInfo);
    const std::string gap(1368, ' ');
    const std::vector<std::string> blocks =
        request
            .Answer(200,
                    PeerBody("<ret-code>200</ret-code><tel-num>101</tel-num><device-id>R0001</device-id>" +
                             gap +
                             "<qdw-info><num>1</num><qdw><tel-num>1</tel-num><device-id>D1</device-id>"
                             "<ip-address>10.0.0.7</ip-address><display-name>Gate</display-name>"
                             "<port>6000</port></qdw><qdw><device-id>uncounted</device-id></qdw></qdw-info>" +
                             gap +
                             "<qmw-info><device-id>M1</device-id><display-name>unread</display-name>"
                             "<port>7000</port></qmw-info>"))
            .Datagrams();
    for (const size_t index : {2, 0, 1})
        peer.SendBytes(blocks.at(index));

    EXPECT_EQ(Result(), KX_OK);
    EXPECT_EQ(request, (Message{0x33340101, request.cseq, 0, 0,
                                Indented(Body(Head("PREREGISTER", "QRW_TO_QDW_PREREG_REQ", request.cseq),
                                              "<content><tel-num>101</tel-num></content>"))}));
    const DevInfo expected{
        "101", "R0001", 1, {{"1", "D1", "10.0.0.7", "Gate", 6000}}, {"", "M1", "", "", 7000}};
    EXPECT_EQ(BytesOf(device).substr(0, 958), BytesOf(expected).substr(0, 958)); // the rest is padding
    EXPECT_EQ(KX_GetLastError(), lastError);
    EXPECT_THAT(ReadLog(), HasSubstr("query success. QrwTelNum=101QrwDeviceId=R0001."));
    EXPECT_TRUE(isTcp || (peer.UnitPort() >= 16801 && peer.UnitPort() <= 17800)) << peer.UnitPort();
}

/// The bytes of a Base64 text without padding.
std::vector<uint8_t> Unpacked(const std::string& text)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes(text.size() * 6 / 8);
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit)
        bytes[bit / 8] =
            static_cast<uint8_t>(bytes[bit / 8] << 1 | (alphabet.find(text[bit / 6]) >> (5 - bit % 6) & 1));
    return bytes;
}

TEST_P(QueryTest, Time)
{
    const Message request = Begin(&QueryScene::AskTime);
    peer.Send(request.Answer(200, PeerBody(Tag("TimeValue", kShortestPacket))));
    EXPECT_EQ(Result(), KX_OK);
    EXPECT_EQ(BytesOf(time.seconds), "\xE1\x2B\x5C\x80");
    EXPECT_EQ(time.fraction, 0U);

    const std::string text = request.body.substr(request.body.find("<TimeValue>") + 11, 64);
    EXPECT_EQ(request, (Message{0x33340103, request.cseq, 0, 0,
                                Indented(Body(Head("SYSTEM", "QRW_TO_QDW_NTP_REQ", request.cseq),
                                              Tag("content", Tag("TimeValue", text))))}));
    std::vector<uint8_t> packet = Unpacked(text);
    uint64_t fileTime = 0;
    for (const size_t at : {27, 26, 25, 24, 31, 30, 29, 28})
        fileTime = fileTime << 8 | std::exchange(packet[at], 0);
    std::vector<uint8_t> rest{0x6C, 0, 4, 0xFA, 0, 1, 0, 0, 0, 1, 0, 0};
    rest.resize(48);
    EXPECT_EQ(packet, rest);
    // A wrong epoch, unit or byte order is out by years.
    EXPECT_NEAR(static_cast<double>(fileTime) / 1e7 - 11644473600.0, static_cast<double>(std::time(nullptr)),
                3600);
}

TEST_P(QueryTest, TemporaryAccount)
{
    const LocalInfo console{KX_DEVICE_QNW, "", "", ""};
    KX_SetLocalInfo(instance, &console);
    const Message request = Begin(&QueryScene::AskAccount);
    EXPECT_EQ(request,
              (Message{0x36350113, request.cseq, 0, 0,
                       Indented(Body(Head("ACCOUNT", "Get tmp account req", request.cseq),
                                     "<content><ua-type>51</ua-type><ip-address>10.0.0.9</ip-address>"
                                     "<mac-address>00:11:22:33:44:55</mac-address></content>"))}));

    const std::vector<std::string> blocks = LongAccountAnswer(request).Datagrams();
    const Message another{0x35360114, request.cseq, 1, 200, "<"};
    for (const std::string& block : {blocks[2], blocks[2], another.Datagram(3, 1), blocks[1], blocks[0]})
        peer.SendBytes(block);
    EXPECT_EQ(Result(), KX_OK);
    EXPECT_EQ(BytesOf(account), BytesOf(TempAccountInfo{"", "M1", 0, 0, 0, "101", "T1"}));
}

TEST_P(QueryTest, ABadAnswerLeavesTheRecordAlone)
{
    const std::string before = Records();
    for (const Query& query : kQueries) {
        const std::string good = PeerBody(query.content);
        const struct {
            uint32_t cseqOffset;
            uint16_t status;
            std::string body;
            int result;
        } cases[] = {{1, 603, good, KX_ERR_BAD_ANSWER},
                     {0, 801, "", KX_ERR_QUERY_REFUSED},
                     {0, 200, "", KX_ERR_BAD_ANSWER},
                     {0, 200, good.substr(0, good.size() - 1), KX_ERR_BAD_ANSWER},
                     {0, 200, Body(""), KX_ERR_BAD_ANSWER},
                     {0, 200, std::string(1369 - good.size(), ' ') + good, KX_ERR_BAD_ANSWER}};
        for (const auto& c : cases) {
            MarkLastError();
            Message answer = Begin(query.ask).Answer(c.status, c.body);
            answer.cseq += c.cseqOffset;
            peer.SendBytes(answer.Datagram());
            EXPECT_EQ(Result(), c.result) << answer;
            EXPECT_EQ(KX_GetLastError(), c.result);
        }
        EXPECT_THAT(ReadLog(), testing::AllOf(HasSubstr(query.wrongTransId), HasSubstr(query.refused)));
    }

    peer.Send(Begin(&QueryScene::AskDevInfo).Answer(200, PeerBody(Tag("ret-code", "404"))));
    EXPECT_EQ(Result(), KX_ERR_BAD_ANSWER);
    const std::string packetOf43Bytes = std::string(52, 'A') + "AOErXA==";
    peer.Send(Begin(&QueryScene::AskTime).Answer(200, PeerBody(Tag("TimeValue", packetOf43Bytes))));
    EXPECT_EQ(Result(), KX_ERR_BAD_ANSWER);
    peer.SendBytes(Begin(&QueryScene::AskTime).Answer(200).Datagram().substr(0, 20));
    EXPECT_EQ(Result(), KX_ERR_BAD_ANSWER);
    EXPECT_THAT(ReadLog(), HasSubstr("packet too short. pakcet length=20."));
    EXPECT_EQ(Records(), before);
}

TEST_P(QueryTest, SilenceIsNotTheLastError)
{
    SetTimeout(kSoonMs);
    const int lastError = MarkLastError();
    for (const Query& query : kQueries) {
        EXPECT_EQ((this->*query.ask)(), KX_ERR_SOCKET);
        EXPECT_THAT(ReadLog(), HasSubstr(query.timedOut));
    }
    EXPECT_EQ(KX_GetLastError(), lastError);
}

TEST_P(QueryTest, AHostThatIsNoAddress)
{
    Aim("door.example");
    for (const Query& query : kQueries) {
        const int lastError = MarkLastError();
        EXPECT_EQ((this->*query.ask)(), KX_ERR_SOCKET);
        EXPECT_EQ(KX_GetLastError(), isTcp ? lastError : KX_ERR_SOCKET);
    }
}

using UdpQueryTest = QueryScene;

TEST_F(UdpQueryTest, EachKindCountsItsOwnRequestsButNoInvalidOnes)
{
    const auto transIds = [&] {
        std::vector<uint32_t> ids;
        for (const Query& query : kQueries) {
            const Message request = Begin(query.ask);
            peer.Send(request.Answer(200, PeerBody(query.content)));
            EXPECT_EQ(Result(), KX_OK);
            ids.push_back(request.cseq);
        }
        return ids;
    };
    const std::vector<uint32_t> first = transIds();

    MarkLastError();
    for (const int result :
         {KX_QueryDevInfo(instance, nullptr, kLoopback, 1, &device),
          KX_QueryDevInfo(instance, "101", nullptr, 1, &device),
          KX_QueryDevInfo(instance, "101", kLoopback, 1, nullptr), KX_NTPQuery(instance, nullptr),
          KX_GetTempAccount(instance, nullptr, 1, &wanted, &account),
          KX_GetTempAccount(instance, kLoopback, 1, nullptr, &account),
          KX_GetTempAccount(instance, kLoopback, 1, &wanted, nullptr), KX_GetLastError()})
        EXPECT_EQ(result, KX_ERR_INVALID_PARAM);

    EXPECT_THAT(transIds(), testing::ElementsAre(first[0] + 1, first[1] + 1, first[2] + 1));
}

TEST_F(UdpQueryTest, TimeComesFromTheFirstRegisteredDoorUnit)
{
    Peer server, registering, first, second;
    RegisterWith(server, RecordFor(server, KX_DEVICE_QMW, "M0001"));
    const RegisterInfo unanswered = RecordFor(registering);
    ASSERT_EQ(KX_Register(instance, &connection, &unanswered), KX_OK);
    time.useServer = 2;
    EXPECT_EQ(AskTime(), KX_ERR_NO_CONNECTION);
    EXPECT_EQ(KX_GetLastError(), KX_ERR_NO_CONNECTION);

    RegisterWith(first, RecordFor(first));
    RegisterWith(second, RecordFor(second));
    const uint16_t connectionPort = first.UnitPort();
    first.Send(Begin(&QueryScene::AskTime, first).Answer(200, PeerBody(Tag("TimeValue", kShortestPacket))));
    EXPECT_EQ(Result(), KX_OK);
    EXPECT_NE(first.UnitPort(), connectionPort);
}

class TcpQueryTest : public QueryScene {
protected:
    TcpQueryTest() : QueryScene(Protocol::Tcp) {}
};

TEST_F(TcpQueryTest, AnAnswerMayArriveInPieces)
{
    const std::string answer =
        Begin(&QueryScene::AskAccount).Answer(200, PeerBody(Tag("port", "7"))).Datagram();
    for (size_t at = 0; at < answer.size(); at += 20) {
        ASSERT_FALSE(HasEnded());
        peer.SendBytes(answer.substr(at, 20));
    }
    EXPECT_EQ(Result(), KX_OK);
    EXPECT_EQ(account.port, 7);
}

TEST_F(TcpQueryTest, AServerThatHangsUpOrIsNotThere)
{
    for (const Query& query : kQueries) {
        Begin(query.ask);
        peer.Disconnect();
        EXPECT_EQ(Result(), KX_ERR_BAD_ANSWER);
    }

    const uint16_t closedPort = Peer(Protocol::Tcp).Port();
    const int lastError = MarkLastError();
    EXPECT_EQ(KX_GetTempAccount(instance, kLoopback, closedPort, &wanted, &account), KX_ERR_SOCKET);
    EXPECT_EQ(KX_GetLastError(), lastError);
    EXPECT_THAT(ReadLog(), HasSubstr("CKXStack::GetTempAccount() socket connect error. errno="));
}

} // namespace
} // namespace kxtest
