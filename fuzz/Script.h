// The form of an input. It is a list of steps with a separator between them, so that the fuzzer can
// lengthen one without spoiling the next. Any bytes are a valid script.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kxfuzz {

constexpr std::string_view kSeparator = "\n~";

inline std::vector<std::string_view> Steps(std::string_view script)
{
    std::vector<std::string_view> steps;
    while (!script.empty()) {
        steps.push_back(script.substr(0, script.find(kSeparator)));
        script.remove_prefix(std::min(script.size(), steps.back().size() + kSeparator.size()));
    }
    return steps;
}

/// A step's first byte. Its arguments follow, one byte each unless they say otherwise.
enum class Op : uint8_t {
    /// Side, category, command, status (two bytes), age, offset, mask, repeats; the rest is the body.
    /// Auth value, cseq and session id are right for what the unit sent `age` matters ago, until the mask
    /// is laid over the header byte at the offset.
    Message,
    Datagram,    ///< side; the rest arrives as it is
    Disconnect,  ///< side
    Act,         ///< side, action
    React,       ///< verdict, filler, amount, events to let pass, action: what the callback does from now on
    Tick,        ///< the timers that are due fire
    QueryAnswer, ///< status (two bytes); the rest is the body of an answer to each blocking query
    Multicast,   ///< seconds that pass, padding in fours, copies, offset that counts them; then the datagram
    Count
};

/// What stands between these in a body is repeated, so that a short input can make the longest message.
constexpr char kRepeatBegin = '{';
constexpr char kRepeatEnd = '}';

/// The unit is registered with both.
enum Side : uint8_t { kDoor, kServer, kSides };

constexpr uint32_t kAuth = 0x41555448;
constexpr const char* kUnitId = "R0001";
constexpr const char* kPeerIds[kSides] = {"D0001", "M0001"};

/// The bytes of one step. Past their end it reads zeros.
class Step {
public:
    explicit Step(std::string_view bytes) : m_rest(bytes) {}

    uint8_t Byte()
    {
        if (m_rest.empty())
            return 0;
        const auto byte = static_cast<uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return byte;
    }
    uint16_t Word()
    {
        const uint8_t high = Byte();
        return static_cast<uint16_t>(high << 8 | Byte());
    }
    template <class Item, size_t N> Item& Pick(Item (&items)[N]) { return items[Byte() % N]; }
    std::string_view Rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

} // namespace kxfuzz
