/* Smart home: devices, scenes, configuration files, meters and cameras. The library carries types, codes,
 * values and URLs as they stand; their meaning is between the host and its peer.
 *
 * Requests of the host. Each function here copies its record, sends the request and writes a trans id.
 * Exactly one event with that id follows, whose `data.result` is KX_RESULT_OK, KX_RESULT_REFUSED or
 * KX_RESULT_TIMEOUT; the rest of an answer's record is filled only with KX_RESULT_OK. The function returns
 * KX_OK; or KX_ERR_NO_INSTANCE, KX_ERR_INVALID_PARAM (a null pointer) or KX_ERR_NOT_CONNECTED; or
 * KX_ERR_WRONG_STATE (not registered), KX_ERR_TIMER or KX_ERR_SOCKET, which also become the last error.
 *
 * Requests of the peer. They arrive with id 0. Return KX_RESULT_OK to accept one, anything else to refuse
 * it. Where the answer has a record, write it into the event before accepting. It lies over the request's
 * record: read the request first, and then write the answer whole.
 *
 * A request whose record cannot be read is refused without an event. An answer whose record cannot be read
 * arrives as KX_RESULT_REFUSED. */
#ifndef KXSTACK_SMARTHOME_H
#define KXSTACK_SMARTHOME_H

#include "base.h"

KX_BEGIN_DECLS

/* Codes of KX_EVENT_SMART_HOME. Requests that only the peer sends have no answer event. */
enum KXSmartHomeCode {
    KX_SH_DEVICE_CONTROL_REQUEST = 0,    /* data.deviceControl */
    KX_SH_DEVICE_STATE_REQUEST = 2,      /* data.deviceState */
    KX_SH_DEVICE_STATE_ANSWER = 3,       /* data.result */
    KX_SH_SCENE_CONTROL_REQUEST = 4,     /* data.sceneControl */
    KX_SH_SCENE_DEVICE_FAIL_REQUEST = 6, /* data.sceneDeviceFail */
    KX_SH_SCENE_DEVICE_FAIL_ANSWER = 7,  /* data.result */
    KX_SH_SCENE_END_REQUEST = 8,         /* data.sceneControl */
    KX_SH_SCENE_END_ANSWER = 9,          /* data.result */
    KX_SH_SCENE_CHANGE_REQUEST = 10,     /* data.sceneChange */
    KX_SH_SCENE_CHANGE_ANSWER = 11,      /* data.result */
    KX_SH_SCENE_ARM_STATE_REQUEST = 12,  /* no data; write data.sceneArmState */
    KX_SH_CONFIG_VERSION_REQUEST = 14,   /* data.typeQuery; write data.configVersion */
    KX_SH_CONFIG_VERSION_ANSWER = 15,    /* data.configVersion */
    KX_SH_CONFIG_DOWNLOAD_REQUEST = 16,  /* data.typeQuery; write data.configDownload */
    KX_SH_CONFIG_DOWNLOAD_ANSWER = 17,   /* data.configDownload */
    KX_SH_UPLOAD_NOTIFY_REQUEST = 18,    /* data.uploadNotify */
    KX_SH_UPLOAD_START_REQUEST = 20,     /* data.typeQuery; write data.uploadStart */
    KX_SH_UPLOAD_START_ANSWER = 21,      /* data.uploadStart */
    KX_SH_UPLOAD_END_REQUEST = 22,       /* data.uploadEnd */
    KX_SH_UPLOAD_END_ANSWER = 23,        /* data.result */
    KX_SH_CONFIG_CHANGE_REQUEST = 24,    /* data.configChange */
    KX_SH_CONFIG_CHANGE_ANSWER = 25,     /* data.result */
    KX_SH_METER_DATA_REQUEST = 129,      /* data.meterData */
    KX_SH_METER_DATA_ANSWER = 130,       /* data.result */
    KX_SH_CAMERA_GRANT_REQUEST = 161,    /* data.cameraGrant: the first KX_MAX_CAMERAS of the peer's list */
    KX_SH_CAMERA_GRANT_ANSWER = 162      /* data.result */
};

/* Devices and scenes */

typedef struct DeviceControlReqInfo {
    char destUserId[32];
    char deviceId[32];
    int32_t deviceType;
    int32_t code;
    char value[64];
} DeviceControlReqInfo;
KX_ASSERT_SIZE(DeviceControlReqInfo, 136);

typedef struct DeviceStateNotifyReqInfo {
    char deviceId[32];
    int32_t deviceType;
    int32_t code;
    char value[64];
} DeviceStateNotifyReqInfo;
KX_ASSERT_SIZE(DeviceStateNotifyReqInfo, 104);

typedef struct SceneControlReqInfo {
    char destUserId[32];
    char sceneId[32];
} SceneControlReqInfo;
KX_ASSERT_SIZE(SceneControlReqInfo, 64);

typedef struct SceneControlDeviceFailReqInfo {
    char destUserId[32];
    char deviceId[32];
    int32_t deviceType;
} SceneControlDeviceFailReqInfo;
KX_ASSERT_SIZE(SceneControlDeviceFailReqInfo, 68);

typedef struct SceneChangeNotifyReqInfo {
    char sceneId[32];
} SceneChangeNotifyReqInfo;
KX_ASSERT_SIZE(SceneChangeNotifyReqInfo, 32);

typedef struct Scene2ArmStateGetRspInfo {
    int32_t result; /* not sent */
    char sceneId[32];
    int32_t armState;
} Scene2ArmStateGetRspInfo;
KX_ASSERT_SIZE(Scene2ArmStateGetRspInfo, 40);

/* Tells the management server that a device's state has changed. KX_SH_DEVICE_STATE_ANSWER follows. */
KX_API int KX_SH_DeviceStateNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                   const DeviceStateNotifyReqInfo* request);

/* Tells it that a device has failed in a scene. KX_SH_SCENE_DEVICE_FAIL_ANSWER follows. */
KX_API int KX_SH_SceneControlDeviceFail(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                        const SceneControlDeviceFailReqInfo* request);

/* Tells it that a scene has been carried out. KX_SH_SCENE_END_ANSWER follows. */
KX_API int KX_SH_SceneControlEnd(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                 const SceneControlReqInfo* request);

/* Tells it that a scene has changed. KX_SH_SCENE_CHANGE_ANSWER follows. */
KX_API int KX_SH_SceneChangeNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                   const SceneChangeNotifyReqInfo* request);

/* Configuration files. Only their whereabouts are exchanged; moving a file is the host's work. */

typedef struct GetConfigVerReqInfo {
    int32_t type; /* the kind of configuration, or of information, that is asked for */
} GetConfigVerReqInfo;
KX_ASSERT_SIZE(GetConfigVerReqInfo, 4);

/* In these two `result` travels. A host that accepts with one other than 0 sends only that and `type`; such
 * an answer of the peer arrives as KX_RESULT_REFUSED. */
typedef struct GetConfigVerRspInfo {
    int32_t result;
    int32_t type;
    int32_t version;
} GetConfigVerRspInfo;
KX_ASSERT_SIZE(GetConfigVerRspInfo, 12);

typedef struct DownloadConfigRspInfo {
    int32_t result;
    int32_t type;
    char ftpUser[64];
    char ftpPassword[64];
    char fileUrl[512];
} DownloadConfigRspInfo;
KX_ASSERT_SIZE(DownloadConfigRspInfo, 648);

typedef struct ConfigUploadNotifyReqInfo {
    int32_t type;
    char ftpUser[64];
    char ftpPassword[64];
    char fileUrl[256]; /* where the file is to go */
} ConfigUploadNotifyReqInfo;
KX_ASSERT_SIZE(ConfigUploadNotifyReqInfo, 388);

typedef struct ConfigUploadStartRspInfo {
    int32_t result; /* not sent */
    int32_t type;
    char ftpUser[64];
    char ftpPassword[64];
    char fileUrl[256]; /* where the file is to go */
} ConfigUploadStartRspInfo;
KX_ASSERT_SIZE(ConfigUploadStartRspInfo, 392);

typedef struct ConfigUploadEndReqInfo {
    int32_t type;
    char fileUrl[256];
} ConfigUploadEndReqInfo;
KX_ASSERT_SIZE(ConfigUploadEndReqInfo, 260);

typedef struct ConfigChangeNotifyReqInfo {
    int32_t type;
    int32_t version;
} ConfigChangeNotifyReqInfo;
KX_ASSERT_SIZE(ConfigChangeNotifyReqInfo, 8);
KX_ASSERT_OFFSET(ConfigChangeNotifyReqInfo, version, 4);

/* Asks for the current version of a configuration. KX_SH_CONFIG_VERSION_ANSWER follows. */
KX_API int KX_SH_GetConfigVer(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                              const GetConfigVerReqInfo* request);

/* Asks where a configuration can be fetched. KX_SH_CONFIG_DOWNLOAD_ANSWER follows. */
KX_API int KX_SH_DownloadConfig(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                const GetConfigVerReqInfo* request);

/* Asks where to upload a configuration. KX_SH_UPLOAD_START_ANSWER follows. */
KX_API int KX_SH_ConfigUploadStart(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                   const GetConfigVerReqInfo* request);

/* Reports that an upload is complete. KX_SH_UPLOAD_END_ANSWER follows. */
KX_API int KX_SH_ConfigUploadEnd(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                 const ConfigUploadEndReqInfo* request);

/* Tells any peer that a configuration has a new version. KX_SH_CONFIG_CHANGE_ANSWER follows. */
KX_API int KX_SH_ConfigChangeNotify(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                                    const ConfigChangeNotifyReqInfo* request);

/* Meters and cameras */

typedef struct AmrDataReportReqInfo {
    int32_t type;
    int32_t time;
    char value[64];
} AmrDataReportReqInfo;
KX_ASSERT_SIZE(AmrDataReportReqInfo, 72);

typedef struct IpcInfo {
    int32_t type;
    char ip[32];
    uint16_t port;
    char user[64];
    char password[64];
    char rtspUrl[256];
    int32_t no; /* the camera's number */
} IpcInfo;
KX_ASSERT_SIZE(IpcInfo, 428);

enum { KX_MAX_CAMERAS = 8 };

typedef struct IpcGrantReqInfo {
    int32_t count; /* entries in use; a negative count is an empty list */
    IpcInfo info[KX_MAX_CAMERAS];
} IpcGrantReqInfo;
KX_ASSERT_SIZE(IpcGrantReqInfo, 3428);

/* Reports a meter reading to the management server. KX_SH_METER_DATA_ANSWER follows. */
KX_API int KX_AmrDataReport(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                            const AmrDataReportReqInfo* request);

/* Grants it access to network cameras. KX_SH_CAMERA_GRANT_ANSWER follows. With a count above KX_MAX_CAMERAS
 * nothing is sent, and the result is KX_ERR_INVALID_PARAM. */
KX_API int KX_IPCGrant(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                       const IpcGrantReqInfo* request);

KX_END_DECLS

#endif
