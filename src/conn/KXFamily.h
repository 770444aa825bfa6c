// A request family is one exchange: a request, and one answer to it. This is what a family's row can
// say, and what its handlers can do. The steps that all families share are in KXConnUserFamily.cpp.
#pragma once

#include "conn/KXHostEvent.h"

#include <any>
#include <optional>

namespace kx {

/// The event that ends a request of ours, while it is being filled.
class Outcome {
public:
    Outcome(uint32_t category, int32_t code, int result) : event(MakeEvent(category, code)), result(result) {}

    /// For events whose data is the address of a record: that record, zero at first.
    template <class Record> std::remove_const_t<Record>& Block(Record* KXEventData::*address)
    {
        using Stored = std::remove_const_t<Record>;
        if (!m_block.has_value())
            event.data.*address = &m_block.emplace<Stored>();
        return *std::any_cast<Stored>(&m_block);
    }

    KXHostEvent event;
    int result; ///< put in its place last, over whatever else was shown

private:
    std::any m_block;
};

// The usual places of a result.
inline void ResultInData(Outcome& outcome)
{
    outcome.event.data.result = outcome.result;
}

inline void ResultInValue(Outcome& outcome)
{
    outcome.event.value = outcome.result;
}

template <auto Address> void ResultInBlock(Outcome& outcome)
{
    outcome.Block(Address).result = outcome.result;
}

/// The usual meaning of an answer's status.
inline int OkOrRefused(uint16_t status)
{
    return status == KX_STATUS_OK ? KX_RESULT_OK : KX_RESULT_REFUSED;
}

/// Which of its failures a sender stores as the last error. The send path stores its own in any case.
enum class Records { Nothing, AllButSend, All };

/// What the log says of an answer that matches no request, and of one that matches another family's.
struct Wording {
    const char* unknownTransId = "cannot find transid.";
    const char* wrongKind = "invalid cmd type.";
};

/// A row begins with what every family has; the modifiers say how it departs from the usual.
struct Family {
    static constexpr uint32_t kNoKind = 0;  ///< never pending: one-way, or only ever received
    static constexpr uint8_t kPeerType = 0; ///< addressed to whatever the connection's peer is

    struct Events {
        uint32_t category;
        int32_t request;
        int32_t answer; ///< and time-out
    };

    MsgType request;
    uint32_t kind; ///< marks a pending request as this family's
    Events events;
    uint16_t refusal = KX_STATUS_DECLINE;
    uint8_t destination = kPeerType;
    Records records = Records::Nothing;
    int (*resultOf)(uint16_t status) = OkOrRefused;
    void (*placeResult)(Outcome&) = ResultInData;
    Wording wording = {};

private:
    // Clang evaluates this at compile time only if it stands before its users.
    template <class Field> constexpr Family With(Field Family::*field, Field value) const
    {
        Family row = *this;
        row.*field = value;
        return row;
    }

public:
    constexpr Family RefusingWith(uint16_t status) const { return With(&Family::refusal, status); }
    constexpr Family SentTo(uint8_t deviceType) const { return With(&Family::destination, deviceType); }
    constexpr Family Recording(Records which) const { return With(&Family::records, which); }
    constexpr Family JudgedBy(int (*judge)(uint16_t)) const { return With(&Family::resultOf, judge); }
    constexpr Family Reporting(void (*place)(Outcome&)) const { return With(&Family::placeResult, place); }
    constexpr Family Worded(Wording texts) const { return With(&Family::wording, texts); }
};

/// A peer's request before the host. The answer stands at the family's refusal until the host accepts.
class Consultation {
public:
    using Raise = FunctionRef<std::optional<int>(uint32_t id, KXHostEvent&)>;

    Consultation(const Family& family, CKXMsg& answer, Raise raise)
        : event(MakeEvent(family.events.category, family.events.request)), m_refusal(family.refusal),
          m_answer(answer), m_raise(raise)
    {
        Refuse();
    }

    /// Shows `event` to the host, sets the answer's status by the host's result and returns that result.
    /// May be repeated.
    int Ask(uint32_t id = 0)
    {
        const std::optional<int> result = m_overtaken ? std::nullopt : m_raise(id, event);
        m_overtaken = !result;
        m_answer.header.status = result == KX_RESULT_OK ? uint16_t{KX_STATUS_OK} : m_refusal;
        return result.value_or(KX_RESULT_OTHER);
    }

    bool Accepts(uint32_t id = 0) { return Ask(id) == KX_RESULT_OK; }
    void Refuse() { m_answer.header.status = m_refusal; }

    /// The registration or the instance ended while the host had the request. Nothing is answered then.
    bool IsOvertaken() const { return m_overtaken; }

    KXHostEvent event;

private:
    uint16_t m_refusal;
    CKXMsg& m_answer;
    Raise m_raise;
    bool m_overtaken = false;
};

/// Puts a record into an event: its address if `member` is a pointer, else a copy.
template <class Member, class Record>
void Show(KXHostEvent& event, Member KXEventData::*member, Record& record)
{
    if constexpr (std::is_pointer_v<Member>)
        event.data.*member = &record;
    else
        event.data.*member = record;
}

// The usual ways to put a request before the host, for CKXConnUser::Serve.

inline auto Asking()
{
    return [](Consultation& host, auto&, auto&) { host.Ask(); };
}

template <class Member> auto Asking(Member KXEventData::*shown)
{
    return [shown](Consultation& host, auto& request, auto&) {
        Show(host.event, shown, request.body);
        host.Ask();
    };
}

/// A host that accepts has written the answer's record into the event, over the request's.
template <class Ask, class Member> auto Taking(Member KXEventData::*written, Ask ask)
{
    return [written, ask](Consultation& host, auto& request, auto& answer) {
        ask(host, request, answer);
        if (answer.IsOk())
            answer.body = host.event.data.*written;
    };
}

/// The usual way to hand on the record of an answer, for CKXConnUser::Complete: only on success.
template <class Member> auto Showing(Member KXEventData::*shown)
{
    return [shown](Outcome& outcome, auto& answer) {
        if (outcome.result == KX_RESULT_OK)
            Show(outcome.event, shown, answer.body);
    };
}

/// The same for an event that points to a block, in which `info` follows the result.
template <class Block> auto ShowingInBlock(Block* KXEventData::*address)
{
    return [address](Outcome& outcome, auto& answer) {
        if (outcome.result == KX_RESULT_OK)
            outcome.Block(address).info = answer.body;
    };
}

} // namespace kx
