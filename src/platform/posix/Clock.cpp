#include "platform/Clock.h"

namespace kx::platform {

std::tm LocalTime(std::time_t time)
{
    tzset(); // localtime_r alone would not notice that the zone was changed
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

} // namespace kx::platform
