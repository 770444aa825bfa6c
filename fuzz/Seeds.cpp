// Writes the fuzzer's first inputs, valid exchanges of every kind, and a dictionary of their element names.
// Usage: kxstack_fuzz_seeds SEED_DIRECTORY DICTIONARY
#include "Host.h"
#include "conn/KXFamilyRows.h"
#include "multicast/KXMCastHeader.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace kxfuzz {
namespace {

using namespace kx;
using Text = std::string;

std::set<Text> g_elementNames;

/// "a b=x c( d )" is <a>1</a><b>x</b><c><d>1</d></c>. The marks of repetition stay.
Text Xml(const Text& outline)
{
    Text xml;
    std::vector<Text> closers;
    std::istringstream words(outline);
    for (Text word; words >> word;) {
        const Text name = word.substr(0, word.find_first_of("=("));
        if (word[0] == kRepeatBegin || word[0] == kRepeatEnd) {
            xml += word;
        } else if (word == ")") {
            xml += closers.back();
            closers.pop_back();
        } else if (g_elementNames.insert(name); word.back() == '(') {
            xml += "<" + name + ">";
            closers.push_back("</" + name + ">");
        } else {
            xml += "<" + name + ">" + (word == name ? "1" : word.substr(name.size() + 1)) + "</" + name + ">";
        }
    }
    return xml;
}

Text Ends(const Text& from, const Text& to)
{
    return "from( display-name device-id=" + from + " host end-type=52 ) to( device-id=" + to +
           " end-type=52 )";
}

const Text kInbound = Ends(kPeerIds[kDoor], kUnitId);
const Text kOutbound = Ends(kUnitId, kPeerIds[kDoor]);

Text Body(const Text& content, const Text& ends = kInbound)
{
    return "<?xml version=\"1.0\" ?>" + Xml("kx_msg( header( " + ends + " ) content( " + content + " ) )");
}

Text Line(Op op, std::initializer_list<int> arguments = {}, const Text& rest = {})
{
    Text line(1, static_cast<char>(op));
    for (const int argument : arguments)
        line += static_cast<char>(argument);
    return line + rest + Text(kSeparator);
}

Text Act(std::string_view action)
{
    return Line(Op::Act, {kDoor, Host::ActionNamed(action)});
}

Text React(int verdict, std::string_view action = "nothing")
{
    return Line(Op::React, {verdict, 'y', 0, 0, Host::ActionNamed(action)});
}

Text Ticks(int count)
{
    return count == 0 ? "" : Line(Op::Tick) + Ticks(count - 1);
}

Text Send(MsgType type, int status, const Text& body, Side side = kDoor, int repeats = 1)
{
    const int category = static_cast<int>(type.category);
    return Line(Op::Message, {side, category, type.command, status >> 8, status, 0, 0, 0, repeats}, body);
}

Text Request(MsgType type, const Text& content = {}, const Text& ends = kInbound)
{
    return Send(type, KX_STATUS_NONE, Body(content, ends));
}

Text Answer(MsgType request, int status = KX_STATUS_OK, const Text& content = {},
            const Text& ends = kOutbound)
{
    return Send(request.Answer(), status, Body(content, ends));
}

const Text kOk = "ret-code=200 ret-description=OK ";
const Text kAlarm = "alarm-type channel-id alarm-status alarm-time";
const Text kDevice = "tel-num device-id ip-address display-name port ";
const Text kDoorUnits = "qdw-info( num=2 { qdw( " + kDevice + ") } ) qmw-info( " + kDevice + ")";
const Text kItem = "msg-type msg-time msg-id msg-sender msg-reciever msg-resv1 ";
const Text kFile = "result=0 type ftpUser ftpPassword fileUrl ";
const Text kControl = "destUserId deviceId deviceType code value";
const Text kScene = "destUserId sceneId";
const Text kWeather =
    "date city curWeather curTempeture curWind { weatherInfo( weather day night tempeture wind ) }";
const Text kStream = "( media-trans-protocol encoding ip-address port bitrate frame-rate media-format ) ";
const Text kMedia =
    "audio-send" + kStream + "audio-receive( port ) video-send( port ) video-receive" + kStream;
const Text kDeviceConfig = "type info( type type-ext software( version build-date ) hardware( version "
                           "build-date ) model device-id serial-no extra-data1 )";

struct Exchange {
    MsgType type;
    const char* action; ///< makes the unit send the request
    Text request;
    Text answer = {};
};

const Exchange kExchanges[] = {
    {msg::kUnRegister, "unregister", ""},
    {msg::kUnlock, "nothing", ""},
    {msg::kEvent, "event", kItem + "msg-resv2( {QUJD} )"},
    {msg::kInfoPublish, "publish", kItem + "msg-resv2 msg-title=QUI= msg-content( {QUJD} )"},
    {msg::kInfoConfirm, "confirm", kItem + "msg-resv2"},
    {family::kAlarm.request, "nothing", kAlarm, kOk + "publish-id"},
    {family::kStartAlarmReport.request, "nothing", "extra-data( {QUJD} )"},
    {family::kStopAlarmReport.request, "nothing", ""},
    {family::kConsoleAlarm.request, "nothing",
     "alarm( " + kAlarm + " ) agent( ua-type dispaly-name device-id ip-address )"},
    {family::kPasswordSet.request, "nothing", "old new"},
    {family::kPasswordReset.request, "nothing", "reset"},
    {family::kPasswordChange.request, "password", "old new"},
    {family::kConsoleNotify.request, "nothing", "agent-info( notify-state end-type display-name device-id )"},
    {family::kExtension.request, "extensions", "agent-info( end-type display-name device-id ip-address )",
     kOk + "agent-info( exyension-num=2 { agent( end-type tel-num device-id ip-address ) } )"},
    {family::kArea.request, "area", "", kOk + kDoorUnits},
    {family::kGrantConfig.request, "nothing", "ua-type " + kDevice + kDoorUnits},
    {family::kWebService.request, "web service", "", "url user-name password"},
    {family::kServerState.request, "nothing", "state"},
    {family::kDeviceInfo.request, "nothing", "command device-id", "command device-id extra-data=QQ=="},
    {family::kMonitorList.request, "monitor list", "", "{ camera( device-id display-name ) }"},
    {family::kDeviceConfig.request, "nothing", "type", kDeviceConfig},
    {family::kDeviceControl.request, "nothing", kControl},
    {family::kDeviceStateNotify.request, "device state", kControl},
    {family::kSceneControl.request, "nothing", kScene},
    {family::kSceneControlDeviceFail.request, "device fail", kControl},
    {family::kSceneControlEnd.request, "scene end", kScene},
    {family::kSceneChangeNotify.request, "scene change", kScene},
    {family::kScene2ArmStateGet.request, "nothing", "", "sceneId armState"},
    {family::kGetConfigVer.request, "config version", "type", "result=0 type version"},
    {family::kDownloadConfig.request, "download", "type", kFile},
    {family::kConfigUploadNotify.request, "nothing", kFile},
    {family::kConfigUploadStart.request, "upload start", "type", kFile},
    {family::kConfigUploadEnd.request, "upload end", "type fileUrl"},
    {family::kConfigChangeNotify.request, "config change", "type version"},
    {family::kAmrDataReport.request, "meter", "type time value"},
    {family::kIpcGrant.request, "cameras", "{ info( type ip port user password rtspUrl no ) }"},
    {family::kWeatherGet.request, "weather", "date city", kWeather},
    {family::kWeatherPush.request, "nothing", kWeather},
    {family::kInfoGet.request, "info", "type", kFile + "title time extData"},
    {family::kInfoPush.request, "nothing", kFile + "title time extData"},
    {family::kAlarmIOQuery.request, "nothing", "", "{ moduleState( address state ) }"},
    {family::kAlarmArm.request, "nothing", "mode destUserId", "{ channelInfo( channel desc ) }"},
    {family::kAlarmDisArm.request, "nothing", "destUserId"},
    {family::kAlarmArmStatusNotify.request, "arm status", "destUserId status channelCount channelStaus"},
    {family::kAlarmCancelNotify.request, "alarm cancel", "mode"},
    {family::kArmPwdQuery.request, "nothing", "", "password"},
    {family::kArmPwdChgNotify.request, "arm password", "password"},
    {family::kExtensionQuery2.request, "extension 2", "device-Id", "device-id virt-code"},
};

std::vector<Text> Sessions()
{
    using namespace msg;
    const Text ringing = Answer(kInvite, KX_STATUS_RINGING,
                                "msg-info( max-ring-time max-leave-time max-talk-time media-save-flag )");
    const Text calling = ringing + Answer(kInvite, KX_STATUS_OK, kMedia);
    const Text invited = Request(kInvite, kMedia);
    const Text called = invited + Act("accept") + Request(kAck);
    const Text watching = Answer(kMonitorStart, KX_STATUS_OK,
                                 "media-detail( media-type bitrate transport-protocol ip-address "
                                 "receive-port format-type frame-rate )");
    return {
        calling + Ticks(1) + Answer(kCallKeepAlive) + Act("hang up") + Answer(kBye),
        ringing + Act("preview") + Answer(kPreview) + Act("leave message") + Answer(kLeaveMsg),
        ringing + Act("cancel") + Answer(kCancel),
        Answer(kInvite, KX_STATUS_TRYING) + Answer(kInvite, KX_STATUS_803),
        React(0, "hang up") + calling,
        called + Request(kCallKeepAlive) + Request(kBye),
        invited + Request(kPreview) + Request(kLeaveMsg) + Request(kCancel, "del-leave-msg"),
        invited + Act("refuse"),
        React(0, "accept") + invited + Ticks(1),
        React(3) + invited + watching,
        React(0, "release") + invited,
        watching + Ticks(1) + Answer(kMonitorKeepAlive) + Act("stop monitor") + Answer(kMonitorStop),
        watching + Request(kShoutStart) + Answer(kShoutStart, KX_STATUS_OK, kMedia) + Request(kShoutStop) +
            Answer(kShoutStop) + Request(kMonitorStop),
        Request(kMonitorStart) + Request(kMonitorKeepAlive) + Answer(kMonitorStart, KX_STATUS_804),
        Act("keep registered") + calling + watching + Ticks(6),
    };
}

std::vector<Text> Registrations()
{
    using namespace msg;
    const Text accepted = Answer(kRegister, KX_STATUS_OK, kOk + "ip-address port");
    const Text lost = React(1) + Line(Op::Disconnect, {kDoor});
    const MsgType config = family::kDeviceConfig.request;
    const Text throughUnit = Ends(kPeerIds[kDoor], kPeerIds[kServer]);
    return {
        Ticks(1) + Answer(kKeepAlive) + Ticks(5),
        React(1) + Ticks(6) + accepted,
        lost + React(0) + Answer(kRegister, KX_STATUS_CHALLENGE, "seed") + accepted,
        lost + Answer(kRegister, KX_STATUS_802) + Ticks(2),
        Act("unregister") + Act("register") + React(1) + Ticks(2),
        Request(config, "type", throughUnit) +
            Send(config.Answer(), KX_STATUS_OK, Body(kDeviceConfig, throughUnit), kServer),
    };
}

Text Block(uint8_t index, const Text& body)
{
    const WireHeader header{{{KX_DEVICE_QDW, KX_DEVICE_QRW, family::kAlarm.request}, {}, 1, kAuth},
                            WireHeader().lead,
                            static_cast<uint32_t>(body.size()),
                            2,
                            index};
    uint8_t bytes[kHeaderSize];
    header.Store(bytes);
    return Line(Op::Datagram, {kDoor}, Text(std::begin(bytes), std::end(bytes)) + body);
}

/// With `copies`, the following fragments too.
Text Fragment(uint16_t index, uint16_t count, uint16_t length, int copies = 0)
{
    constexpr int kLowByteOfIndex = 25;
    uint8_t bytes[kMCastHeaderSize];
    EncodeHdr({1, {}, {}, length, 1, index, count}, bytes);
    return Line(Op::Multicast, {0, UINT8_MAX, copies, kLowByteOfIndex},
                Text(std::begin(bytes), std::end(bytes)));
}

std::vector<Text> Framings()
{
    const MsgType alarm = family::kAlarm.request;
    return {
        Block(2, Body(kAlarm).substr(40)) + Block(1, Body(kAlarm).substr(0, 40)),
        Send(family::kIpcGrant.request, 0, Body("{ info( type ip port ) }"), kServer, 60),
        Send(alarm, 0,
             "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='yes'?><!DOCTYPE a><!-- b -->"
             "<kx_msg c='d' {e=f }><header/><content><g>&amp;&#65;&#x20AC;\xC3\xA9<![CDATA[<]]></g><?h?>"
             "</content></kx_msg>",
             kDoor, 0),
        Send(alarm, 0, "<kx_msg>{<a>}", kDoor, 30),
        Line(Op::QueryAnswer, {0, KX_STATUS_OK}, Body(kOk + kDevice + kDoorUnits)),
        Line(Op::QueryAnswer, {0, KX_STATUS_OK}, Body("TimeValue ua-type t-deviceid mac-address " + kDevice)),
        Fragment(0, 0, 10) + Fragment(2, 3, 10) + Fragment(0, 3, kMCastFragmentSize, 1),
        Fragment(0, 64, kMCastFragmentSize, 62) + Fragment(63, 64, kMCastFragmentSize - 1),
    };
}

std::vector<Text> Seeds()
{
    std::vector<Text> seeds;
    for (const Exchange& each : kExchanges) {
        seeds.push_back(Request(each.type, each.request));
        seeds.push_back(Act(each.action) + Answer(each.type, KX_STATUS_OK, each.answer, ""));
    }
    for (const std::vector<Text>& group : {Sessions(), Registrations(), Framings()})
        seeds.insert(seeds.end(), group.begin(), group.end());
    return seeds;
}

Text Hex(int byte)
{
    constexpr const char* kDigits = "0123456789ABCDEF";
    return {kDigits[byte >> 4 & 0xF], kDigits[byte & 0xF]};
}

constexpr int kStatuses[] = {KX_STATUS_NONE,      KX_STATUS_TRYING,  KX_STATUS_RINGING, KX_STATUS_OK,
                             KX_STATUS_DECLINE,   KX_STATUS_REFUSED, KX_STATUS_802,     KX_STATUS_803,
                             KX_STATUS_804,       KX_STATUS_805,     KX_STATUS_806,     KX_STATUS_807,
                             KX_STATUS_CHALLENGE, KX_STATUS_809,     KX_STATUS_810,     KX_STATUS_811};

constexpr const char* kSyntax[] = {
    "\\x0A~", "<![CDATA[", "]]>", "<!--",  "-->",        "<?xml ",    "?>",
    "<!",     "&#x",       "&#",  "&lt;",  " a='",       "/>",        "\\xEF\\xBB\\xBF",
    "{",      "}",         "-1",  "65536", "2147483648", "4294967296"};

} // namespace
} // namespace kxfuzz

int main(int argc, char** argv)
{
    using namespace kxfuzz;
    if (argc != 3)
        return EXIT_FAILURE;

    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    int number = 0;
    for (const Text& seed : Seeds())
        std::ofstream(directory / std::to_string(++number), std::ios::binary) << seed;

    std::ofstream dictionary(argv[2]);
    for (const char* word : kSyntax)
        dictionary << '"' << word << "\"\n";
    for (const int status : kStatuses)
        dictionary << "\"\\x" << Hex(status >> 8) << "\\x" << Hex(status) << "\"\n";
    for (const Text& name : g_elementNames)
        dictionary << '"' << name << "\"\n\"<" << name << ">1</" << name << ">\"\n";
    return dictionary.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
}
