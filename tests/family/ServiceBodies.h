// Texts that the tests of the service requests share.
#pragma once

#include "family/FamilyTable.h"

namespace kxtest {

/// A console asks this unit.
constexpr const char* kConsoleToUnit =
    "<from><display-name>Desk</display-name><device-id>N0001</device-id><host>10.0.0.4</host>"
    "<end-type>54</end-type></from><to><device-id>R0001</device-id><end-type>51</end-type></to>";

constexpr const char* kOkCode = "<ret-code>200</ret-code><ret-description>OK</ret-description>";
constexpr const char* kDeclineCode = "<ret-code>603</ret-code><ret-description>Decline</ret-description>";

inline auto IsParty(uint8_t deviceType, const char* name, const char* host, const char* deviceId)
{
    using testing::StrEq;
    return testing::FieldsAre(deviceType, StrEq(name), StrEq(host), StrEq(deviceId));
}

inline void ExpectConsoleToUnit(const KXHostEvent& event)
{
    EXPECT_THAT(event.from, IsParty(54, "Desk", "10.0.0.4", "N0001"));
    EXPECT_THAT(event.to, IsParty(51, "", "", "R0001"));
}

/// A body of the system category as the library writes it.
inline std::string SystemBody(const std::string& action, const std::string& content = {},
                              const std::string& endpoints = {})
{
    return Body(Head("System", action, kCseq) + endpoints, content);
}

} // namespace kxtest
