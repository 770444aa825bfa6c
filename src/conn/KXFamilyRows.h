// The request families. KXConnUserDispatch.cpp joins each row to its handlers.
#pragma once

#include "conn/KXFamily.h"
#include "msg/KXMsgType.h"

namespace kx::family {

// Family{{category, request command}, request kind, {event category, request code, answer code}}

inline constexpr Family kUnRegister =
    Family{msg::kUnRegister, 20, {KX_EVENT_UNREGISTRATION, KX_CODE_REQUEST, KX_CODE_ANSWER}}
        .RefusingWith(KX_STATUS_REFUSED)
        .Reporting(ResultInValue)
        .Worded({"not find transid.", "invalid command type."});

// Service requests

inline constexpr Family kAlarm =
    Family{{Category::Alarm, 1}, 9, {KX_EVENT_ALARM, KX_ALARM_REQUEST, KX_ALARM_ANSWER}}.SentTo(
        KX_DEVICE_QMW);

// Smart home, weather and arming

} // namespace kx::family
