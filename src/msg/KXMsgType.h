// The commands of the protocol. An answer is its request's Answer(). The commands of request families
// stand in their rows.
#pragma once

#include "runtime/KXWireHeader.h"

namespace kx::msg {

constexpr MsgType kPrevReg{Category::System, 1};
constexpr MsgType kNtp{Category::System, 3};
constexpr MsgType kTempAccount{Category::System, 19};

constexpr MsgType kRegister{Category::Register, 1};
constexpr MsgType kKeepAlive{Category::Register, 3};
constexpr MsgType kUnRegister{Category::Register, 5};

constexpr MsgType kUnlock{Category::Control, 1};
constexpr MsgType kEvent{Category::Control, 3};

constexpr MsgType kMonitorStart{Category::Monitor, 1};
constexpr MsgType kMonitorStop{Category::Monitor, 3};
constexpr MsgType kShoutStart{Category::Monitor, 5};
constexpr MsgType kShoutStop{Category::Monitor, 7};
constexpr MsgType kMonitorKeepAlive{Category::Monitor, 9};

constexpr MsgType kInfoPublish{Category::Info, 1}; ///< neither has an answer
constexpr MsgType kInfoConfirm{Category::Info, 3};

constexpr MsgType kInvite{Category::Call, 1};
constexpr MsgType kAck{Category::Call, 3}; ///< has no answer
constexpr MsgType kPreview{Category::Call, 4};
constexpr MsgType kLeaveMsg{Category::Call, 6};
constexpr MsgType kCancel{Category::Call, 8};
constexpr MsgType kBye{Category::Call, 10};
constexpr MsgType kCallKeepAlive{Category::Call, 12};

} // namespace kx::msg
