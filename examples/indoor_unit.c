/* An indoor unit from start to end: it registers with a door unit, takes a call, opens the door, hangs up,
 * watches the live view for a moment and unregisters.
 *
 *     indoor_unit ADDRESS PORT PASSWORD
 *
 * The copy that `make demo` builds has a scripted door unit linked in, and uses that when given no arguments.
 *
 * The callback runs on a thread of the library. It decides only what must be decided at once, and leaves the
 * rest to the main thread. */
#include <kxstack/kxstack.h>

#include <pthread.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { INBOX_SIZE = 16, PATIENCE_SECONDS = 60 };

static const CallMedia ourMedia = {.videoReceive = {.encoding = 1, .port = 6000},
                                   .audioReceive = {.encoding = 1, .port = 6002},
                                   .audioSend = {.encoding = 1, .port = 6004}};

typedef struct News {
    uint32_t id;
    KXHostEvent event;
} News;

typedef struct Unit {
    uint32_t instance;
    uint32_t connection;
    bool passwordSent; /* only the callback touches this */

    /* The events that the main thread has not seen yet. */
    pthread_mutex_t lock;
    pthread_cond_t arrived;
    News inbox[INBOX_SIZE];
    unsigned posted;
    unsigned taken;
} Unit;

static void Post(Unit* unit, uint32_t id, const KXHostEvent* event)
{
    pthread_mutex_lock(&unit->lock);
    if (unit->posted - unit->taken < INBOX_SIZE)
        unit->inbox[unit->posted++ % INBOX_SIZE] = (News){id, *event};
    pthread_cond_signal(&unit->arrived);
    pthread_mutex_unlock(&unit->lock);
}

static int OnRegistration(Unit* unit, uint32_t id, const KXHostEvent* event)
{
    /* A second challenge in a row means that the password is wrong. Answering it would go on for ever. */
    unit->passwordSent = event->code == KX_RESULT_CHALLENGE && !unit->passwordSent;
    if (unit->passwordSent) {
        puts("The door unit asks for the password.");
        return KX_ANSWER_CHALLENGE;
    }
    Post(unit, id, event);
    return KX_GIVE_UP; /* if it failed; a unit in service would say KX_REGISTER_AGAIN */
}

static int OnEvent(uint32_t instance, uint32_t connection, uint32_t id, KXHostEvent* event, void* user)
{
    (void)instance;
    (void)connection;
    switch (event->category) {
    case KX_EVENT_REGISTRATION:
        return OnRegistration(user, id, event);
    case KX_EVENT_CONNECTION:
        Post(user, id, event);
        return KX_GIVE_UP;
    case KX_EVENT_CALL:
        Post(user, id, event);
        if (event->code == KX_CALL_INCOMING)
            event->data.call = (KXCallOffer){ourMedia, {.maxRingTime = 30, .maxTalkTime = 120}};
        return KX_RESULT_OK;
    case KX_EVENT_UNLOCK:
    case KX_EVENT_MONITOR:
    case KX_EVENT_UNREGISTRATION:
        Post(user, id, event);
        return KX_RESULT_OK;
    default:
        return KX_RESULT_REFUSED; /* a request that this unit does not serve */
    }
}

/* Waits for the next event of a category. The loss of the connection ends any wait. */
static bool Await(Unit* unit, uint32_t category, News* news)
{
    const struct timespec deadline = {time(NULL) + PATIENCE_SECONDS, 0};
    bool found = false;
    pthread_mutex_lock(&unit->lock);
    while (!found) {
        if (unit->taken != unit->posted) {
            *news = unit->inbox[unit->taken++ % INBOX_SIZE];
            found = news->event.category == category || news->event.category == KX_EVENT_CONNECTION;
        } else if (pthread_cond_timedwait(&unit->arrived, &unit->lock, &deadline) != 0) {
            break;
        }
    }
    pthread_mutex_unlock(&unit->lock);

    if (found && news->event.category == category)
        return true;
    puts(found ? "The connection is lost." : "Nothing came.");
    return false;
}

static bool Succeeded(const char* step, int result)
{
    if (result != 0)
        printf("Could not %s: %d.\n", step, result);
    return result == 0;
}

/* Waits for the event with that code; another one of its category means that the matter went otherwise. */
static bool Expect(Unit* unit, uint32_t category, int32_t code, News* news)
{
    if (!Await(unit, category, news))
        return false;
    if (news->event.code != code)
        printf("Unexpected event %u/%d, result %d.\n", category, news->event.code, news->event.data.result);
    return news->event.code == code;
}

/* Most steps are a request, and later one event with its result. */
static bool Complete(Unit* unit, const char* step, int requested, uint32_t category, int32_t code)
{
    News news;
    return Succeeded(step, requested) && Expect(unit, category, code, &news) &&
           Succeeded(step, news.event.data.result);
}

static bool Register(Unit* unit, const char* address, uint16_t port, const char* password)
{
    RegisterInfo info = {.localDeviceType = KX_DEVICE_QRW,
                         .shortNumber = "101",
                         .displayName = "Flat 101",
                         .deviceId = "R0101",
                         .peerDeviceType = KX_DEVICE_QDW,
                         .peerDeviceId = "D0001",
                         .peerPort = port};
    snprintf(info.peerHost, sizeof info.peerHost, "%s", address);
    snprintf(info.password, sizeof info.password, "%s", password);

    News news;
    if (!Succeeded("register", KX_Register(unit->instance, &unit->connection, &info)) ||
        !Await(unit, KX_EVENT_REGISTRATION, &news) || !Succeeded("register", news.event.code))
        return false;
    printf("Registered with the door unit at %s:%u.\n", address, port);
    return true;
}

static bool LetVisitorIn(Unit* unit)
{
    News ring;
    if (!Expect(unit, KX_EVENT_CALL, KX_CALL_INCOMING, &ring))
        return false;
    printf("\"%s\" (%s) is ringing.\n", ring.event.from.displayName, ring.event.from.deviceId);

    int result = KX_AcceptCall(unit->instance, unit->connection, ring.id, &ourMedia);
    if (!Complete(unit, "take the call", result, KX_EVENT_CALL, KX_CALL_ACKNOWLEDGED))
        return false;
    const AudioMedia* audio = &ring.event.data.call.media.audioReceive;
    printf("Talking; our voice would go to %s:%u.\n", audio->ipAddress, audio->port);

    uint32_t unlock;
    result = KX_Unlock(unit->instance, unit->connection, &unlock, NULL);
    if (!Complete(unit, "open the door", result, KX_EVENT_UNLOCK, KX_CODE_ANSWER))
        return false;
    puts("The door is open.");

    result = KX_Hangup(unit->instance, unit->connection, ring.id);
    if (!Complete(unit, "hang up", result, KX_EVENT_CALL, KX_CALL_HANGUP_ANSWER))
        return false;
    puts("Hung up.");
    return true;
}

static bool WatchDoor(Unit* unit)
{
    const MonitorParam wanted = {.mediaType = 1, .frameRate = 25, .receivePort = 6000};
    uint32_t monitor;
    News started;
    int result = KX_StartMonitor(unit->instance, unit->connection, &monitor, &wanted, NULL);
    if (!Succeeded("start the live view", result) ||
        !Expect(unit, KX_EVENT_MONITOR, KX_MONITOR_STARTED, &started))
        return false;
    printf("Live view started, at %d frames a second.\n", started.event.data.monitor.frameRate);

    result = KX_StopMonitor(unit->instance, unit->connection, monitor, 0);
    if (!Complete(unit, "stop the live view", result, KX_EVENT_MONITOR, KX_MONITOR_STOP_ANSWER))
        return false;
    puts("Live view stopped.");
    return true;
}

static bool Unregister(Unit* unit)
{
    News news;
    if (!Succeeded("unregister", KX_UnRegister(unit->instance, unit->connection)) ||
        !Expect(unit, KX_EVENT_UNREGISTRATION, KX_CODE_ANSWER, &news) ||
        !Succeeded("unregister", news.event.value))
        return false;
    puts("Unregistered.");
    return true;
}

static bool Run(const char* address, uint16_t port, const char* password)
{
    static Unit unit = {.lock = PTHREAD_MUTEX_INITIALIZER, .arrived = PTHREAD_COND_INITIALIZER};
    const HostCallbackInfo callback = {OnEvent, &unit};

    bool done = false;
    if (Succeeded("start the stack", KX_InitStack()) &&
        Succeeded("create an instance", KX_CreateInstance(callback, &unit.instance))) {
        done = Register(&unit, address, port, password) && LetVisitorIn(&unit) && WatchDoor(&unit) &&
               Unregister(&unit);
        KX_ReleaseInstance(unit.instance);
    }
    KX_CleanupStack();
    return done;
}

#ifdef WITH_SCRIPTED_DOOR_UNIT
#include "demo/DoorUnit.h"
#endif

int main(int argc, char** argv)
{
#ifdef WITH_SCRIPTED_DOOR_UNIT
    if (argc == 1)
        return RunWithScriptedDoorUnit(Run) ? EXIT_SUCCESS : EXIT_FAILURE;
#endif
    char* end = NULL;
    const long port = argc == 4 ? strtol(argv[2], &end, 10) : 0;
    if (port < 1 || port > UINT16_MAX || *end != '\0') {
        fputs("usage: indoor_unit ADDRESS PORT PASSWORD\n", stderr);
        return EXIT_FAILURE;
    }
    return Run(argv[1], (uint16_t)port, argv[3]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
