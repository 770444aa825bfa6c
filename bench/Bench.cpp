// Measures the library through its exports, on loopback and with logging as shipped, against the floor
// that a bare UDP echo sets in the same run.
#include "Loopback.h"

#include <kxstack/kxstack.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSamples = 20'000;
// MeasureFloor and AlarmRate both keep this many requests on their way, so the two rates compare
// like with like. AlarmRate needs a count of at least this many.
constexpr int kInFlight = 32;
constexpr int kMillion = 1'000'000;
constexpr int kWarmUp = 100'000;
constexpr unsigned kGiveUpSeconds = 600; ///< a lost datagram would leave a thread waiting for ever

// Commands stand in bytes 10 and 11 of the header, and an answer carries its request's command
// plus one: an invitation is 0x0801 and its answer 0x0802.
constexpr uint16_t kUnlock = 0x0301;
constexpr uint16_t kAlarm = 0x0401;
constexpr uint16_t kInviteAnswer = 0x0802;

const std::string kEnds =
    "<from><display-name>Gate</display-name><device-id>D0001</device-id><host>10.0.0.7</host>"
    "<end-type>52</end-type></from><to><display-name>Flat 1</display-name>"
    "<device-id>R0001</device-id><host>10.0.0.9</host><end-type>51</end-type></to>";

std::string Body(const std::string& method, const std::string& action, const std::string& content)
{
    return "<?xml version=\"1.0\" ?><kx_msg><header><method>" + method + "</method><action>" + action +
           "</action><cseq>1</cseq>" + kEnds + "</header><content>" + content + "</content></kx_msg>";
}

std::string Stream(const std::string& name)
{
    return "<" + name + "><media-trans-protocol>1</media-trans-protocol><encoding>2</encoding>" +
           "<ip-address>10.0.0.7</ip-address><port>5004</port><bitrate>64</bitrate></" + name + ">";
}

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "bench: %s failed\n", what);
        std::_Exit(1);
    }
}

/// Passes the time at which something happened to the thread that waits for it.
class Signal {
public:
    void Give()
    {
        // Read before the lock is taken, so that waiting for the mutex and waking the other thread
        // stay out of the time passed on.
        const Clock::time_point now = Clock::now();
        {
            const std::lock_guard lock(m_lock);
            m_time = now;
        }
        m_changed.notify_one();
    }

    // Empties the slot, so that one Give serves one Take. A Give that comes before Take is called
    // is kept, but a second one overwrites it, so an exchange has to be taken before the next
    // starts.
    Clock::time_point Take()
    {
        std::unique_lock lock(m_lock);
        Require(m_changed.wait_for(lock, std::chrono::seconds(120), [this] { return m_time.has_value(); }),
                "waiting");
        const Clock::time_point time = *m_time;
        m_time.reset();
        return time;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<Clock::time_point> m_time;
};

/// `exchange` returns the time at which it ended. `between` is not measured.
double MedianMicros(
    const std::function<Clock::time_point()>& exchange, const std::function<void()>& between = [] {})
{
    std::vector<double> samples(kSamples);
    for (double& sample : samples) {
        const Clock::time_point start = Clock::now();
        // Uses the time that exchange hands back, not the time at which it returns, so a stamp
        // made in Give closes the sample before this thread has woken up.
        sample = std::chrono::duration<double, std::micro>(exchange() - start).count();
        between();
    }
    // Places the sample at index 10,000 of 20,000 where a full sort would, the upper of the two
    // middle ones, and leaves the rest unsorted.
    std::nth_element(samples.begin(), samples.begin() + kSamples / 2, samples.end());
    return samples[kSamples / 2];
}

double PerSecond(int count, Clock::time_point start, Clock::time_point end)
{
    return count / std::chrono::duration<double>(end - start).count();
}

long ResidentKib()
{
    long size = 0;
    long pages = 0;
    std::ifstream("/proc/self/statm") >> size >> pages;
    return pages * sysconf(_SC_PAGESIZE) / 1024;
}

struct Floor {
    double roundTrip = 0;
    double withHandOff = 0;
    double rate = 0;
};

Floor MeasureFloor()
{
    const Responder echo([](std::string&, uint16_t) { return true; });
    const uint16_t port = echo.Socket().Port();
    const std::string payload(500, 'x');
    std::string received;
    Floor floor;

    const Udp client;
    floor.roundTrip = MedianMicros([&] {
        client.Send(payload, port);
        client.Receive(received);
        return Clock::now();
    });

    Signal arrived;
    // Returns false because sending the echoed payload back would keep the two responders
    // answering each other. Declared after arrived, reader is destroyed first, so its thread is
    // joined while the signal still exists.
    const Responder reader([&](std::string&, uint16_t) { return arrived.Give(), false; });
    floor.withHandOff = MedianMicros([&] {
        reader.Socket().Send(payload, port);
        arrived.Take();
        return Clock::now();
    });

    const Clock::time_point start = Clock::now();
    // The first 32 turns just send, the last 32 just receive, and the others receive one and then
    // send one. The 1,000,032 turns thus make a million of each, with at most 32 on their way.
    for (int sent = 0; sent < kMillion + kInFlight; ++sent) {
        if (sent >= kInFlight)
            client.Receive(received);
        if (sent < kMillion)
            client.Send(payload, port);
    }
    floor.rate = PerSecond(kMillion, start, Clock::now());
    return floor;
}

/// Accepts every request of the unit.
class DoorUnit {
public:
    uint16_t Port() const { return m_responder.Socket().Port(); }
    void Send(const std::string& datagram) const { m_responder.Socket().Send(datagram, m_unitPort); }

    std::atomic<bool> ignoresAlarms{false};
    Signal heard; ///< an answer of the unit's, or an ignored alarm

private:
    bool Handle(std::string& datagram, uint16_t from)
    {
        m_unitPort = from;
        const uint16_t command = CommandOf(datagram);
        // The first two are answers to what this side sent, so they must not be answered in turn.
        if (command == kInviteAnswer || command == kAlarm + 1 || (command == kAlarm && ignoresAlarms)) {
            heard.Give();
            return false;
        }
        MakeAnswer(datagram, command == kUnlock ? m_unlockAnswer : std::string());
        return true;
    }

    const std::string m_unlockAnswer = Body("Control", "qdw to qrw unlock response",
                                            "<ret-code>200</ret-code><ret-description>OK</ret-description>");
    std::atomic<uint16_t> m_unitPort{0};
    // Declared last because its thread may call Handle at once, which uses the members above. It
    // is therefore also destroyed first, and the thread is joined before they go.
    Responder m_responder{[this](std::string& datagram, uint16_t from) { return Handle(datagram, from); }};
};

/// An instance that is registered with its own door unit, after `others` further registrations.
class IndoorUnit {
public:
    explicit IndoorUnit(int others = 0, KeepAliveInfo settings = {5000, 3, 600'000})
    {
        Require(KX_CreateInstance({OnEvent, this}, &m_instance) == KX_OK, "KX_CreateInstance");
        KX_SetKeepAliveInfo(m_instance, &settings);
        // A peer is known by its device type too, so a few sockets can stand for many peers.
        for (int index = 0; index < others; ++index) {
            // One socket stands for up to 100 peers, with device types 100 to 199. For 299 others,
            // indices 0, 100 and 200 open three sockets, and the third gets 99 peers.
            if (index % 100 == 0)
                m_others.push_back(std::make_unique<DoorUnit>());
            Register(*m_others.back(), 100 + index % 100, 600'000);
        }
        // Register overwrites m_connection, so the unit's own door comes last: the measurements
        // use whichever connection is left there.
        Register(door, KX_DEVICE_QDW, settings.periodMs);
    }

    ~IndoorUnit() { KX_ReleaseInstance(m_instance); }

    double AlarmMicros()
    {
        return MedianMicros([this] { return ReportAlarm(), m_event.Take(); });
    }

    double UnlockMicros()
    {
        return MedianMicros([this] {
            uint32_t id = 0;
            Require(KX_Unlock(m_instance, m_connection, &id, nullptr) == KX_OK, "KX_Unlock");
            return m_event.Take();
        });
    }

    double RingMicros()
    {
        const std::string body = Body("Call", "qdw to qrw Invite request",
                                      Stream("audio-send") + Stream("audio-receive") + Stream("video-send"));
        // The same datagram, session and cseq included, goes out for each sample. The call is
        // therefore released in between, outside the measured time, by the id that OnEvent has put
        // into m_call.
        const std::string invitation = Datagram(0x34330801, 1, body, 1);
        return MedianMicros(
            [&] { return door.Send(invitation), door.heard.Take(); },
            [&] { Require(KX_CallRelease(m_instance, m_connection, m_call) == KX_OK, "KX_CallRelease"); });
    }

    /// Each answer sends the next request. Ends only when every one is answered.
    double AlarmRate(int count)
    {
        // Set before the first request, as answers may arrive while the others are still being
        // sent. For a count of 100,000, 32 are sent here and OnEvent sends 99,968 more, one for
        // each answer that leaves 32 or more open.
        m_unanswered = count;
        const Clock::time_point start = Clock::now();
        for (int sent = 0; sent < kInFlight; ++sent)
            ReportAlarm();
        return PerSecond(count, start, m_event.Take());
    }

    void LeavePending(int count)
    {
        door.ignoresAlarms = true;
        // Waiting for the door to hear each alarm makes sure that none is still on its way when
        // the flag is cleared, which would get it answered after all.
        for (int sent = 0; sent < count; ++sent) {
            ReportAlarm();
            door.heard.Take();
        }
        door.ignoresAlarms = false;
    }

    /// In bursts that fit the socket's buffer, so that each fragment really reaches the library.
    void Flood(int fragments)
    {
        const std::string probe = Datagram(0x34330401, 1, "<");
        for (int sent = 1; sent <= fragments; ++sent) {
            // The first of two blocks, whose second is never sent. m_fragments counts on across
            // calls, so that a later flood does not repeat a cseq.
            door.Send(Datagram(0x34330401, ++m_fragments, std::string(500, 'x'), 0, 2));
            // A burst is 50 datagrams of 532 bytes, 26,600 in all. The answer to the probe shows
            // that the unit has read past them; Handle looks at the command alone, so even a
            // refusal of the probe's body will do.
            if (sent % 50 == 0) {
                door.Send(probe);
                door.heard.Take();
            }
        }
    }

    DoorUnit door;

private:
    void Register(const DoorUnit& with, uint32_t deviceType, uint32_t keepAliveMs)
    {
        const RegisterInfo record{KX_DEVICE_QRW, "101",       "Flat 1", "R0001",    "", "", "", "", "",
                                  deviceType,    "127.0.0.1", "D0001",  with.Port()};
        Require(KX_Register2(m_instance, &m_connection, &record, keepAliveMs) == KX_OK, "KX_Register2");
        // Takes the registration's own event, which would otherwise end the first sample of the
        // next measurement too early.
        m_event.Take();
    }

    void ReportAlarm() const
    {
        const AlarmInfo alarm{1, 2, 1, 1'700'000'000};
        uint32_t id = 0;
        Require(KX_AlarmReport(m_instance, m_connection, &id, &alarm) == KX_OK, "KX_AlarmReport");
    }

    static int OnEvent(uint32_t, uint32_t, uint32_t id, KXHostEvent* event, void* user)
    {
        IndoorUnit& unit = *static_cast<IndoorUnit*>(user);
        // A lost connection ends the whole run, so the figures printed come from units that stayed
        // registered.
        Require(event->category != KX_EVENT_CONNECTION, "staying registered");
        if (event->category == KX_EVENT_CALL) {
            unit.m_call = id;
            return 0;
        }
        Require(event->data.result == KX_RESULT_OK, "a request");
        // Outside AlarmRate the counter is 0, and an answer gives the signal at once. Within it,
        // the answers that leave 31 down to 1 open do nothing, since the requests still needed are
        // already under way.
        const int unanswered = unit.m_unanswered > 0 ? --unit.m_unanswered : 0;
        if (unanswered >= kInFlight)
            unit.ReportAlarm();
        else if (unanswered == 0)
            unit.m_event.Give();
        return 0;
    }

    std::vector<std::unique_ptr<DoorUnit>> m_others;
    uint32_t m_instance = 0;
    uint32_t m_connection = 0;
    uint32_t m_fragments = 0;
    std::atomic<uint32_t> m_call{0};
    std::atomic<int> m_unanswered{0};
    Signal m_event;
};

void PrintRatio(const char* measure, double micros, const char* baseName, double base, double target)
{
    std::printf("%-44s %8.1f us  %5.2f x %-22s (at most %.1f)%s\n", measure, micros, micros / base, baseName,
                target, micros / base > target ? "  MISSED" : "");
}

void MeasureSpeed()
{
    const Floor floor = MeasureFloor();
    std::printf("\nfloor: %.1f us a round trip, %.1f us with a hand-off, %.0f a second with %d in flight\n",
                floor.roundTrip, floor.withHandOff, floor.rate, kInFlight);

    constexpr const char* kFloor = "floor with hand-off";
    double alone = 0;
    {
        // The block releases this unit, with its 10,000 pending requests, before the next one is
        // made. The plain alarm is measured first, while nothing is pending, as the base for later
        // ratios.
        IndoorUnit unit;
        alone = unit.AlarmMicros();
        PrintRatio("KX_AlarmReport to its event", alone, kFloor, floor.withHandOff, 1.5);
        PrintRatio("KX_Unlock to its event", unit.UnlockMicros(), kFloor, floor.withHandOff, 3);
        PrintRatio("an invitation to its ring answer", unit.RingMicros(), kFloor, floor.withHandOff, 3);
        unit.LeavePending(10'000);
        PrintRatio("KX_AlarmReport with 10,000 pending", unit.AlarmMicros(), "that with none", alone, 1.5);
    }
    PrintRatio("KX_AlarmReport with 300 connections", IndoorUnit(299).AlarmMicros(), "that with one", alone,
               3);

    IndoorUnit unit(0, {100, 3, 5000});
    // Memory that is allocated once and then reused should already be in the first reading, so
    // that the second shows growth alone.
    unit.AlarmRate(kWarmUp);
    long before = ResidentKib();
    const double rate = unit.AlarmRate(kMillion);
    std::printf("%-44s %8.0f /s  %5.2f x %-22s (at least 0.33), none lost%s\n",
                "KX_AlarmReport with 32 in flight", rate, rate / floor.rate, "floor's rate",
                rate * 3 < floor.rate ? "  MISSED" : "");
    std::printf("%-44s %+8ld KiB resident\n", "1,000,000 requests", ResidentKib() - before);

    unit.Flood(kWarmUp);
    before = ResidentKib();
    unit.Flood(kMillion);
    std::printf("%-44s %+8ld KiB resident, still registered\n", "1,000,000 fragments that never complete",
                ResidentKib() - before);
}

void MeasureIdle(const char* measure, const std::string& arguments)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(("'" IDLE_HOST "' " + arguments).c_str(), "r"),
                                                       pclose);
    double wakeUps = 0;
    long residentKib = 0;
    // A line that does not begin with idle leaves both values as they are. If popen fails or the
    // line never comes, residentKib stays 0 and the check below ends the run.
    for (char line[256]; output && std::fgets(line, sizeof line, output.get()) != nullptr;)
        std::sscanf(line, "idle %lf %ld", &wakeUps, &residentKib);
    Require(residentKib > 0, "the idle host");
    // Decimal megabytes: 5000 KiB are 5.12 MB.
    const double megabytes = static_cast<double>(residentKib) * 1024 / 1e6;
    std::printf("%-44s %8.1f wake-ups a second (under 50), %.1f MB resident (under 6)%s\n", measure, wakeUps,
                megabytes, wakeUps >= 50 || megabytes >= 6 ? "  MISSED" : "");
}

} // namespace
} // namespace bench

int main()
{
    using namespace bench;
    // Unless handled, SIGALRM ends the process even while a thread is blocked in Receive, which
    // has no timeout. The limit covers the idle measurements too.
    alarm(kGiveUpSeconds);
    Require(KX_InitStack() == KX_OK, "KX_InitStack");
    MeasureSpeed();
    KX_CleanupStack();

    MeasureIdle("an idle C host", "");
    // Lives in this process while the child runs, so that the child's registration finds someone
    // to answer it.
    const DoorUnit door;
    MeasureIdle("an idle C host, registered", std::to_string(door.Port()));
}
