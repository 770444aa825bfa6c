// Every request family is a row of these tables, once for each direction that it has. FamilyTest.cpp takes
// each row through the exports and the scripted peer, a door unit.
#pragma once

#include "support/Fixture.h"

namespace kxtest {

/// The cseq to write in the bodies of a row.
constexpr uint32_t kCseq = 777;

using Inspect = std::function<void(KXHostEvent&)>;

/// A request that the host sends.
struct Sent {
    const char* name;
    uint32_t type; ///< of the request
    std::function<int(uint32_t instance, uint32_t connection, uint32_t* transId)> send;
    std::string request; ///< the body, to the byte
    uint32_t category;
    int32_t code;
    bool recordsLastError;
    std::string answer = {};   ///< a body for the peer's answer
    Inspect expectAnswer = {}; ///< what the host finds of it after a 200; its content matters if this is set
    std::function<int(const KXHostEvent&)> result = [](const KXHostEvent& event) {
        return event.data.result;
    };
    int accepted = KX_RESULT_OK;
    int refused = KX_RESULT_REFUSED;
};

/// A request that the peer sends.
struct Served {
    const char* name;
    uint32_t type; ///< of the request
    std::string request;
    uint32_t category;
    int32_t code;
    Inspect consult; ///< checks what the host is shown, and writes what it answers
    uint16_t refusal;
    std::string accepted = {}; ///< the bodies of the two answers, to the byte
    std::string refused = {};
    bool readsContent = true;
};

class SentFamily : public RegisteredTest, public testing::WithParamInterface<Sent> {
protected:
    /// Sends the request, checks its bytes and returns it.
    Message Request();
    /// The event that ends `request`, which must have that result. Call React first.
    void ExpectOutcome(const Message& request, int result);
    void React(Inspect inspect = {});

    int m_result = 0;
};

class ServedFamily : public RegisteredTest, public testing::WithParamInterface<Served> {
protected:
    Message Request() const { return {GetParam().type, kCseq, kAuth, 0, GetParam().request}; }
    void Exchange(int hostResult, uint16_t status, const std::string& answer);
};

inline const auto kByName = [](const auto& row) { return std::string(row.param.name); };

inline void PrintTo(const Sent& row, std::ostream* out)
{
    *out << row.name;
}

inline void PrintTo(const Served& row, std::ostream* out)
{
    *out << row.name;
}

/// The `send` of an export that takes one record.
template <class Record> auto Calling(int (*send)(uint32_t, uint32_t, uint32_t*, const Record*), Record record)
{
    return [=](uint32_t instance, uint32_t connection, uint32_t* transId) {
        return send(instance, connection, transId, &record);
    };
}

} // namespace kxtest
