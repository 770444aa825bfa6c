// What the session tests share: the two parties, their media, and ways to meddle with the library.
#pragma once

#include "support/Fixture.h"

#include <future>

namespace kx {
class CKXConnUser;
}

namespace kxtest {

// The children of "from" or "to". Over UDP the unit does not know its address.
inline const std::string kUnit =
    "<display-name>Flat 1</display-name><device-id>R0001</device-id><host>0.0.0.0</host><end-type>51</end-type>";
inline const std::string kDoor = "<device-id>D0001</device-id><host>127.0.0.1</host><end-type>52</end-type>";
inline const std::string kUnitToDoor = Tag("from", kUnit) + Tag("to", kDoor);
inline const std::string kDoorToUnit = Tag("from", kDoor) + Tag("to", kUnit);

inline constexpr PartyInfo kSideDoor{KX_DEVICE_QDW, "Side", "10.0.0.8", "D0002"};
inline const std::string kUnitToSideDoor =
    Tag("from", kUnit) +
    "<to><display-name>Side</display-name><device-id>D0002</device-id><host>10.0.0.8</host>"
    "<end-type>52</end-type></to>";

/// The peer's half of a session id.
constexpr uint64_t kHighWord = uint64_t{77} << 32;

/// While it lives, the thread that runs timers and handlers stands still and the test does its work.
class Stepper {
public:
    explicit Stepper(kx::CKXConnUser& connection);
    ~Stepper();

    /// Fires, once, the timers that were armed for a millisecond.
    void Tick(int times = 1);
    void Deliver(const Message& message);

private:
    kx::CKXConnUser& m_connection;
    struct Pause;
    std::shared_ptr<Pause> m_pause;
};

class SessionTest : public RegisteredTest {
protected:
    kx::CKXConnUser& Connection() const;
    /// The next event, which must be this one of the matter `id`.
    HostEvent ExpectResult(uint32_t category, int32_t code, uint32_t id, int result);
    /// Runs `action` inside the callback for that code, and returns `reply` there.
    void When(int32_t code, std::function<void(uint32_t id)> action, int reply = KX_RESULT_OK);
};

} // namespace kxtest
