// A host that does what the script tells it to, also from inside its callback.
#pragma once

#include "Script.h"

#include <kxstack/kxstack.h>

#include <array>
#include <cstring>

namespace kxfuzz {

/// What the host writes into the records that it hands to the library.
struct Filling {
    uint8_t filler = 'x'; ///< every byte, so no text is terminated
    int32_t amount = 2;   ///< every count and length

    template <class Record> void Fill(Record& record) const { std::memset(&record, filler, sizeof record); }
};

/// Reads all that an event hands over, checks its counts and texts, and writes the answer that it asks for.
void Serve(KXHostEvent& event, const Filling& filling);

/// One instance, which lives as long as this does.
class Host {
public:
    explicit Host(std::array<uint16_t, kSides> peerPorts);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    /// The number by which a script names an action.
    static uint8_t ActionNamed(std::string_view name);

    void Act(Side side, uint8_t action);
    void React(Step& step);

    uint32_t Instance() const { return m_instance; }
    uint32_t Connection(Side side) const { return m_matters[side].connection; }

private:
    struct Action;
    static const Action kActions[];

    /// The latest ids of one connection.
    struct Matters {
        uint32_t connection = 0;
        uint32_t call = 0;
        uint32_t monitor = 0;
    };

    int OnEvent(uint32_t connection, uint32_t id, KXHostEvent& event);
    void Register();
    void SetTimeout(uint32_t milliseconds, uint32_t maxUnanswered) const;
    Matters& Now() { return m_matters[m_side]; }

    template <class Record> Record Filled() const;
    template <class... Records>
    void Ask(int (*request)(uint32_t, uint32_t, uint32_t*, const Records*...)) const;
    template <class... Records>
    void ControlCall(int (*control)(uint32_t, uint32_t, uint32_t, const Records*...));

    std::array<uint16_t, kSides> m_peerPorts;
    std::array<Matters, kSides> m_matters;
    uint32_t m_instance = 0;
    Side m_side = kDoor; ///< that the action in progress is for

    Filling m_filling;
    int m_verdict = KX_RESULT_OK;
    uint8_t m_eventsToPass = 0;
    uint8_t m_reaction = 0;
};

} // namespace kxfuzz
