// What a call can wait for, and how its four ask-and-wait requests differ.
#pragma once

#include "msg/KXMsgType.h"
#include "runtime/KXTrace.h"

#include <kxstack/call.h>

#include <optional>

namespace kx::call {

/// Something that was sent, and that the peer must follow up within the request time-out.
struct Wait {
    size_t slot;      ///< its place in kWaits, and in each call
    const char* name; ///< in the log
    KXCallCode event; ///< reports its time-out; for a Request also its answer
    bool endsCall;    ///< after that event
};

inline constexpr Wait kInvitation{0, "request", KX_CALL_ENDED, true};
inline constexpr Wait kAcceptance{1, "ack", KX_CALL_ACKNOWLEDGED, true};

struct Request : Wait {
    MsgType type;
    std::optional<KXCallStatus> statusWhenGranted;
    // The wording of the log.
    const char* failurePrefix;
    const char* granted;
    const char* refused;
    LogLevel refusedLevel = LogLevel::Info;
};

inline constexpr Request kCancel{{2, "cancel", KX_CALL_CANCEL_ANSWER, true},
                                 msg::kCancel,
                                 std::nullopt,
                                 "() ",
                                 "cancel call ok.",
                                 "cancel call refused.",
                                 LogLevel::Error};

inline constexpr Request kPreview{{3, "preview", KX_CALL_PREVIEW_ANSWER, false},
                                  msg::kPreview,
                                  KX_CALL_STATUS_PREVIEWING,
                                  "() : ",
                                  "preview ok.",
                                  "preview refused."};

inline constexpr Request kLeaveMsg{{4, "leavemsg", KX_CALL_LEAVE_MSG_ANSWER, false},
                                   msg::kLeaveMsg,
                                   KX_CALL_STATUS_LEAVING_MSG,
                                   "() : ",
                                   "leavemsg ok.",
                                   "leavemsg refused."};

inline constexpr Request kBye{{5, "bye", KX_CALL_HANGUP_ANSWER, true},
                              msg::kBye,
                              std::nullopt,
                              "() : ",
                              "bye success.",
                              "bye refused."};

inline constexpr Wait kWaits[] = {kInvitation, kAcceptance, kCancel, kPreview, kLeaveMsg, kBye};

} // namespace kx::call
