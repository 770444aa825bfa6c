/* Life cycle and settings as a C host sees them, through the shared library. It ends with the stack
 * running and an instance alive, as a careless host would. */
#include <kxstack/kxstack.h>

#include <stdio.h>

/* The # operator turns the condition into text, so a failure prints the expression as it stands in
   the source. */
#define CHECK(condition) check(condition, #condition)

/* Counted rather than ended at the first failure, so one run reports them all. */
static int failures;

static void check(int holds, const char* condition)
{
    if (!holds) {
        printf("failed: %s\n", condition);
        ++failures;
    }
}

/* Ignores every event, but has to exist: an instance is refused without a callback, as main
   checks. */
static int on_event(uint32_t instance, uint32_t connection, uint32_t id, KXHostEvent* event, void* user)
{
    (void)instance, (void)connection, (void)id, (void)event, (void)user;
    return 0;
}

/* Expects a fresh instance, since it first checks the default settings and then changes them. */
static void check_settings(uint32_t instance)
{
    const LocalInfo identity = {KX_DEVICE_QNW, "1", "Desk", "N0001"};
    const KeepAliveInfo zeros = {0, 0, 0};
    KeepAliveInfo settings = {0, 0, 0};
    RegisterInfo record = {0};
    uint32_t connection = 0;
    uint8_t heartbeat = 0;

    CHECK(KX_GetKeepAliveInfo(instance, &settings) == KX_OK);
    CHECK(settings.periodMs == 5000 && settings.maxUnanswered == 3 && settings.requestTimeoutMs == 5000);
    /* Zeros must be kept as given and not replaced by defaults. The record held 5000, 3 and 5000
       before, so reading zeros back shows that the call really filled it. */
    CHECK(KX_SetKeepAliveInfo(instance, &zeros) == KX_OK &&
          KX_GetKeepAliveInfo(instance, &settings) == KX_OK);
    CHECK(settings.periodMs == 0 && settings.maxUnanswered == 0 && settings.requestTimeoutMs == 0);

    /* The heartbeat starts at 1; setting 2 and reading it back shows that the setter took effect. */
    CHECK(KX_GetSessionHeartbeat(instance, &heartbeat) == KX_OK && heartbeat == 1);
    CHECK(KX_SetSessionHeartbeat(instance, 2) == KX_OK);
    CHECK(KX_GetSessionHeartbeat(instance, &heartbeat) == KX_OK && heartbeat == 2);

    /* A register record must carry the instance's device type; this one then fails for having no peer. */
    record.localDeviceType = KX_DEVICE_QNW;
    /* The instance has no identity yet, so the device type in the record does not match and the
       call is refused. */
    CHECK(KX_Register(instance, &connection, &record) == KX_ERR_INVALID_PARAM);
    CHECK(KX_SetLocalInfo(instance, &identity) == KX_OK);
    /* The same record now passes the type check and fails one step later. The cast makes both
       sides unsigned, as the constant does not fit a signed 32-bit integer. */
    CHECK((uint32_t)KX_Register(instance, &connection, &record) == 0x80000008);

    CHECK(KX_SetLocalInfo(instance, NULL) == KX_ERR_INVALID_PARAM);
    CHECK(KX_GetSessionHeartbeat(instance, NULL) == KX_ERR_INVALID_PARAM);
    /* Two things are wrong here, an unknown instance and a null pointer; the code differs from the
       one for null alone, so the instance is judged first. */
    CHECK((uint32_t)KX_SetLocalInfo(instance + 1, NULL) == 0x80000012);
    /* Reads what the call above left behind, so no other call may come between them. */
    CHECK(KX_GetLastError() == KX_ERR_SOCKET);
}

int main(void)
{
    const HostCallbackInfo nobody = {NULL, NULL};
    const HostCallbackInfo host = {on_event, NULL};
    uint32_t instance = 0;

    /* Must be the first call into the library, to show that no error is set at the start. */
    CHECK(KX_GetLastError() == 0);
    /* Cleaning up before any start is allowed and counts as success. */
    CHECK(KX_CleanupStack() == KX_OK);
    CHECK(KX_InitStack() == KX_OK);

    /* A refused creation must leave the caller's variable at 0. */
    CHECK((uint32_t)KX_CreateInstance(nobody, &instance) == 0x80000001 && instance == 0);
    CHECK(KX_GetLastError() == KX_ERR_INVALID_PARAM);
    CHECK(KX_CreateInstance(host, NULL) == KX_ERR_INVALID_PARAM);
    CHECK(KX_CreateInstance(host, &instance) == KX_OK && instance == 2); /* the refusal used up an id */
    check_settings(instance);
    CHECK(KX_ReleaseInstance(instance) == KX_OK);
    /* The id is dead after its release, so a second release must say so instead of succeeding. */
    CHECK(KX_ReleaseInstance(instance) == KX_ERR_NO_INSTANCE);
    CHECK(KX_CleanupStack() == KX_OK);

    CHECK(KX_InitStack() == KX_OK && KX_CreateInstance(host, &instance) == KX_OK);
    /* Yields 0 or 1 and not the count, because many systems keep only 8 bits of an exit code: 256
       failures would look like none. */
    return failures != 0;
}
