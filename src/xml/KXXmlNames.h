// The fixed vocabulary of bodies: reason phrases, and the names of messages in the flat form.
#pragma once

#include "runtime/KXWireHeader.h"

#include <string>
#include <string_view>

namespace kx {

/// Empty for a status without a phrase, as 801 to 811 are.
std::string_view GetResponsePhrase(uint16_t status);

/// "QDW_TO_QRW_INVITE_REQ" and the like. Only the directions that peers know have a name; any other
/// type word gives the empty text.
std::string GetCallMsgName(TypeWord word);
std::string GetRegMsgName(TypeWord word);
std::string GetKeepAliveMsgName(TypeWord word);
std::string GetUnlockMsgName(TypeWord word);
std::string GetMonitorMsgName(TypeWord word);
std::string GetAlarmMsgName(TypeWord word);
std::string GetNtpMsgName(TypeWord word);
std::string GetPasswordMsgName(TypeWord word);
std::string GetExtensionMsgName(TypeWord word);

} // namespace kx
