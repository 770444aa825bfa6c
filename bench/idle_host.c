/* A C host that does nothing for a few seconds, and then tells what that cost.
 * Usage: idle_host [port of a door unit on loopback] */
#define _DEFAULT_SOURCE
#include <kxstack/kxstack.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

enum { kSeconds = 6 }; /* long enough to hold a keep-alive */

static int on_event(uint32_t instance, uint32_t connection, uint32_t id, KXHostEvent* event, void* user)
{
    (void)instance, (void)connection, (void)id, (void)event, (void)user;
    return 0;
}

static long wake_ups(void)
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

static long resident_kib(void)
{
    long pages = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm == NULL || fscanf(statm, "%*d %ld", &pages) != 1)
        exit(1);
    fclose(statm);
    return pages * sysconf(_SC_PAGESIZE) / 1024;
}

int main(int argc, char** argv)
{
    const HostCallbackInfo host = {on_event, NULL};
    RegisterInfo record = {
        .localDeviceType = KX_DEVICE_QRW, .peerDeviceType = KX_DEVICE_QDW, .peerHost = "127.0.0.1"};
    uint32_t instance = 0;
    uint32_t connection = 0;
    long before = 0;

    if (KX_InitStack() != KX_OK || KX_CreateInstance(host, &instance) != KX_OK)
        return 1;
    if (argc > 1) {
        record.peerPort = (uint16_t)atoi(argv[1]);
        if (KX_Register(instance, &connection, &record) != KX_OK)
            return 1;
    }
    sleep(1);
    if (argc > 1 && KX_Register(instance, &connection, &record) != KX_ERR_ALREADY_REGISTERED)
        return 1;

    before = wake_ups();
    sleep(kSeconds);
    printf("idle %f %ld\n", (double)(wake_ups() - before) / kSeconds, resident_kib());
    return KX_CleanupStack();
}
