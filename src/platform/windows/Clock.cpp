#include "platform/Clock.h"

namespace kx::platform {

std::tm LocalTime(std::time_t time)
{
    _tzset(); // localtime_s alone would not notice that the zone was changed
    std::tm local{};
    localtime_s(&local, &time);
    return local;
}

} // namespace kx::platform
