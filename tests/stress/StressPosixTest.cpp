// Several host threads, and the callbacks, do anything at any time. KXSTACK_SEED repeats a run's choices,
// though not its timing.
#include "runtime/KXGeneral.h"
#include "stress/UnrulyPeer.h"
#include "support/Fixture.h"
#include "support/Log.h"

#include <filesystem>
#include <list>

namespace kxtest {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 3;
// Four threads over three rounds make 18000 steps, and the callbacks add their own.
constexpr int kStepsPerRound = 1500;

// The iterator holds a descriptor of its own while it counts. It is in both counts that the test
// compares, so it cancels out.
size_t OpenDescriptors()
{
    const std::filesystem::directory_iterator descriptors("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(descriptors), end(descriptors)));
}

class Crowd;

/// One instance, and what the test knows of it. It stays after the instance is released.
struct Unit {
    explicit Unit(Crowd& owner) : crowd(owner) {}

    /// A connection and an id on it, as last heard of.
    struct Matter {
        // The two are stored and read one after the other, so a reader may pair the connection of
        // one event with the id of another. Operate then just makes its call with that pair.
        std::atomic<uint32_t> connection{0}, id{0};
    };
    // The call and its outcome run on different threads, and either may come first and create the
    // entry. For that reason they are noted separately.
    struct Request {
        bool accepted = false;
        int outcomes = 0;
    };

    Crowd& crowd;
    uint32_t id = 0;
    // One id for each peer, or 0 if there is none. It may be long out of date when it is used.
    std::atomic<uint32_t> connections[2] = {};
    Matter call, monitor;
    std::atomic<int> callbacksRunning{0};
    std::atomic<bool> released{false}; ///< set once the release has returned

    std::mutex lock;
    // Guarded by lock, since host threads and callbacks both write to it.
    std::map<uint32_t, Request> requests; ///< by trans id
};

// Three slots point to the units in use. Threads pick a slot at random, act on its unit, and put a
// new one in place of a unit they have released. Units are not removed from the list, so a pointer
// read from a slot just before stays valid.
class Crowd {
public:
    explicit Crowd(uint32_t seed) : m_peers{UnrulyPeer(seed), UnrulyPeer(seed + 1)}, m_random(seed)
    {
        for (auto& slot : m_slots)
            slot = NewUnit();
    }

    ~Crowd()
    {
        // Goes over all units, including those already released, whose results do not matter here.
        // This has to happen before the members go, because callbacks point into them.
        for (const Unit& unit : m_units)
            KX_ReleaseInstance(unit.id);
        KX_CleanupStack();
    }

    void Riot()
    {
        // Lets callbacks act as well. Once it is true again they only keep their records, so that
        // the open requests can come to an end.
        m_calm = false;
        std::vector<std::thread> threads;
        // The seeds are drawn here on one thread, so a given seed hands each thread the same
        // choices again.
        for (int thread = 0; thread < kThreads; ++thread)
            threads.emplace_back([this, random = std::mt19937(m_random())]() mutable {
                for (int step = 0; step < kStepsPerRound; ++step) {
                    Act(*m_slots[random() % std::size(m_slots)], random, false);
                    // Leaves time for things to get under way before they are torn down.
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        m_calm = true;
    }

    /// Whether every accepted request of a living instance has had its outcome.
    bool IsSettled()
    {
        // Outcomes need a running stack, and the riot stops and starts it from several threads.
        KX_InitStack();
        bool settled = true;
        ForEachRequest([&](const Unit& unit, uint32_t, Unit::Request request) {
            // An outcome without an accepted call counts as unsettled too. A released instance
            // gets no more callbacks, so its open requests are passed over.
            settled = settled && (unit.released || (request.accepted && request.outcomes > 0));
        });
        return settled;
    }

    // Takes the list's lock and then a unit's, and holds both during the visit, so visit must not
    // take either.
    template <class Visit> void ForEachRequest(Visit visit)
    {
        const std::lock_guard unitsLock(m_unitsLock);
        for (Unit& unit : m_units) {
            const std::lock_guard lock(unit.lock);
            for (const auto& [transId, request] : unit.requests)
                visit(unit, transId, request);
        }
    }

    // Shows at the end whether the run got to the kinds of event it is meant to test.
    std::atomic<int> eventsByCategory[256] = {};

private:
    Unit* NewUnit()
    {
        const std::lock_guard lock(m_unitsLock);
        // A list keeps its elements in place, which the user pointer handed to the stack relies
        // on.
        Unit& unit = m_units.emplace_back(*this);
        EXPECT_EQ(KX_CreateInstance({OnEvent, &unit}, &unit.id), KX_OK);
        // The short times make losses and timeouts happen within a round.
        const KeepAliveInfo settings{40, 3, 40};
        KX_SetKeepAliveInfo(unit.id, &settings);
        return &unit;
    }

    static int OnEvent(uint32_t, uint32_t connection, uint32_t id, KXHostEvent* event, void* user)
    {
        Unit& unit = *static_cast<Unit*>(user);
        // An instance must not have two callbacks running at once, whatever its host threads do.
        EXPECT_EQ(++unit.callbacksRunning, 1);
        // Tested on entry only, because a callback may release its own instance further down.
        EXPECT_FALSE(unit.released) << "a callback after the release";
        const int result = unit.crowd.React(unit, connection, id, *event);
        --unit.callbacksRunning;
        return result;
    }

    int React(Unit& unit, uint32_t connection, uint32_t id, const KXHostEvent& event)
    {
        ++eventsByCategory[event.category];
        // Remembers the latest call or monitor, so that other threads have something real to
        // operate on.
        if (event.category == KX_EVENT_CALL || event.category == KX_EVENT_MONITOR) {
            Unit::Matter& matter = event.category == KX_EVENT_CALL ? unit.call : unit.monitor;
            matter.connection = connection;
            matter.id = id;
        } else if (id != 0 && (event.category == KX_EVENT_ALARM || event.category == KX_EVENT_SMART_HOME ||
                               event.category == KX_EVENT_WEB_SERVICE)) {
            // These kinds of event can carry the trans id of a request of ours. With id 0 there is
            // none to count for.
            const std::lock_guard lock(unit.lock);
            ++unit.requests[id].outcomes;
        }

        // A call event holds its instance's call list. Taking two of those in either order is safe on this
        // one thread, but the thread sanitizer cannot know that.
        std::mt19937& random = m_callbackRandom;
        if (!m_calm && random() % 2 == 0)
            Act(event.category == KX_EVENT_CALL || random() % 4 != 0
                    ? unit
                    : *m_slots[random() % std::size(m_slots)],
                random, true);
        // Here the reply decides between trying again and giving up. A challenge is left to the
        // line below, so that it is mostly answered.
        if (event.category == KX_EVENT_CONNECTION ||
            (event.category == KX_EVENT_REGISTRATION && event.code != KX_RESULT_CHALLENGE))
            return random() % 2 == 0 ? KX_REGISTER_AGAIN : KX_GIVE_UP;
        return random() % 8 == 0 ? KX_RESULT_REFUSED : KX_RESULT_OK;
    }

    void Act(Unit& unit, std::mt19937& random, bool inCallback)
    {
        const size_t side = random() % std::size(m_peers);
        const uint32_t connection = unit.connections[side];
        // Out of 1000, 2 restart the stack, 3 replace the instance, 15 unregister, 130 register,
        // 300 send a request and 550 operate on calls and the like. The rare ones tear down what
        // the others need time to build.
        const auto dice = random() % 1000;
        if (dice < 2) {
            KX_CleanupStack();
            KX_InitStack();
        } else if (dice < 5) {
            Replace(unit, inCallback);
        } else if (dice < 20) {
            KX_UnRegister(unit.id, connection);
        } else if (dice < 150) {
            Register(unit, side);
        } else if (dice < 450) {
            Request(unit, connection, random() % 3);
        } else {
            Operate(unit, connection, random() % 13);
        }
    }

    void Replace(Unit& unit, bool inCallback)
    {
        // Several threads may try this on one unit. Only the one whose release succeeds goes on,
        // so the slot is refilled once.
        if (KX_ReleaseInstance(unit.id) != KX_OK)
            return;
        // Must not be set before the release has returned, since callbacks are still allowed until
        // then.
        unit.released = true;
        // A release from a host thread has to wait for a running callback. From inside a callback
        // it cannot, as that would mean waiting for itself.
        EXPECT_TRUE(inCallback || unit.callbacksRunning == 0) << "a callback still runs after the release";
        for (auto& slot : m_slots)
            if (slot == &unit)
                slot = NewUnit();
    }

    void Register(Unit& unit, size_t side)
    {
        const RegisterInfo record{KX_DEVICE_QRW,
                                  "101",
                                  "Flat 1",
                                  "R0001",
                                  "",
                                  "",
                                  "",
                                  "secret",
                                  "",
                                  KX_DEVICE_QDW,
                                  "127.0.0.1",
                                  "D0001",
                                  m_peers[side].Port()};
        uint32_t connection = 0;
        // The result does not matter: a refusal because a registration is under way is as welcome
        // as a start.
        KX_Register(unit.id, &connection, &record);
        unit.connections[side] = connection;
    }

    static void Request(Unit& unit, uint32_t connection, size_t family)
    {
        const AlarmInfo alarm{};
        const GetConfigVerReqInfo version{};
        uint32_t transId = 0;
        const int result = family == 0   ? KX_AlarmReport(unit.id, connection, &transId, &alarm)
                           : family == 1 ? KX_SH_GetConfigVer(unit.id, connection, &transId, &version)
                                         : KX_GetWebServiceUrl(unit.id, connection, &transId);
        // Taken after the call, so the outcome may be counted before the request is marked as
        // accepted.
        const std::lock_guard lock(unit.lock);
        // A refused call leaves no entry, because no outcome is due for it.
        if (result == KX_OK)
            unit.requests[transId].accepted = true;
    }

    // Most calls meet a wrong state or an outdated id, which is intended. The number passed in
    // must be below 13, the length of the table, in which KX_AcceptCall stands twice and so is
    // picked twice as often.
    static void Operate(const Unit& unit, uint32_t connection, size_t operation)
    {
        const CallMedia media{};
        const VideoMedia video{};
        const MonitorParam view{};
        const EventReqInfo event{};
        const uint32_t callOn = unit.call.connection;
        const uint32_t call = unit.call.id;
        uint32_t id = 0;
        const std::function<int()> operations[] = {
            [&] { return KX_Unlock(unit.id, connection, &id, nullptr); },
            [&] { return KX_Event(unit.id, connection, &id, &event, nullptr); },
            [&] { return KX_StartMonitor(unit.id, connection, &id, &view, nullptr); },
            [&] { return KX_StopMonitor(unit.id, unit.monitor.connection, unit.monitor.id, 0); },
            [&] { return KX_MonitorRelease(unit.id, unit.monitor.connection, unit.monitor.id); },
            [&] { return KX_Call(unit.id, connection, &id, &media, nullptr); },
            [&] { return KX_AcceptCall(unit.id, callOn, call, &media); },
            [&] { return KX_AcceptCall(unit.id, callOn, call, &media); },
            [&] { return KX_RefuseCall(unit.id, callOn, call); },
            [&] { return KX_CancelCall(unit.id, callOn, call, 0); },
            [&] { return KX_Preview(unit.id, callOn, call, &video); },
            [&] { return KX_Hangup(unit.id, callOn, call); },
            [&] { return KX_CallRelease(unit.id, callOn, call); },
        };
        // Other error codes are proper answers here. This one would mean that an exception had
        // been caught inside the stack.
        EXPECT_NE(operations[operation](), KX_ERR_NO_MEMORY) << "an exception in operation " << operation;
    }

    const UnrulyPeer m_peers[2];
    std::mt19937 m_random;
    // Used in callbacks, which share one thread, so it needs no lock. It is seeded from m_random
    // and must therefore be declared after it.
    std::mt19937 m_callbackRandom{m_random()};
    std::atomic<bool> m_calm{true};
    std::mutex m_unitsLock;
    std::list<Unit> m_units;
    std::atomic<Unit*> m_slots[3];
};

TEST(Stress, NothingIsLostRepeatedOrLeftBehind)
{
    const char* const given = std::getenv("KXSTACK_SEED");
    const auto seed = given != nullptr ? static_cast<uint32_t>(std::stoul(given)) : std::random_device()();
    std::cout << "KXSTACK_SEED=" << seed << std::endl;

    kx::CKXGeneral& general = kx::CKXGeneral::Instance(); // opens the log, which stays open
    // Counted once the log is open and before there is an instance, so that what remains at the
    // end can be compared.
    const size_t descriptors = OpenDescriptors();
    {
        ASSERT_EQ(KX_InitStack(), KX_OK);
        Crowd crowd(seed);
        for (int round = 0; round < kRounds; ++round) {
            crowd.Riot();
            // Waits after each round, so the next one starts without open requests in living
            // instances.
            EXPECT_TRUE(Eventually([&] { return crowd.IsSettled(); })) << "a request had no outcome";
        }
        crowd.ForEachRequest([](const Unit&, uint32_t transId, Unit::Request request) {
            // IsSettled asks for at least one outcome, and this for no more than one. It includes
            // instances that have been released.
            EXPECT_LE(request.outcomes, 1) << "trans id " << transId;
        });
        for (const int category :
             {KX_EVENT_REGISTRATION, KX_EVENT_ALARM, KX_EVENT_CALL, KX_EVENT_MONITOR, KX_EVENT_UNLOCK})
            EXPECT_GT(crowd.eventsByCategory[category], 0) << "the run never got to category " << category;
    }
    // The crowd is gone by now, so each message buffer must be back in its pool, no timer may be
    // left, and no descriptor may have stayed open.
    EXPECT_EQ(general.GetMsgBufPool().Left(), general.GetMsgBufPool().Total());
    EXPECT_EQ(general.GetTimerQueue().Count(), 0U);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_THAT(ReadLog(), testing::Not(testing::HasSubstr("force terminate")));
}

} // namespace
} // namespace kxtest
