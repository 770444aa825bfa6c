/*
 * Drives registration and unregistration through the KX_ functions, with a scripted peer on the
 * wire and a scripted host behind the callback. Most tests start with Begin, which returns the
 * request as the peer got it, and feed that to Accept or Challenge, because an answer is built
 * from the request it belongs to. The id under test lives in the shared connection member, which
 * KX_Register overwrites, so a test that needs the earlier id copies it first. An event reaches
 * the host before its handler has finished, so a state that follows an event is polled for or
 * waited out. Some tests go below the interface and hold a Transition to fix the order of two
 * threads.
 */
#include "conn/KXConnUser.h"
#include "stack/KXStack.h"
#include "support/Fixture.h"
#include "support/Log.h"

#include <cstring>
#include <future>
#include <list>

namespace kxtest {
namespace {

using testing::HasSubstr;
using testing::Not;

// These are the low 16 bits of a message's type. A full register request is 0x33340201, and an
// answer has the next number, as 0x0204 has for a keep-alive.
constexpr uint16_t kRegister = 0x0201;
constexpr uint16_t kKeepAlive = 0x0203;
constexpr uint16_t kUnregister = 0x0205;

// MD5 over the two texts, each zero-padded to 16 bytes.
constexpr const char* kSecretWithNonce1 = "F882F1CABC9C639FB9B9FE8D4B8BA219";
constexpr const char* kSecretWithNonce2 = "BBA59CA702E9B8729D32BA96434FECD6";
// The digest for the password that a host reaction puts in place of "secret".
constexpr const char* kOtherWithNonce1 = "589FC39FAFF821125108E55089B63074";
// KX_Register2 sends this digest without waiting for a challenge, and sends it again when it has
// to start over.
constexpr const char* kSecretWithAdmin = "217D1565B2A9A60D69593233F89C54CA";

// Looks at the body alone, and for the whole password tag rather than the bare value.
auto CarriesPassword(const char* password)
{
    return testing::Field(&Message::body, HasSubstr(Tag("password", password)));
}

class RegistrationTest : public StackTest {
protected:
    // Replaces info, so a test that needs an unusual record has to call KX_Register itself. The
    // answer helpers need the returned request.
    Message Begin(uint8_t peerType = KX_DEVICE_QDW)
    {
        info = RecordFor(peer, peerType);
        EXPECT_EQ(KX_Register(instance, &connection, &info), KX_OK);
        return peer.SkipTo(kRegister);
    }

    // A registration event names its connection but carries 0 as its id. The comparison uses the
    // member, so it fails if a callback has stored a newer id there meanwhile.
    void ExpectRegistration(int result)
    {
        const HostEvent event = host.Expect(KX_EVENT_REGISTRATION, result);
        EXPECT_EQ(event.connection, connection);
        EXPECT_EQ(event.id, 0U);
    }

    // Grants the registration and hands out kAuth, the value that later messages of this
    // registration carry. On return the host has had its event, though the handler may still be
    // running.
    void Accept(const Message& request, const std::string& body = {})
    {
        Message answer = request.Answer(200, body);
        answer.auth = kAuth;
        peer.Send(answer);
        ExpectRegistration(KX_RESULT_OK);
    }

    // Refuses the request with 808 and a nonce, checks what the host is offered, and returns the
    // next request, which holds the reply. Calls can therefore be chained.
    Message Challenge(const Message& request, const char* nonce)
    {
        peer.Send(request.Answer(808, PeerBody(Tag("seed", nonce))));
        HostEvent event = host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_CHALLENGE);
        EXPECT_STREQ(KXChallengeOf(&event.record)->nonce, nonce);
        // This holds even where a reaction overwrites the password, so the recorded event shows
        // what the stack offered and not what the host made of it.
        EXPECT_STREQ(KXChallengeOf(&event.record)->password, "secret");
        return peer.SkipTo(kRegister);
    }

    // With maxUnanswered at 3, the loss is reported once three keep-alives have had no valid
    // answer. At 0 a registration counts as not connected from the start.
    void SetKeepAlive(uint32_t periodMs, uint32_t maxUnanswered)
    {
        const KeepAliveInfo settings{periodMs, maxUnanswered, kNeverMs};
        KX_SetKeepAliveInfo(instance, &settings);
    }

    /// The handler goes on for a moment after the host has had its event.
    void ExpectIdle()
    {
        // A successful KX_Register overwrites the member, so the old id is kept for the comparison
        // below.
        const uint32_t before = connection;
        // The registration begun here is left open for the caller, and must not time out by
        // itself.
        SetTimeout(kNeverMs);
        // Until the handler is done, KX_Register refuses, hence the polling. Success leaves a new
        // register request on its way to the peer, which some callers go on to use.
        EXPECT_TRUE(Eventually([&] { return KX_Register(instance, &connection, &info) == KX_OK; }));
        EXPECT_NE(connection, before);
    }

    RegisterInfo info = RecordFor(peer);
};

// Follows one registration from request to grant, with answers that must be ignored before and
// after the one that counts.
TEST_F(RegistrationTest, RegistersWithoutAChallenge)
{
    const Message request = Begin();
    // The text is compared whole, so tag names and their order are part of what is tested.
    const std::string content =
        "<ua-type>51</ua-type><tel-num>Flat 1</tel-num><device-id>R0001</device-id>"
        "<ip-address>10.0.0.9</ip-address><mac-address>00:11:22:33:44:55</mac-address>"
        "<password>secret</password><keve-time>3600000</keve-time>"
        "<device-info><firmware-vesion>1.2.3</firmware-vesion></device-info>";
    const std::string head = Head("Register", "qrw to qdw register request", request.cseq);
    // The auth field is 0 here because the peer has not handed out a value yet.
    EXPECT_EQ(request, (Message{0x33340201, request.cseq, 0, 0, Body(head, Tag("content", content))}));

    // A second call during a registration starts nothing, but still reports the id of the one
    // under way.
    uint32_t again = 0;
    EXPECT_EQ(KX_Register(instance, &again, &info), KX_ERR_REGISTERING);
    EXPECT_EQ(again, connection);

    // Its cseq is one too high. Were it matched to the request, the host would see a refusal
    // instead of the grant that follows.
    peer.Send({0x34330202, request.cseq + 1, 1, 801}); // not ours
    // The grant may name another address for the peer. KX_GetRegisterIP must report that one, with
    // port 9000.
    Accept(request, PeerBody("<ip-address>10.0.0.7</ip-address><port>9000</port>"));
    peer.Send(request.Answer(801)); // too late
    ExpectSilence();

    RegisterAddr address{};
    EXPECT_EQ(KX_GetRegisterIP(instance, connection, &address), KX_OK);
    EXPECT_STREQ(address.host, "10.0.0.7");
    EXPECT_EQ(address.port, 9000);
    EXPECT_EQ(KX_Register(instance, &again, &info), KX_ERR_ALREADY_REGISTERED);
    EXPECT_EQ(KX_GetLastError(), KX_ERR_ALREADY_REGISTERED);
}

TEST_F(RegistrationTest, AnswersEveryChallengeFromThePasswordAndLogsNoSecret)
{
    // Each challenge answers the request that the previous one brought about, so the digest has to
    // follow the latest nonce.
    const Message second = Challenge(Begin(), "nonce1");
    EXPECT_THAT(second, CarriesPassword(kSecretWithNonce1));
    const Message third = Challenge(second, "nonce2");
    EXPECT_THAT(third, CarriesPassword(kSecretWithNonce2));

    // The host may change the password inside the event, and the digest is then made from the
    // changed one.
    host.React([](uint32_t, KXHostEvent& event) {
        std::strcpy(KXChallengeOf(&event)->password, "other");
        return KX_ANSWER_CHALLENGE;
    });
    // Going back to nonce1 leaves the password as the sole difference from the first digest.
    const Message fourth = Challenge(third, "nonce1");
    EXPECT_THAT(fourth, CarriesPassword(kOtherWithNonce1));
    Accept(fourth);

    const std::string log = ReadLog();
    // The digests count as secrets too, not just the password.
    for (const char* secret : {"secret", kSecretWithNonce1, kSecretWithNonce2, kOtherWithNonce1})
        EXPECT_THAT(log, Not(HasSubstr(secret)));
}

// KX_Register puts the password itself in its first request. KX_Register2 sends a digest at once,
// and its own period, here 1234, as keve-time.
TEST_F(RegistrationTest, Register2SendsADigestAndItsOwnPeriod)
{
    ASSERT_EQ(KX_Register2(instance, &connection, &info, 1234), KX_OK);
    const Message request = peer.Expect(kRegister);
    EXPECT_THAT(request, CarriesPassword(kSecretWithAdmin));
    EXPECT_THAT(request.body, HasSubstr("<keve-time>1234</keve-time>"));

    // Ends the unanswered attempt. Otherwise the next call would be refused as already
    // registering.
    KX_UnRegister(instance, connection);
    // With an empty password the tag is left out altogether, rather than sent with a digest of
    // nothing.
    info.password[0] = '\0';
    ASSERT_EQ(KX_Register2(instance, &connection, &info, 1234), KX_OK);
    EXPECT_THAT(peer.Expect(kRegister).body, Not(HasSubstr("password")));
}

TEST_F(RegistrationTest, RefusesRecordsThatCannotWork)
{
    // The mark replaces the last error before the call, so a code left by an earlier refusal
    // cannot pass for a new one. A refused call must also set the id to 0.
    const auto expectRefusal = [&](const RegisterInfo* record, int code) {
        MarkLastError();
        EXPECT_EQ(KX_Register(instance, &connection, record), code);
        EXPECT_EQ(KX_GetLastError(), code);
        EXPECT_EQ(connection, 0U);
    };
    expectRefusal(nullptr, KX_ERR_INVALID_PARAM);
    // A host name in place of a numeric address is refused with a socket error.
    std::strcpy(info.peerHost, "door.example");
    expectRefusal(&info, KX_ERR_SOCKET);
    expectRefusal(&info, KX_ERR_SOCKET); // and nothing of the first attempt is in the way
    // The host name is still in the record, so this result also shows that the device type is
    // checked before the address is used.
    info.localDeviceType = KX_DEVICE_QDW;
    expectRefusal(&info, KX_ERR_INVALID_PARAM);
}

TEST_F(RegistrationTest, ReportsEachRefusalAndGoesIdle)
{
    // With this reply the stack does not retry, so each refusal leads to rest.
    host.Return(KX_GIVE_UP);
    Message request = Begin();
    // A grant or a challenge that is not well-formed counts as a refusal.
    const std::string broken = "<kx_msg><content><seed>1234</seed></kx_msg>";
    // Each row gives status, body and expected result. 802 gives -9 with or without a broken body,
    // while 808 gives -13 with an empty body but falls back to -7, a plain refusal, with a broken
    // one.
    const std::tuple<uint16_t, std::string, int> refusals[] = {
        {801, "", -7}, {802, "", -9}, {806, "", -11},    {808, "", -13},    {809, "", -14},
        {803, "", -7}, {100, "", -7}, {200, broken, -7}, {808, broken, -7}, {802, broken, -9}};
    for (const auto& [status, body, result] : refusals) {
        peer.Send(request.Answer(status, body));
        ExpectRegistration(result);
        // Also starts the registration whose request the next row refuses.
        ExpectIdle();
        request = peer.Expect(kRegister);
    }
}

TEST_F(RegistrationTest, TimesOutAndGoesIdle)
{
    // Set before Begin so that it applies to the request, which the peer leaves unanswered.
    SetTimeout(kSoonMs);
    Begin();
    ExpectRegistration(KX_RESULT_TIMEOUT);
    ExpectIdle();
}

// Only the first timeout is reported. The retries after it time out without an event, until the
// host ends them.
TEST_F(RegistrationTest, RetriesQuietlyOnceTheHostHasAskedForIt)
{
    host.Return(KX_REGISTER_AGAIN);
    SetTimeout(kSoonMs);
    Begin();
    ExpectRegistration(KX_RESULT_TIMEOUT);
    for (int attempt = 0; attempt < 3; ++attempt)
        peer.Expect(kRegister);
    uint32_t again = 0;
    // Between retries the connection still counts as registering.
    EXPECT_EQ(KX_Register(instance, &again, &info), KX_ERR_REGISTERING);
    EXPECT_EQ(host.Waiting(), 0U);

    // There is no registration to take back, hence the error code, yet the call does end the
    // retries. ExpectIdle could not start anew otherwise.
    EXPECT_EQ(KX_UnRegister(instance, connection), KX_ERR_WRONG_STATE);
    ExpectIdle();
}

TEST_F(RegistrationTest, RetriesAfterARefusalWithAnyKindOfPeer)
{
    for (const uint8_t peerType : {uint8_t{KX_DEVICE_QMW}, uint8_t{KX_DEVICE_QNW}}) {
        Peer other;
        info = RecordFor(other, peerType);
        // The first request must outlast the time until its refusal. The short timeout is set only
        // just before that refusal is sent.
        SetTimeout(kNeverMs);
        ASSERT_EQ(KX_Register(instance, &connection, &info), KX_OK);
        const Message request = other.Expect(kRegister);

        host.Return(KX_REGISTER_AGAIN);
        SetTimeout(kSoonMs);
        other.Send(request.Answer(801));
        ExpectRegistration(KX_RESULT_REFUSED);
        EXPECT_EQ(other.Expect(kRegister).type, request.type);
        // Stops the retries before this round's peer goes away.
        KX_UnRegister(instance, connection);
    }
}

TEST_F(RegistrationTest, StaysRegisteredWhileKeepAlivesAreAnswered)
{
    // Twelve ticks follow with at most 10 unanswered allowed, so the loss would be reported if the
    // answers did not reset the count.
    SetKeepAlive(kSoonMs, 10);
    Accept(Begin());
    for (int tick = 0; tick < 12; ++tick) {
        const Message keepAlive = peer.Receive();
        // A keep-alive carries the auth value and no body.
        EXPECT_EQ(keepAlive, (Message{0x33340203, keepAlive.cseq, kAuth}));
        peer.Send({0x34330204, 0, kAuth, 200}); // any cseq will do
    }
    EXPECT_EQ(host.Waiting(), 0U);
}

TEST_F(RegistrationTest, ComesBackAfterALossUnderTheSameIdWithAFreshChallenge)
{
    SetKeepAlive(kSoonMs, 3);
    // 1 makes the stack register again after a loss, and 0 lets it answer a challenge with the
    // password it has.
    host.React([](uint32_t, KXHostEvent& event) { return event.category == KX_EVENT_CONNECTION ? 1 : 0; });
    Message request = Begin();
    for (const char* nonce : {"nonce1", "nonce2"}) {
        request = Challenge(request, nonce);
        // The sixth character of the nonce is its digit, which picks the digest. The second round
        // must not reuse the first one's.
        EXPECT_THAT(request, CarriesPassword(nonce[5] == '1' ? kSecretWithNonce1 : kSecretWithNonce2));
        Accept(request);

        // Neither a stranger's answer nor a refusal keeps the registration alive.
        for (int tick = 0; tick < 3; ++tick) {
            const Message keepAlive = peer.Expect(kKeepAlive);
            // The auth value is 0 here, so the answer does not count although its cseq is right.
            peer.Send({0x34330204, keepAlive.cseq, 0, 200});
            peer.Send(keepAlive.Answer(801));
        }
        // KX_Register was called once, in Begin, so a match in both rounds means that the id
        // outlived the loss.
        EXPECT_EQ(host.Expect(KX_EVENT_CONNECTION, KX_RESULT_KEEPALIVE_LOST).connection, connection);
        // The stack sends this request by itself, and it opens the next round.
        request = peer.Expect(kRegister);
    }
}

TEST_F(RegistrationTest, LosesAPeerThatGetsNoKeepAlivesAndFindsItAgain)
{
    SetKeepAlive(kSoonMs, 2);
    host.Return(KX_REGISTER_AGAIN);
    // With this kind of peer the test waits for no keep-alive. The loss must come all the same,
    // and a new register request after it.
    Accept(Begin(KX_DEVICE_QNW));
    host.Expect(KX_EVENT_CONNECTION, KX_RESULT_KEEPALIVE_LOST);
    peer.Expect(kRegister);
}

TEST_F(RegistrationTest, ACountOfKeepAlivesAtTheMaximumMeansNotConnected)
{
    Accept(Begin());
    // With a maximum of 0, a count of 0 has already reached it, so the connection is unusable
    // without a single keep-alive being sent.
    SetKeepAlive(kNeverMs, 0);
    // The two refusals that follow leave the last error alone, so the mark must still be there.
    // KX_GetRegisterIP does set it.
    const int mark = MarkLastError();
    uint32_t transId = 0;
    const AlarmInfo alarm{};
    EXPECT_EQ(KX_AlarmReport(instance, connection, &transId, &alarm), KX_ERR_NOT_CONNECTED);
    EXPECT_EQ(KX_UnRegister(instance, connection), KX_ERR_WRONG_STATE);
    EXPECT_EQ(KX_GetLastError(), mark);
    RegisterAddr address{};
    EXPECT_EQ(KX_GetRegisterIP(instance, connection, &address), KX_ERR_NO_CONNECTION);
    EXPECT_EQ(KX_GetLastError(), KX_ERR_NO_CONNECTION);
    // Neither refused call may have put anything on the wire.
    EXPECT_EQ(peer.ReceiveBlock(0), std::nullopt);
}

TEST_F(RegistrationTest, TwoThreadsMakeOneConnection)
{
    // Every round's peer stays open: a later one given its port would find that registration still under way.
    std::list<Peer> peers;
    for (int round = 0; round < 20; ++round) {
        const RegisterInfo record = RecordFor(peers.emplace_back());
        uint32_t ids[2] = {};
        std::atomic<int> ready{0};
        const auto attempt = [&](uint32_t* id) {
            // Holds both threads until the other has arrived, so that the two calls fall as close
            // together as possible.
            for (++ready; ready < 2;)
                std::this_thread::yield();
            return KX_Register(instance, id, &record);
        };
        auto first = std::async(std::launch::async, attempt, &ids[0]);
        // A braced list is evaluated from left to right, and this needs it: if get came first, the
        // other thread would wait for this one for good.
        const std::vector<int> results{attempt(&ids[1]), first.get()};
        EXPECT_THAT(results, testing::UnorderedElementsAre(KX_OK, KX_ERR_REGISTERING));
        // The caller that came second gets the id of the registration that the first one began.
        EXPECT_EQ(ids[0], ids[1]);
    }
}

TEST_F(RegistrationTest, AConsoleKeepsItsOneConnectionAcrossAResetThatLeadsToANewStart)
{
    Accept(Begin(KX_DEVICE_QNW));
    // Reaches below the interface, since the test has to hold the connection object itself.
    const auto stack = kx::CKXGeneral::Instance().FindInstance("test", instance);
    const auto console = stack->FindConnUserById(connection);
    {
        // What another thread finds in the middle of such a step.
        const kx::CKXConnUser::Transition step(*console);
        // The reset is followed by a new start before the step is over, so the new registration
        // must find this same object and keep its id.
        console->ReleaseRegister();
        Begin(KX_DEVICE_QNW);
    }
    EXPECT_EQ(console->Id(), connection);

    // Once it has come to rest, it stands for that peer no longer.
    const uint32_t old = connection;
    KX_UnRegister(instance, connection);
    // This registration began after the old one had ended. The object keeps its old id, so it is
    // not the one used here.
    Accept(Begin(KX_DEVICE_QNW));
    EXPECT_EQ(console->Id(), old);
}

TEST_F(RegistrationTest, AnUnregistrationNeverEndsTheRegistrationThatReplacedItsOwn)
{
    Begin();
    // The extra reference keeps the object alive and lets the test see when somebody else takes
    // one.
    const auto door = kx::CKXGeneral::Instance().FindInstance("test", instance)->FindConnUserById(connection);
    std::future<int> late;
    Message request;
    {
        const kx::CKXConnUser::Transition step(*door);
        const auto holders = door.use_count();
        // async copies its arguments, so this thread goes on with the old id even after Begin has
        // overwritten connection.
        late = std::async(std::launch::async, KX_UnRegister, instance, connection);
        EXPECT_TRUE(Eventually([&] { return door.use_count() > holders; })); // it has looked the id up
        // While the other thread waits for the step to end, the registration it looked up is
        // replaced.
        door->ReleaseRegister();
        request = Begin();
    }
    // The late call has to notice that its id is gone, and the new registration must still be open
    // for its grant.
    ASSERT_EQ(late.get(), KX_ERR_NO_CONNECTION);
    Accept(request);
}

TEST_F(RegistrationTest, ARequestThatCannotBeSentLeavesAWayOn)
{
    const Message request = Challenge(Begin(), "nonce1");
    {
        // Sends fail for as long as this object lives.
        const FailingSends failing;
        SetTimeout(kSoonMs);
        // The reply to this challenge cannot go out. The host hears of the challenge and then of a
        // timeout, so the attempt does not hang.
        peer.Send(request.Answer(808));
        ExpectRegistration(KX_RESULT_CHALLENGE);
        ExpectRegistration(KX_RESULT_TIMEOUT);

        // Polled because the old attempt may still be finishing, in which case the code is a
        // different one.
        EXPECT_TRUE(Eventually([&] { return KX_Register(instance, &connection, &info) == KX_ERR_SOCKET; }));
        EXPECT_EQ(connection, 0U);
    }
    SetTimeout(kNeverMs);
    Accept(Begin());
}

// The last argument of KX_Register2 makes keep-alives frequent, so that the failing sends soon
// lead to a loss.
TEST_F(RegistrationTest, OutlastsATimeInWhichNothingCanBeSent)
{
    ASSERT_EQ(KX_Register2(instance, &connection, &info, kSoonMs), KX_OK);
    peer.Send(peer.Expect(kRegister).Answer(808));
    ExpectRegistration(KX_RESULT_CHALLENGE);
    const Message challenged = peer.Expect(kRegister);
    // Set only now, because the challenge above had to get the default reply.
    host.Return(KX_REGISTER_AGAIN);
    SetTimeout(kSoonMs);
    {
        const FailingSends failing;
        // The search below starts here, so that a line logged earlier cannot satisfy it.
        const size_t logged = ReadLog().size();
        Accept(challenged);
        host.Expect(KX_EVENT_CONNECTION, KX_RESULT_KEEPALIVE_LOST);
        // Retries send the host no events, so the log is where a failed one can be seen.
        EXPECT_TRUE(Eventually(
            [&] { return ReadLog().find("reregister request timeout.", logged) != std::string::npos; }));
    }
    // The retry starts from the digest of the first request, not from the reply to the earlier
    // challenge.
    EXPECT_THAT(peer.Expect(kRegister), CarriesPassword(kSecretWithAdmin));
    EXPECT_EQ(host.Waiting(), 0U);
}

TEST_F(RegistrationTest, NoAnswerOvertakesItsRequest)
{
    constexpr int kRequests = 300;
    auto echo = std::async(std::launch::async, [&] {
        // The bound is inclusive because the register request is answered as well: 301 answers for
        // 300 alarms.
        for (int answered = 0; answered <= kRequests; ++answered)
            peer.Send(peer.Receive().Answer(200));
    });
    // The callback finds the id that the export is still about to return.
    uint32_t transId = 0;
    host.React([&](uint32_t id, KXHostEvent&) {
        // A registration event has id 0, which transId still is at that time. For an alarm, the id
        // must be stored before the answer can reach the callback.
        EXPECT_EQ(id, transId);
        EXPECT_NE(connection, 0U);
        return 0;
    });
    ASSERT_EQ(KX_Register(instance, &connection, &info), KX_OK);
    ExpectRegistration(KX_RESULT_OK);
    for (int request = 0; request < kRequests; ++request) {
        const AlarmInfo alarm{};
        ASSERT_EQ(KX_AlarmReport(instance, connection, &transId, &alarm), KX_OK);
        // Waiting for the outcome keeps the next call from overwriting transId while the callback
        // compares it.
        ASSERT_EQ(host.Next().record.data.result, KX_RESULT_OK);
    }
}

TEST_F(RegistrationTest, ARegistrationBegunInsideARefusalSurvivesTheHandler)
{
    const Message request = Begin();
    host.React([&](uint32_t, KXHostEvent& event) {
        // The grant of the new registration comes through here too, and must not start another.
        if (event.code != KX_RESULT_OK) {
            EXPECT_EQ(KX_Register(instance, &connection, &info), KX_OK);
        }
        // Giving up applies to the refused registration, not to the one just begun.
        return KX_GIVE_UP;
    });
    peer.Send(request.Answer(801));
    // ExpectRegistration would compare with connection, which the callback has already
    // overwritten.
    host.Expect(KX_EVENT_REGISTRATION, KX_RESULT_REFUSED);
    Accept(peer.Expect(kRegister));
    ExpectSilence();
}

TEST_F(RegistrationTest, ARegistrationEndedInsideItsEventIsNotRevived)
{
    // Both replies ask the stack to go on, but the host has ended the registration before giving
    // them.
    for (const int reply : {KX_ANSWER_CHALLENGE, KX_REGISTER_AGAIN}) {
        const Message request = Begin();
        host.React([&](uint32_t, KXHostEvent&) {
            EXPECT_EQ(KX_UnRegister(instance, connection), KX_ERR_WRONG_STATE);
            return reply;
        });
        peer.Send(request.Answer(808));
        ExpectRegistration(KX_RESULT_CHALLENGE);
        KX_CleanupStack(); // waits for the handler
        KX_InitStack();
        // The handler is finished by now, so a request it had sent would be here.
        EXPECT_EQ(peer.ReceiveBlock(0), std::nullopt);
    }
    Begin();
}

// Adds the helpers for unregistering and starts from the same registration steps.
class UnregistrationTest : public RegistrationTest {
protected:
    // Requires a registration that has been granted. In other states KX_UnRegister returns an
    // error and the peer gets nothing.
    Message Ask()
    {
        EXPECT_EQ(KX_UnRegister(instance, connection), KX_OK);
        return peer.Expect(kUnregister);
    }

    // The connection id is passed in because the member may already name a later registration. The
    // event's id is the cseq of the request.
    void ExpectOutcome(const Message& request, int result, uint32_t connectionId)
    {
        const HostEvent event = host.Expect(KX_EVENT_UNREGISTRATION, KX_CODE_ANSWER);
        EXPECT_EQ(std::tie(event.connection, event.id, event.record.value),
                  std::tie(connectionId, request.cseq, result));
    }
};

TEST_F(UnregistrationTest, ByTheHost)
{
    Accept(Begin());
    const Message refused = Ask();
    EXPECT_EQ(refused, (Message{0x33340205, refused.cseq, kAuth, 0,
                                Body(Head("Register", "qrw to qdw unregister request", refused.cseq))}));
    peer.Send(refused.Answer(801));
    // A refusal leaves the registration in place, which is why Ask can succeed again below.
    ExpectOutcome(refused, KX_RESULT_REFUSED, connection);
    ExpectSilence();

    // A door unit's auth value is not looked at here.
    const Message accepted = Ask();
    peer.Send({0x34330206, accepted.cseq, 0, 200});
    ExpectOutcome(accepted, KX_RESULT_OK, connection);
    // Waits for the handler, which ends the registration only after the host has had its event.
    KX_CleanupStack();
    EXPECT_EQ(KX_UnRegister(instance, connection), KX_ERR_WRONG_STATE);

    const uint32_t old = connection;
    Begin();
    EXPECT_EQ(KX_UnRegister(instance, old), KX_ERR_NO_CONNECTION);
}

TEST_F(UnregistrationTest, AConsoleMustAnswerWithTheAuthValue)
{
    Accept(Begin(KX_DEVICE_QNW));
    const Message request = Ask();
    // Without the auth value this answer is ignored and the request stays open for the proper one.
    peer.Send({0x36330206, request.cseq, 0, 200});
    ExpectSilence();
    peer.Send(request.Answer(200));
    ExpectOutcome(request, KX_RESULT_OK, connection);
}

TEST_F(UnregistrationTest, ATimeOutEndsTheRegistration)
{
    Accept(Begin());
    SetTimeout(kSoonMs);
    // An unanswered request ends the registration just as a granted one does.
    ExpectOutcome(Ask(), KX_RESULT_TIMEOUT, connection);
    EXPECT_EQ(KX_UnRegister(instance, connection), KX_ERR_WRONG_STATE);
}

TEST_F(UnregistrationTest, RequestsOutliveTheirRegistrationButDoNotHarmTheNext)
{
    Accept(Begin());
    const uint32_t first = connection;
    Message unanswered;
    // From inside a callback, so that no timer can fire in between.
    host.React([&](uint32_t, KXHostEvent& event) {
        if (event.category == KX_EVENT_ALARM) {
            // The short timeout is meant for the unregister request alone. It is lifted before the
            // new registration begins.
            SetTimeout(kSoonMs);
            unanswered = Ask();
            SetTimeout(kNeverMs);
            EXPECT_EQ(KX_Register(instance, &connection, &info), KX_OK);
        }
        return 0;
    });
    peer.Send({0x34330401, 1, kAuth});
    host.Expect(KX_EVENT_ALARM, KX_ALARM_REQUEST);
    // The outcome still names the first connection, although connection has moved on.
    ExpectOutcome(unanswered, KX_RESULT_TIMEOUT, first);
    Accept(peer.Expect(kRegister)); // and no answer to the alarm of the old registration
}

TEST_F(UnregistrationTest, ALateAnswerEndsNothingOfTheRegistrationThatReplacedItsOwn)
{
    Accept(Begin());
    const uint32_t first = connection;
    const Message request = Ask();
    // Registers anew while the unregister request is still unanswered.
    Accept(Begin());
    peer.Send(request.Answer(200));
    ExpectOutcome(request, KX_RESULT_OK, first);
    Ask(); // still registered
}

TEST_F(UnregistrationTest, ByThePeer)
{
    Accept(Begin());
    // The auth value is 0, so neither the host nor the peer hears anything of this request.
    peer.Send({0x34330205, 41, 0});
    ExpectSilence();

    // The host's reply decides the status sent back: a refusal becomes 801 and keeps the
    // registration, while KX_RESULT_OK becomes 200 and ends it.
    const auto exchange = [&](int hostResult, uint16_t status) {
        host.Return(hostResult);
        peer.Send({0x35360205, 42, kAuth}); // the answer names the connection's devices, not these
        EXPECT_EQ(peer.Receive(), (Message{0x33340206, 42, kAuth, status,
                                           Body(Head("Register", "qrw to qdw unregister response", 42))}));
        EXPECT_EQ(host.Expect(KX_EVENT_UNREGISTRATION, KX_CODE_REQUEST).id, 42U);
    };
    exchange(KX_RESULT_REFUSED, 801);
    ExpectSilence();
    exchange(KX_RESULT_OK, 200);
    ExpectIdle();
}

TEST_F(UnregistrationTest, NothingEndsThatThePeerCouldNotBeToldOf)
{
    Accept(Begin());
    {
        const FailingSends failing;
        EXPECT_EQ(KX_UnRegister(instance, connection), KX_ERR_SOCKET);
        // The failed call above may have left this very code, so it is replaced before the handler
        // has to set it.
        MarkLastError();
        peer.Send({0x34330205, 42, kAuth});
        host.Expect(KX_EVENT_UNREGISTRATION, KX_CODE_REQUEST);
        // The handler sends its answer after the host's event and on another thread, so the error
        // has to be waited for.
        EXPECT_TRUE(Eventually([] { return KX_GetLastError() == KX_ERR_SOCKET; }));
    }
    ExpectSilence();
    // Both failed attempts must have left the registration standing.
    EXPECT_EQ(KX_Register(instance, &connection, &info), KX_ERR_ALREADY_REGISTERED);
}

TEST_F(UnregistrationTest, ARegistrationBegunInsideTheAnswerSurvivesTheHandler)
{
    Accept(Begin());
    const Message request = Ask();
    host.React([&](uint32_t, KXHostEvent& event) {
        // Registers from inside the outcome event. What the handler still does afterwards must not
        // touch the new registration.
        return event.category == KX_EVENT_UNREGISTRATION ? KX_Register(instance, &connection, &info) : 0;
    });
    peer.Send(request.Answer(200));
    host.Expect(KX_EVENT_UNREGISTRATION, KX_CODE_ANSWER);
    Accept(peer.Expect(kRegister));
    ExpectSilence();
}

} // namespace
} // namespace kxtest
