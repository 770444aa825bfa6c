#include "msg/KXRegisterMsg.h"
#include "wire/Codec.h"

namespace kxtest {
namespace {

using namespace kx;

TEST(RegisterMsg, RequestInBothForms)
{
    CKXRegReqMsg msg;
    msg.body = {51, "101", "R0001", "10.0.0.9", "00:11:22:33:44:55", "1.2.3", "a<b", 5000};
    const std::string content =
        "<content><ua-type>51</ua-type><tel-num>101</tel-num><device-id>R0001</device-id>"
        "<ip-address>10.0.0.9</ip-address><mac-address>00:11:22:33:44:55</mac-address>"
        "<password>a&lt;b</password><keve-time>5000</keve-time>"
        "<device-info><firmware-vesion>1.2.3</firmware-vesion></device-info></content>";

    ExpectBlockForm(msg,
                    {0x33340201, 7, 0, 0, Body(Head("Register", "qrw to qdw register request", 7), content)});
    ExpectFlatForm(msg, {0x33340201, 7, 0, 0, Body(Head("REGISTER", "QRW_TO_QDW_REG_REQ", 7), content)});
    ExpectBlockForm(CKXRegReqMsg(), {0x33350201, 0, 0, 0,
                                     Body(Head("Register", "qrw to qmw register request", 0), "<content/>")});
    ExpectStrictness<CKXRegReqMsg>({true, false, true});
}

TEST(RegisterMsg, AnswerInBothForms)
{
    CKXRegRspMsg msg;
    SetText(msg.body.seed, "nonce");
    SetText(msg.body.ipAddress, "10.0.0.7");
    msg.body.port = 65535;
    const std::string rest = "<seed>nonce</seed><ip-address>10.0.0.7</ip-address><port>65535</port>";

    ExpectBlockForm(msg, {0x34330202, 7, 9, 808,
                          Body(Head("Register", "qdw to qrw register response", 7),
                               Tag("content", "<ret-code>808</ret-code>" + rest))});
    ExpectFlatForm(
        msg, {0x34330202, 7, 9, 200,
              Body(Head("REGISTER", "QDW_TO_QRW_REG_RSP", 7),
                   Tag("content", "<ret-code>200</ret-code><ret-description>OK</ret-description>" + rest))});
    ExpectStrictness<CKXRegRspMsg>({true, false, true});
}

TEST(RegisterMsg, KeepAliveHasABodyOnlyInTheFlatForm)
{
    ExpectBlockForm(CKXKeepAliveReqMsg(), {0x33340203, 8, 9});
    ExpectBlockForm(CKXKeepAliveRspMsg(), {0x34330204, 8, 9, 200});
    ExpectFlatForm(CKXKeepAliveReqMsg(),
                   {0x33340203, 8, 9, 0, Body(Head("KEEPALIVE", "QRW_TO_QDW_KEEPALIVE_REQ", 8))});
    ExpectFlatForm(
        CKXKeepAliveRspMsg(),
        {0x34330204, 8, 9, 603,
         Body(Head("KEEPALIVE", "QDW_TO_QRW_KEEPALIVE_RSP", 8),
              "<content><ret-code>603</ret-code><ret-description>Decline</ret-description></content>")});
}

TEST(RegisterMsg, UnregisterHasABodyOnlyInTheBlockForm)
{
    ExpectBlockForm(CKXUnRegisterReqMsg(),
                    {0x33350205, 3, 9, 0, Body(Head("Register", "qrw to qmw unregister request", 3))});
    ExpectBlockForm(CKXUnRegisterRspMsg(),
                    {0x33350206, 3, 9, 200, Body(Head("Register", "qrw to qmw unregister response", 3))});
    ExpectFlatForm(CKXUnRegisterReqMsg(), {0x33350205, 3, 9});
    ExpectFlatForm(CKXUnRegisterRspMsg(), {0x33350206, 3, 9, 200});
}

} // namespace
} // namespace kxtest
