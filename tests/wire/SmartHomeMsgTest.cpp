#include "msg/KXSmartHomeMsg.h"
#include "wire/Codec.h"

#include <gmock/gmock.h>

#include <cstring>

namespace kxtest {
namespace {

using namespace kx;
using testing::FieldsAre;
using testing::StrEq;

/// A message with that record is sent with that content element, and is read back from it.
template <class Msg>
void ExpectContent(const typename Msg::Record& record, const std::string& content, uint16_t status = 200)
{
    Msg msg;
    msg.body = record;
    ExpectBlockForm(msg, {0x33350901, 7, 9, status, Body(Head("Unknown", "Unknown", 7), content)});
}

template <class Msg> void ExpectFields(const typename Msg::Record& record, const std::string& fields)
{
    ExpectContent<Msg>(record, fields.empty() ? "<content/>" : Tag("content", fields));
}

template <class Msg> typename Msg::Record Read(const std::string& fields, uint16_t status = 200)
{
    Msg msg;
    EXPECT_EQ(DecodeInto(msg, {0, 0, 0, status, PeerBody(fields)}), 0);
    EXPECT_FALSE(msg.IsBroken());
    return msg.body;
}

std::string Times(int count, const std::string& text)
{
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

TEST(SmartHomeMsg, AnEmptyRecordKeepsItsNumbersAndAFewOfItsTexts)
{
    ExpectFields<CQvnDeviceControlReqMsg>({}, "<deviceType>0</deviceType><code>0</code>");
    ExpectFields<CQvnDeviceStateNotifyReqMsg>({}, "<deviceType>0</deviceType><code>0</code>");
    ExpectFields<CQvnSceneControlReqMsg>({}, "");
    ExpectFields<CQvnSceneControlDeviceFailReqMsg>({}, "<deviceType>0</deviceType>");
    ExpectFields<CQvnSceneChangeNotifyReqMsg>({}, "");
    ExpectFields<CQvnScene2ArmStateGetReqMsg>({}, "");
    ExpectFields<CQvnScene2ArmStateGetRspMsg>({}, "<armState>0</armState>");
    ExpectFields<CQvnGetConfigVerReqMsg>({}, "<type>0</type>");
    ExpectFields<CQvnConfigUploadNotifyReqMsg>({}, "<type>0</type>");
    ExpectFields<CQvnConfigUploadEndReqMsg>({}, "<type>0</type><fileUrl></fileUrl>");
    ExpectFields<CQvnConfigChangeNotifyReqMsg>({}, "<type>0</type><version>0</version>");
    ExpectFields<CQvnAmrDataReportReqMsg>({}, "<type>0</type><time>0</time>");
    ExpectFields<CQvnWeatherGetReqMsg>({}, "<city>0</city>");
    ExpectFields<CQvnWeatherNotifyReqMsg>({}, "<city>0</city><curWeather>0</curWeather>");
    ExpectFields<CQvnInfoPushReqMsg>({}, "<type>0</type><time>0</time>");
    ExpectFields<CQvnAlarmIOQueryReqMsg>({}, "");
    ExpectFields<CQvnAlarmArmReqMsg>({}, "<mode>0</mode><destUserId></destUserId>");
    ExpectFields<CQvnAlarmDisArmReqMsg>({}, "<destUserId></destUserId>");
    ExpectFields<CQvnAlarmStatusNotifyReqMsg>({}, "<status>0</status><channelCount>0</channelCount>");
    ExpectFields<CQvnAlarmCancelNotifyReqMsg>({}, "<mode>0</mode>");
}

TEST(SmartHomeMsg, Strictness)
{
    ExpectStrictness<CQvnDeviceControlReqMsg>({false, true, true});
    ExpectStrictness<CQvnAlarmIOQueryReqMsg>({false, true, true});
    ExpectStrictness<CQvnWeatherGetRspMsg>({false, true, true});
    ExpectStrictness<CQvnDeviceControlRspMsg>({false, true, false});
    ExpectStrictness<CQvnScene2ArmStateGetReqMsg>({false, true, false});
    ExpectStrictness<CKXExtQuery2ReqMsg>({false, true, false});
    ExpectStrictness<CKXExtQuery2RspMsg>({false, true, false});
    ExpectStrictness<CArmPwdNotifyReqMsg>({false, true, false});
}

TEST(SmartHomeMsg, AResultThatTravelsDecidesWhatFollowsIt)
{
    const std::string declined = "<result>-1</result><type>3</type>";
    ExpectFields<CQvnGetConfigVerRspMsg>({-1, 3, 7}, declined);
    ExpectFields<CQvnDownloadConfigRspMsg>({-1, 3, "ann", "pw", "url"}, declined);

    EXPECT_THAT(Read<CQvnGetConfigVerRspMsg>("<version>7</version>" + declined), FieldsAre(-1, 3, 0));
    EXPECT_THAT(Read<CQvnGetConfigVerRspMsg>("<version>7</version>"), FieldsAre(0, 0, 7));
    EXPECT_STREQ(Read<CQvnDownloadConfigRspMsg>(declined + "<fileUrl>url</fileUrl>").fileUrl, "");
}

TEST(SmartHomeMsg, ElsewhereTheStatusDecides)
{
    ExpectFields<CQvnConfigUploadStartRspMsg>({-1, 3, "", "", ""}, "<type>3</type>");
    ExpectContent<CQvnConfigUploadStartRspMsg>({0, 3, "ann", "", ""}, "<content/>", 603);
    ExpectFields<CQvnInfoGetRspMsg>({-1, 3, "", 0, "", "", "", ""}, "<type>3</type><time>0</time>");
    ExpectContent<CQvnInfoGetRspMsg>({}, "", 811);
    ExpectFields<CQvnWeatherGetRspMsg>({-1, "", 5, 0, "", "", 0, {}},
                                       "<city>5</city><curWeather>0</curWeather>");
    ExpectContent<CQvnWeatherGetRspMsg>({}, "", 603);

    const ConfigUploadStartRspInfo upload = Read<CQvnConfigUploadStartRspMsg>("<type>3</type>", 603);
    EXPECT_EQ(upload.result, -1);
    EXPECT_EQ(upload.type, 0);
    EXPECT_THAT(Read<CQvnScene2ArmStateGetRspMsg>("<armState>2</armState>", 603), FieldsAre(0, StrEq(""), 2));
}

TEST(SmartHomeMsg, AListIsSentAsFarAsItFits)
{
    ExpectFields<CQvnAlarmIOQueryRspMsg>(
        {0, 33, {}}, Times(32, "<moduleState><address>0</address><state>0</state></moduleState>"));
    ExpectFields<CQvnAlarmIOQueryRspMsg>({0, -1, {}}, "");
    ExpectFields<CQvnWeatherGetRspMsg>(
        {0, "", 0, 0, "", "", INT32_MAX, {}},
        "<city>0</city><curWeather>0</curWeather>" +
            Times(3, "<weatherInfo><weather>0</weather><day>0</day><night>0</night></weatherInfo>"));
}

TEST(SmartHomeMsg, AListIsEverySiblingFromItsFirstEntryOnAsFarAsTheyFit)
{
    const std::string others = Times(40, "<other/>");
    EXPECT_EQ(Read<CQvnIpcGrantReqMsg>("<info/>" + others).count, 8);
    EXPECT_EQ(Read<CQvnWeatherNotifyReqMsg>("<weatherInfo/>" + others).weatherInfoCount, 3);
    EXPECT_EQ(Read<CQvnAlarmIOQueryRspMsg>("<moduleState/>" + others).moduleStateCount, 32);
    EXPECT_EQ(Read<CQvnAlarmArmRspMsg>("<channelInfo/>" + others).channelInfoCount, 8);

    const IpcGrantReqInfo grant =
        Read<CQvnIpcGrantReqMsg>(others + "<info><port>65537</port></info>text<x><no>2</no></x>");
    EXPECT_EQ(grant.count, 2);
    EXPECT_EQ(grant.info[0].port, 1);
    EXPECT_EQ(grant.info[1].no, 2);
}

TEST(SmartHomeMsg, ATextWithoutATerminatorEndsWithItsField)
{
    DownloadConfigRspInfo download{0, 3, "", "secret", ""};
    std::memset(download.ftpUser, 'u', sizeof download.ftpUser);
    ExpectFields<CQvnDownloadConfigRspMsg>(download, "<result>0</result><type>3</type>" +
                                                         Tag("ftpUser", std::string(63, 'u')) +
                                                         "<ftpPassword>secret</ftpPassword>");
}

TEST(SmartHomeMsg, TheDeviceIdOfExtensionQuery2IsReadInEitherSpelling)
{
    const std::string capital = "<device-Id>A</device-Id>";
    const std::string lower = "<device-id>B</device-id>";
    for (const auto& [fields, id] :
         {std::pair{capital, "A"}, {lower, "B"}, {capital + lower, "A"}, {lower + capital, "A"}}) {
        EXPECT_STREQ(Read<CKXExtQuery2ReqMsg>(fields).deviceId, id);
        EXPECT_THAT(Read<CKXExtQuery2RspMsg>(fields), FieldsAre(StrEq(id), StrEq("")));
    }
}

} // namespace
} // namespace kxtest
