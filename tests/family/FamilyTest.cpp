#include "family/FamilyTable.h"

namespace kxtest {

Message SentFamily::Request()
{
    const Sent& row = GetParam();
    uint32_t transId = 0;
    EXPECT_EQ(row.send(instance, connection, &transId), KX_OK);

    std::string body = row.request;
    const std::string placeholder = Tag("cseq", std::to_string(kCseq));
    if (const size_t at = body.find(placeholder); at != std::string::npos)
        body.replace(at, placeholder.size(), Tag("cseq", std::to_string(transId)));
    Message request = peer.Receive();
    EXPECT_EQ(request, (Message{row.type, transId, kAuth, 0, body}));
    return request;
}

void SentFamily::React(Inspect inspect)
{
    host.React([this, &row = GetParam(), inspect = std::move(inspect)](uint32_t, KXHostEvent& event) {
        m_result = row.result(event);
        if (inspect)
            inspect(event);
        return 0;
    });
}

void SentFamily::ExpectOutcome(const Message& request, int result)
{
    const HostEvent event = host.Expect(GetParam().category, GetParam().code);
    EXPECT_EQ(event.connection, connection);
    EXPECT_EQ(event.id, request.cseq);
    EXPECT_EQ(m_result, result);
}

TEST_P(SentFamily, IsAcceptedOnceAndOnlyWithTheAuthValue)
{
    React(GetParam().expectAnswer);
    const Message request = Request();
    const Message answer = request.Answer(200, GetParam().answer);

    Message forged = answer;
    forged.auth = 0;
    peer.Send(forged);
    ExpectSilence();

    peer.Send(answer);
    ExpectOutcome(request, GetParam().accepted);
    peer.Send(answer);
    ExpectSilence();
}

TEST_P(SentFamily, IsRefusedOnceByAnyOtherStatus)
{
    React();
    for (const uint16_t status : {uint16_t{603}, uint16_t{100}}) {
        const Message request = Request();
        peer.Send(request.Answer(status, GetParam().answer));
        peer.Send(request.Answer(status, GetParam().answer));
        ExpectOutcome(request, GetParam().refused);
        ExpectSilence();
    }
}

TEST_P(SentFamily, FailsOnABrokenAnswerOnlyIfItsContentMatters)
{
    React();
    const Message request = Request();
    peer.Send(request.Answer(200, "<kx_msg><header/><content>"));
    ExpectOutcome(request, GetParam().expectAnswer ? GetParam().refused : GetParam().accepted);
}

TEST_P(SentFamily, TimesOutAndIgnoresALateAnswer)
{
    React();
    SetTimeout(kSoonMs);
    const Message request = Request();
    ExpectOutcome(request, KX_RESULT_TIMEOUT);
    peer.Send(request.Answer(200, GetParam().answer));
    ExpectSilence();
}

TEST_P(SentFamily, LeavesNothingOfARequestThatCouldNotBeSent)
{
    React();
    SetTimeout(kSoonMs);
    {
        const FailingSends failing;
        MarkLastError();
        uint32_t transId = 0;
        EXPECT_EQ(GetParam().send(instance, connection, &transId), KX_ERR_SOCKET);
        EXPECT_EQ(KX_GetLastError(), KX_ERR_SOCKET);
        EXPECT_EQ(transId, 0U);
    }
    ExpectOutcome(Request(), KX_RESULT_TIMEOUT); // the first to time out
}

TEST_P(SentFamily, NeedsARegistration)
{
    Unregister();
    const int mark = MarkLastError();
    uint32_t transId = 0;
    EXPECT_EQ(GetParam().send(instance, connection, &transId), KX_ERR_WRONG_STATE);
    EXPECT_EQ(KX_GetLastError(), GetParam().recordsLastError ? KX_ERR_WRONG_STATE : mark);
    EXPECT_EQ(transId, 0U);
    EXPECT_EQ(GetParam().send(instance, connection, nullptr), KX_ERR_INVALID_PARAM);
    EXPECT_EQ(GetParam().send(instance + 1, connection, &transId), KX_ERR_NO_INSTANCE);
}

void ServedFamily::Exchange(int hostResult, uint16_t status, const std::string& answer)
{
    host.React([&row = GetParam(), hostResult](uint32_t, KXHostEvent& event) {
        row.consult(event);
        return hostResult;
    });
    peer.Send(Request());
    EXPECT_EQ(peer.Receive(), Request().Answer(status, answer));

    // A family may ask twice.
    do {
        const HostEvent event = host.Expect(GetParam().category, GetParam().code);
        EXPECT_EQ(event.connection, connection);
        EXPECT_EQ(event.id, 0U);
    } while (host.Waiting() > 0);
}

TEST_P(ServedFamily, IsAnsweredAsTheHostDecides)
{
    Exchange(KX_RESULT_OK, 200, GetParam().accepted);
    Exchange(1, GetParam().refusal, GetParam().refused);
}

TEST_P(ServedFamily, IsDroppedWithoutTheAuthValue)
{
    Message forged = Request();
    forged.auth = 0;
    peer.Send(forged);
    ExpectSilence();
}

TEST_P(ServedFamily, IsRefusedUnaskedIfItsContentIsBroken)
{
    Message broken = Request();
    broken.body = "<kx_msg><header/><content>";
    peer.Send(broken);
    EXPECT_EQ(peer.Expect(broken.Command() + 1).status, GetParam().readsContent ? GetParam().refusal : 200);
    EXPECT_EQ(host.Waiting(), GetParam().readsContent ? 0U : 1U);
}

} // namespace kxtest
