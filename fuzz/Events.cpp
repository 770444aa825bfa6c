// What a trusting host does with each event. An overrun that stays inside a record is invisible to the
// sanitizers, so counts and terminators are checked here.
#include "Host.h"
#include "Require.h"

#include <algorithm>

namespace kxfuzz {
namespace {

// Taking the arrays by reference keeps their sizes, so the search for a terminator ends with the
// field. A zero in the field behind it does not count, though a plain strlen would run on and find
// it.
template <size_t... N> void Texts(const char (&... texts)[N])
{
    Require((std::memchr(texts, '\0', N) && ...), "every text is terminated");
}

// The count is widened to 64 bits before it is compared, so neither a signed nor an unsigned
// 32-bit count can wrap: -1 stays negative, and 4294967295 is too large. The range is checked
// before the entries are walked.
template <class Entry, size_t N, class Check> void List(const Entry (&entries)[N], int64_t count, Check check)
{
    Require(count >= 0 && count <= int64_t{N}, "a count fits its array");
    std::for_each_n(entries, count, check);
}

// For data that comes with a length, where no terminator is asked for. A length equal to the
// array's size is still valid.
template <size_t N> void Bytes(const uint8_t (&bytes)[N], int64_t length)
{
    List(bytes, length, [](uint8_t) {});
}

/// Copies, so that all of the record must be there.
template <class Record> Record Read(const Record* record)
{
    Touch(record, sizeof *record);
    return *record;
}

void Party(const PartyInfo& r)
{
    Texts(r.displayName, r.host, r.deviceId);
}

void Device(const DeviceAddrInfo& r)
{
    Texts(r.telNum, r.deviceId, r.ipAddress, r.displayName);
}

// A template because the records that carry these three fields are separate types.
template <class Record> void FileAccess(const Record& r)
{
    Texts(r.ftpUser, r.ftpPassword, r.fileUrl);
}

template <class Record> void Weather(const Record& r)
{
    Texts(r.date, r.curTempeture, r.curWind);
    List(r.weatherInfo, r.weatherInfoCount, [](const WeatherInfo& day) { Texts(day.tempeture, day.wind); });
}

template <class Record> void InfoItem(const Record& r)
{
    Texts(r.title, r.extData);
    FileAccess(r);
}

// Fill comes first, as it would overwrite the result. Callers set their count on the returned
// reference for the same reason, after the filling is done.
template <class Record> Record& Grant(Record& answer, const Filling& filling)
{
    filling.Fill(answer);
    answer.result = KX_RESULT_OK;
    return answer;
}

// The addresses are read before an incoming call's offer is filled, because m refers into that
// same offer and would show the host's values afterwards.
void ServeCall(int32_t code, KXCallOffer& offer, const Filling& filling)
{
    const CallMedia& m = offer.media;
    Texts(m.videoReceive.ipAddress, m.videoSend.ipAddress, m.audioReceive.ipAddress, m.audioSend.ipAddress);
    if (code == KX_CALL_INCOMING)
        filling.Fill(offer);
}

void ServeAlarm(int32_t code, KXEventData& data, const Filling& filling)
{
    switch (code) {
    case KX_ALARM_REQUEST:
        return Touch(data.alarm, sizeof *data.alarm);
    case KX_ALARM_START_REPORT_REQUEST:
        return Touch(data.alarmReport->extraData, data.alarmReport->extraDataLength);
    case KX_ALARM_CONSOLE_REQUEST:
        return Party(Read(data.alarmNotify).agent);
    case KX_ALARM_INPUTS_REQUEST:
        // The count is the filling's amount and is not held to the size of the array here, so the
        // library may be handed a count that does not fit what the record can hold.
        Grant(data.alarmInputs, filling).moduleStateCount = filling.amount;
        return;
    case KX_ALARM_ARM_REQUEST:
        // The request's text has to be checked before Grant writes the answer into the same event
        // data.
        Texts(data.arm.destUserId);
        Grant(data.armChannels, filling).channelInfoCount = filling.amount;
        return;
    case KX_ALARM_DISARM_REQUEST:
        return Texts(data.disarm.destUserId);
    case KX_ALARM_ARM_STATUS_REQUEST:
    case KX_ALARM_CANCEL_REQUEST:
        return Texts(data.armStatus.destUserId, data.armStatus.channelStaus);
    }
}

void ServeSmartHome(int32_t code, KXEventData& data, const Filling& filling)
{
    switch (code) {
    case KX_SH_DEVICE_CONTROL_REQUEST:
        return Texts(data.deviceControl.destUserId, data.deviceControl.deviceId, data.deviceControl.value);
    case KX_SH_DEVICE_STATE_REQUEST:
        return Texts(data.deviceState.deviceId, data.deviceState.value);
    case KX_SH_SCENE_CONTROL_REQUEST:
    case KX_SH_SCENE_END_REQUEST:
        return Texts(data.sceneControl.destUserId, data.sceneControl.sceneId);
    case KX_SH_SCENE_DEVICE_FAIL_REQUEST:
        return Texts(data.sceneDeviceFail.destUserId, data.sceneDeviceFail.deviceId);
    case KX_SH_SCENE_CHANGE_REQUEST:
        return Texts(data.sceneChange.sceneId);
    case KX_SH_CONFIG_DOWNLOAD_ANSWER:
        return FileAccess(data.configDownload);
    case KX_SH_UPLOAD_NOTIFY_REQUEST:
        return FileAccess(data.uploadNotify);
    case KX_SH_UPLOAD_START_ANSWER:
        return FileAccess(data.uploadStart);
    case KX_SH_UPLOAD_END_REQUEST:
        return Texts(data.uploadEnd.fileUrl);
    case KX_SH_METER_DATA_REQUEST:
        return Texts(data.meterData.value);
    case KX_SH_CAMERA_GRANT_REQUEST:
        return List(data.cameraGrant.info, data.cameraGrant.count,
                    [](const IpcInfo& r) { Texts(r.ip, r.user, r.password, r.rtspUrl); });
    case KX_SH_SCENE_ARM_STATE_REQUEST:
    case KX_SH_CONFIG_VERSION_REQUEST:
    case KX_SH_CONFIG_DOWNLOAD_REQUEST:
    case KX_SH_UPLOAD_START_REQUEST:
        // For these requests the event data as a whole is the record: all of it is filled, and
        // then its result is set to OK.
        Grant(data, filling);
    }
}

void ServeWeatherInfo(int32_t code, KXEventData& data, const Filling& filling)
{
    switch (code) {
    case KX_WEATHER_GET_REQUEST:
        Texts(data.weatherQuery.date);
        Grant(data.weather, filling).weatherInfoCount = filling.amount;
        return;
    case KX_WEATHER_GET_ANSWER:
        return Weather(data.weather);
    case KX_WEATHER_PUSH_REQUEST:
        return Weather(data.weatherPush);
    case KX_INFO_GET_ANSWER:
        return InfoItem(data.infoItem);
    case KX_INFO_PUSH_REQUEST:
        return InfoItem(data.infoPush);
    case KX_INFO_GET_REQUEST:
        Grant(data.infoItem, filling);
    }
}

// An answer brings a list to read. A request without a list asks how many entries there are, and
// one with a list wants r.count of them filled in. The list is a pointer with no array size to
// compare with, so here the count alone limits the walk.
void ServeExtensions(KXHostEvent& event, const Filling& filling)
{
    KXExtensionData& r = event.data.extension;
    if (event.code == KX_CODE_ANSWER) {
        // std::for_each_n must not be given a negative count, so -1 is walked as 0 entries.
        std::for_each_n(r.list, std::max(r.count, 0), Party);
    } else if (r.list != nullptr) {
        std::for_each_n(r.list, r.count, [&](PartyInfo& entry) { filling.Fill(entry); });
    } else {
        Party(*KXQueriedPartyOf(&event));
        r.count = filling.amount;
    }
}

// Works in two steps like the extension list: without a buffer the host names a length, and with
// one it writes exactly extraDataLength bytes, adding no terminator.
void ServeDeviceInfo(KXDeviceInfoData& r, const Filling& filling)
{
    Texts(r.deviceId);
    if (r.extraData != nullptr)
        std::fill_n(r.extraData, r.extraDataLength, filling.filler);
    else
        r.extraDataLength = filling.amount;
}

/// The events with KX_CODE_REQUEST, of the categories that have just the one.
void ServeRequest(uint32_t category, KXEventData& data, const Filling& filling)
{
    switch (category) {
    case KX_EVENT_EVENT:
        Texts(data.event->sender, data.event->receiver);
        return Bytes(Read(data.event).data, data.event->dataLength);
    case KX_EVENT_CONSOLE_NOTIFY:
        return Party(data.notifiedParty);
    case KX_EVENT_GRANT_CONFIG: {
        const GrantConfigInfo r = Read(data.grantConfig.info);
        Texts(r.telNum, r.deviceId, r.ipAddress);
        Device(r.server);
        // No count is used here, so all KX_MAX_GRANTED_DOOR_UNITS slots must hold terminated
        // texts, unused ones included.
        return List(r.doorUnits, KX_MAX_GRANTED_DOOR_UNITS, Device);
    }
    case KX_EVENT_AREA:
        filling.Fill(*data.area.info);
        // Set after Fill, which would overwrite it. The field is unsigned, so an amount of -1
        // arrives as 4294967295.
        data.area.info->count = static_cast<uint32_t>(filling.amount);
        return;
    case KX_EVENT_MONITOR_LIST:
        filling.Fill(*data.monitorList);
        data.monitorList->count = filling.amount;
        return;
    case KX_EVENT_WEB_SERVICE:
        return filling.Fill(*data.webService);
    case KX_EVENT_DEVICE_INFO:
        return ServeDeviceInfo(data.deviceInfo, filling);
    case KX_EVENT_DEVICE_CONFIG:
        return filling.Fill(*data.deviceConfig->info);
    case KX_EVENT_EXTENSION2:
        Texts(data.extension2Reply->deviceId);
        // Only virtCode is the host's to fill; deviceId belongs to the request and was checked
        // above.
        return filling.Fill(data.extension2Reply->virtCode);
    case KX_EVENT_ARM_PASSWORD_QUERY:
        return filling.Fill(*data.armPasswordReply);
    case KX_EVENT_ARM_PASSWORD_CHANGE:
        return Texts(Read(data.armPassword).password);
    }
}

/// Likewise with KX_CODE_ANSWER.
void ServeAnswer(uint32_t category, const KXEventData& data)
{
    switch (category) {
    case KX_EVENT_MONITOR:
        return Texts(data.monitor.ipAddress);
    case KX_EVENT_AREA:
        // After a timeout the list is left alone, as there is no answer to read.
        if (data.area.result != KX_RESULT_TIMEOUT)
            List(Read(data.area.info).entries, data.area.info->count, Device);
        return;
    case KX_EVENT_MONITOR_LIST:
        return List(Read(data.monitorListResult).info.entries, data.monitorListResult->info.count,
                    [](const AuthMonitorDev& r) { Texts(r.deviceId, r.displayName); });
    case KX_EVENT_WEB_SERVICE:
        // The record may be missing from an answer, so a null pointer is skipped. For the request
        // the same pointer is used without a test, since the host has to fill it.
        if (const WebServiceUrlInfo* r = data.webService)
            Texts(r->url, r->userName, r->password);
        return;
    case KX_EVENT_DEVICE_CONFIG:
        if (const DevCfgInfo* r = data.deviceConfig->info)
            Texts(r->typeExt, r->model, r->deviceId, r->serialNo, r->extraData);
        return;
    case KX_EVENT_EXTENSION2:
        return Texts(data.extension2Answer->info.deviceId, data.extension2Answer->info.virtCode);
    case KX_EVENT_ARM_PASSWORD_CHANGE:
        return Touch(data.armPasswordChanged, sizeof *data.armPasswordChanged);
    }
}

} // namespace

// Checks the event and both parties whatever the category. Categories with codes of their own are
// then dealt with in the switch and return there; the others go on to the code. KX_EVENT_AREA, for
// example, has its list filled for KX_CODE_REQUEST and checked for KX_CODE_ANSWER, and with
// another code nothing more is done.
void Serve(KXHostEvent& event, const Filling& filling)
{
    Touch(&event, sizeof event);
    Party(event.from);
    Party(event.to);

    KXEventData& data = event.data;
    switch (event.category) {
    case KX_EVENT_REGISTRATION:
        return Texts(KXChallengeOf(&event)->nonce, KXChallengeOf(&event)->password);
    case KX_EVENT_CALL:
        return ServeCall(event.code, data.call, filling);
    case KX_EVENT_ALARM:
        return ServeAlarm(event.code, data, filling);
    case KX_EVENT_SMART_HOME:
        return ServeSmartHome(event.code, data, filling);
    case KX_EVENT_WEATHER_INFO:
        return ServeWeatherInfo(event.code, data, filling);
    case KX_EVENT_EXTENSION:
        return ServeExtensions(event, filling);
    case KX_EVENT_PASSWORD:
        if (event.code == KX_PASSWORD_RESET_REQUEST)
            Require(std::strlen(data.resetText) < 64, "a reset text has at most 63 characters");
        if (event.code == KX_PASSWORD_CHANGE_REQUEST)
            Texts(data.passwordChange->oldPassword, data.passwordChange->newPassword);
        return;
    case KX_EVENT_INFO:
        // Any code but the confirmation is read as a publication, whose title and content are
        // bytes with a length, while sender and receiver are texts.
        if (event.code == KX_INFO_CONFIRM)
            return Texts(data.infoConfirm->sender, data.infoConfirm->receiver);
        Texts(data.infoPublish->sender, data.infoPublish->receiver);
        Bytes(data.infoPublish->title, data.infoPublish->titleLength);
        return Bytes(data.infoPublish->content, data.infoPublish->contentLength);
    }
    if (event.code == KX_CODE_REQUEST)
        ServeRequest(event.category, data, filling);
    if (event.code == KX_CODE_ANSWER)
        ServeAnswer(event.category, data);
}

} // namespace kxfuzz
