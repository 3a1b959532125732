#include "engine/base/clock.h"

#include <chrono>

namespace kiln {

std::string timeText(std::time_t time, const char* format, TimeZone zone) {
    std::tm parts{};
    if (zone == TimeZone::Utc) {
        gmtime_r(&time, &parts);
    } else {
        localtime_r(&time, &parts);
    }
    char buffer[64];
    return std::strftime(buffer, sizeof buffer, format, &parts) > 0 ? buffer : "";
}

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace kiln
