#include "Host.h"

#include "Require.h"
#include "runtime/KXText.h"

#include <algorithm>
#include <utility>

namespace kxfuzz {
namespace {

// Timers fire only when the script says so. A time-out of 0 has them due by then, whatever the clock does.
constexpr uint32_t kAtNextTick = 0;
constexpr uint32_t kNever = 3'600'000;

constexpr int kVerdicts[] = {KX_RESULT_OK,         KX_REGISTER_AGAIN,    KX_GIVE_UP,
                             KX_RESULT_STATUS_803, KX_RESULT_STATUS_804, KX_RESULT_STATUS_807,
                             KX_RESULT_STATUS_811};
constexpr int32_t kAmounts[] = {2, 0, 1, -1, 8, 9, 16, 17, 20, 21, 33, 100, INT32_MAX};

} // namespace

template <class Record> Record Host::Filled() const
{
    Record record;
    m_filling.Fill(record);
    if constexpr (std::is_same_v<Record, EventReqInfo>)
        record.dataLength = m_filling.amount;
    if constexpr (std::is_same_v<Record, IpcGrantReqInfo>)
        record.count = m_filling.amount;
    if constexpr (std::is_same_v<Record, InfoPublishInfo>)
        record.titleLength = record.contentLength = static_cast<uint32_t>(m_filling.amount);
    return record;
}

template <class... Records>
void Host::Ask(int (*request)(uint32_t, uint32_t, uint32_t*, const Records*...)) const
{
    uint32_t id = 0;
    [&](const Records&... records) {
        request(m_instance, Connection(m_side), &id, &records...);
    }(Filled<Records>()...);
}

template <class... Records>
void Host::ControlCall(int (*control)(uint32_t, uint32_t, uint32_t, const Records*...))
{
    [&](const Records&... records) {
        control(m_instance, Now().connection, Now().call, &records...);
    }(Filled<Records>()...);
}

struct Host::Action {
    std::string_view name;
    void (*run)(Host&);

    template <auto Export> static void Asks(Host& h) { h.Ask(Export); }
    template <auto Export> static void Controls(Host& h) { h.ControlCall(Export); }
    template <uint8_t kEstablishedOnly> static void StopsMonitor(Host& h)
    {
        KX_StopMonitor(h.m_instance, h.Now().connection, h.Now().monitor, kEstablishedOnly);
    }
    template <class Record, auto Export> static void Tells(Host& h)
    {
        const auto record = h.Filled<Record>();
        Export(h.m_instance, h.Now().connection, &record);
    }
};

const Host::Action Host::kActions[] = {
    {"nothing", [](Host&) {}},
    {"register", [](Host& h) { h.Register(); }},
    {"unregister", [](Host& h) { KX_UnRegister(h.m_instance, h.Now().connection); }},
    {"release", [](Host& h) { KX_ReleaseInstance(h.m_instance); }},
    {"be patient", [](Host& h) { h.SetTimeout(kNever, 3); }},
    {"keep registered", [](Host& h) { h.SetTimeout(kAtNextTick, UINT32_MAX); }},
    {"no heartbeat", [](Host& h) { KX_SetSessionHeartbeat(h.m_instance, 0); }},

    {"call",
     [](Host& h) {
         const auto media = h.Filled<CallMedia>();
         KX_Call(h.m_instance, h.Now().connection, &h.Now().call, &media, nullptr);
     }},
    {"cancel", [](Host& h) { KX_CancelCall(h.m_instance, h.Now().connection, h.Now().call, 1); }},
    {"accept", Action::Controls<KX_AcceptCall>},
    {"refuse", Action::Controls<KX_RefuseCall>},
    {"preview", Action::Controls<KX_Preview>},
    {"leave message", Action::Controls<KX_LeaveMsg>},
    {"hang up", Action::Controls<KX_Hangup>},
    {"call status", Action::Controls<KX_GetCallStatus>},
    {"release call", Action::Controls<KX_CallRelease>},

    {"monitor",
     [](Host& h) {
         const auto param = h.Filled<MonitorParam>();
         KX_StartMonitor(h.m_instance, h.Now().connection, &h.Now().monitor, &param, nullptr);
     }},
    {"stop monitor", Action::StopsMonitor<1>},
    {"abandon monitor", Action::StopsMonitor<0>},
    {"release monitor",
     [](Host& h) { KX_MonitorRelease(h.m_instance, h.Now().connection, h.Now().monitor); }},
    {"unlock",
     [](Host& h) {
         uint32_t id = 0;
         KX_Unlock(h.m_instance, h.Now().connection, &id, nullptr);
     }},
    {"event", Action::Asks<KX_Event>},

    {"alarm", Action::Asks<KX_AlarmReport>},
    {"password",
     [](Host& h) {
         uint32_t id = 0;
         KX_ChangeUserPassword(h.m_instance, h.Now().connection, &id, "user", "old", "new");
     }},
    {"publish", Action::Tells<InfoPublishInfo, KX_InfoPublish>},
    {"confirm", Action::Tells<InfoConfirmInfo, KX_InfoConfirm>},
    {"extensions", Action::Asks<KX_ExtensionQuery>},
    {"extension 2", Action::Asks<KX_ExtensionQuery2>},
    {"area", Action::Asks<KX_QueryQdwAreaInfo>},
    {"web service", Action::Asks<KX_GetWebServiceUrl>},
    {"monitor list", Action::Asks<KX_GetAuthMonitorDevList>},
    {"device state", Action::Asks<KX_SH_DeviceStateNotify>},
    {"device fail", Action::Asks<KX_SH_SceneControlDeviceFail>},
    {"scene end", Action::Asks<KX_SH_SceneControlEnd>},
    {"scene change", Action::Asks<KX_SH_SceneChangeNotify>},
    {"config version", Action::Asks<KX_SH_GetConfigVer>},
    {"download", Action::Asks<KX_SH_DownloadConfig>},
    {"upload start", Action::Asks<KX_SH_ConfigUploadStart>},
    {"upload end", Action::Asks<KX_SH_ConfigUploadEnd>},
    {"config change", Action::Asks<KX_SH_ConfigChangeNotify>},
    {"meter", Action::Asks<KX_AmrDataReport>},
    {"cameras", Action::Asks<KX_IPCGrant>},
    {"weather", Action::Asks<KX_WeatherGet>},
    {"info", Action::Asks<KX_InfoGet>},
    {"arm status", Action::Asks<KX_AlarmArmStatusNotify>},
    {"alarm cancel", Action::Asks<KX_AlarmCancelNotify>},
    {"arm password", Action::Asks<KX_ArmPwdChgNotify>},
};

Host::Host(std::array<uint16_t, kSides> peerPorts) : m_peerPorts(peerPorts)
{
    const KXHostCallback callback = [](uint32_t, uint32_t connection, uint32_t id, KXHostEvent* event,
                                       void* self) {
        return static_cast<Host*>(self)->OnEvent(connection, id, *event);
    };
    Require(KX_CreateInstance({callback, this}, &m_instance) == KX_OK, "an instance can be made");
    SetTimeout(kAtNextTick, 3);
}

Host::~Host()
{
    KX_ReleaseInstance(m_instance);
}

uint8_t Host::ActionNamed(std::string_view name)
{
    const auto action = std::find_if(std::begin(kActions), std::end(kActions),
                                     [&](const Action& each) { return each.name == name; });
    Require(action != std::end(kActions), "the action exists");
    return static_cast<uint8_t>(action - kActions);
}

void Host::Act(Side side, uint8_t action)
{
    m_side = side;
    kActions[action % std::size(kActions)].run(*this);
}

void Host::React(Step& step)
{
    m_verdict = step.Pick(kVerdicts);
    m_filling = {step.Byte(), step.Pick(kAmounts)};
    m_eventsToPass = step.Byte() % 8;
    m_reaction = step.Byte();
}

int Host::OnEvent(uint32_t connection, uint32_t id, KXHostEvent& event)
{
    const Side side = connection == Connection(kServer) ? kServer : kDoor;
    if (event.category == KX_EVENT_CALL)
        m_matters[side].call = id;
    if (event.category == KX_EVENT_MONITOR)
        m_matters[side].monitor = id;

    // The action comes first: what the event points to must outlive it.
    if (m_eventsToPass > 0)
        --m_eventsToPass;
    else
        Act(side, std::exchange(m_reaction, 0));
    Serve(event, m_filling);
    return m_verdict;
}

void Host::Register()
{
    RegisterInfo info{};
    info.localDeviceType = KX_DEVICE_QRW;
    info.peerDeviceType = m_side == kDoor ? KX_DEVICE_QDW : KX_DEVICE_QMW;
    info.peerPort = m_peerPorts[m_side];
    kx::SetText(info.deviceId, kUnitId);
    kx::SetText(info.password, "secret");
    kx::SetText(info.peerHost, "127.0.0.1");
    kx::SetText(info.peerDeviceId, kPeerIds[m_side]);
    KX_Register2(m_instance, &Now().connection, &info, kAtNextTick);
}

void Host::SetTimeout(uint32_t milliseconds, uint32_t maxUnanswered) const
{
    const KeepAliveInfo info{kAtNextTick, maxUnanswered, milliseconds};
    KX_SetKeepAliveInfo(m_instance, &info);
}

} // namespace kxfuzz
