/* Weather reports and information items, fetched or pushed. Functions, results and events follow the rules
 * at the top of smarthome.h. The two queries have one refusal more, KX_RESULT_STATUS_811: an answer event
 * may report it, and a host that returns it for a query has the peer told so. */
#ifndef KXSTACK_WEATHER_H
#define KXSTACK_WEATHER_H

#include "smarthome.h"

KX_BEGIN_DECLS

/* Codes of KX_EVENT_WEATHER_INFO. */
enum KXWeatherInfoCode {
    KX_WEATHER_GET_REQUEST = 1,  /* data.weatherQuery; write data.weather */
    KX_WEATHER_GET_ANSWER = 2,   /* data.weather */
    KX_WEATHER_PUSH_REQUEST = 3, /* data.weatherPush */
    KX_INFO_GET_REQUEST = 5,     /* data.typeQuery; write data.infoItem */
    KX_INFO_GET_ANSWER = 6,      /* data.infoItem */
    KX_INFO_PUSH_REQUEST = 7     /* data.infoPush */
};

typedef struct WeatherGetReqInfo {
    char date[32];
    int32_t city;
} WeatherGetReqInfo;
KX_ASSERT_SIZE(WeatherGetReqInfo, 36);

/* One entry of a forecast. */
typedef struct WeatherInfo {
    int32_t weather;
    int32_t day;
    int32_t night;
    char tempeture[32];
    char wind[32];
} WeatherInfo;
KX_ASSERT_SIZE(WeatherInfo, 76);

/* Of a longer forecast the first entries are kept, in both directions. */
enum { KX_MAX_WEATHER_ENTRIES = 3 };

typedef struct WeatherNotifyReqInfo {
    char date[32];
    int32_t city;
    int32_t curWeather;
    char curTempeture[32];
    char curWind[32];
    int32_t weatherInfoCount;
    WeatherInfo weatherInfo[KX_MAX_WEATHER_ENTRIES];
} WeatherNotifyReqInfo;
KX_ASSERT_SIZE(WeatherNotifyReqInfo, 336);

typedef struct WeatherGetRspInfo {
    int32_t result; /* not sent */
    char date[32];
    int32_t city;
    int32_t curWeather;
    char curTempeture[32];
    char curWind[32];
    int32_t weatherInfoCount;
    WeatherInfo weatherInfo[KX_MAX_WEATHER_ENTRIES];
} WeatherGetRspInfo;
KX_ASSERT_SIZE(WeatherGetRspInfo, 340);

typedef struct InfoPushReqInfo {
    int32_t type;
    char title[64];
    int32_t time;
    char ftpUser[64];
    char ftpPassword[64];
    char fileUrl[256];
    char extData[512];
} InfoPushReqInfo;
KX_ASSERT_SIZE(InfoPushReqInfo, 968);

typedef struct InfoGetRspInfo {
    int32_t result; /* not sent */
    int32_t type;
    char title[64];
    int32_t time;
    char ftpUser[64];
    char ftpPassword[64];
    char fileUrl[256];
    char extData[512];
} InfoGetRspInfo;
KX_ASSERT_SIZE(InfoGetRspInfo, 972);

/* Asks the management server for the weather of a city and date. KX_WEATHER_GET_ANSWER follows. */
KX_API int KX_WeatherGet(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                         const WeatherGetReqInfo* request);

/* Asks it for the information item of a type. KX_INFO_GET_ANSWER follows. */
KX_API int KX_InfoGet(uint32_t instanceId, uint32_t connectionId, uint32_t* transId,
                      const GetConfigVerReqInfo* request);

KX_END_DECLS

#endif
