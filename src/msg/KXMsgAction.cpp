// The "action" of the block form. Peers see these texts, so their mixed case and spelling stay.
#include "msg/KXMsg.h"

namespace kx {
namespace {

struct CommandName {
    MsgType type;
    const char* name;
    bool isAnswered = true; ///< then it is "... request", and the next command "... response"
};

constexpr CommandName kCommandNames[] = {
    {{Category::System, 1}, "device query"},
    {{Category::System, 3}, "ntp"},
    {{Category::System, 7}, "reset pwd"},
    {{Category::System, 9}, "notify"},
    {{Category::System, 11}, "extention"},
    {{Category::System, 13}, "password login"},
    {{Category::System, 15}, "password change"},
    {{Category::System, 17}, "area query"},
    {{Category::System, 19}, "get tmp account"},
    {{Category::System, 21}, "grant config"},
    {{Category::System, 23}, "get QJRW"},
    {{Category::Register, 1}, "register"},
    {{Category::Register, 3}, "heart beat"},
    {{Category::Register, 5}, "unregister"},
    {{Category::Control, 1}, "unlock"},
    {{Category::Control, 3}, "event"},
    {{Category::Alarm, 1}, "alarm"},
    {{Category::Alarm, 7}, "alarm"},
    {{Category::Alarm, 9}, "zone query"},
    {{Category::Alarm, 11}, "set alarm"},
    {{Category::Monitor, 1}, "start monitor"},
    {{Category::Monitor, 3}, "stop monitor"},
    {{Category::Monitor, 5}, "start shout"},
    {{Category::Monitor, 7}, "stop shout"},
    {{Category::Authority, 1}, "set card"},
    {{Category::Authority, 3}, "get card"},
    {{Category::Call, 1}, "Invite"},
    {{Category::Call, 3}, "ack", false},
    {{Category::Call, 4}, "preview"},
    {{Category::Call, 6}, "leave word"},
    {{Category::Call, 8}, "Cancel"},
    {{Category::Call, 10}, "Bye"},
};

const char* DeviceWord(uint8_t deviceType)
{
    switch (deviceType) {
    case KX_DEVICE_QJRW:
        return "qjrw";
    case KX_DEVICE_QLDW:
        return "qldw";
    case KX_DEVICE_QKW:
        return "qkw";
    case KX_DEVICE_QRW:
        return "qrw";
    case KX_DEVICE_QDW:
        return "qdw";
    case KX_DEVICE_QMW:
        return "qmw";
    case KX_DEVICE_QNW:
        return "qnw";
    default:
        return "unk";
    }
}

} // namespace

std::string CKXMsg::BuildActionName(TypeWord word)
{
    const std::string devices =
        std::string(DeviceWord(word.source)) + " to " + DeviceWord(word.destination) + " ";
    bool categoryHasNames = false;
    for (const CommandName& command : kCommandNames) {
        if (word.type == command.type)
            return devices + command.name + (command.isAnswered ? " request" : "");
        if (command.isAnswered && word.type == command.type.Answer())
            return devices + command.name + " response";
        categoryHasNames = categoryHasNames || word.type.category == command.type.category;
    }
    return categoryHasNames ? devices + "unknown" : "Unknown";
}

} // namespace kx
