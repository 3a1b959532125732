/*
 * Formats a moment as text through the reentrant C time calls, and reads the system's wall clock
 * in fractional seconds.
 */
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
    // The callers' formats are checked where they are written.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
#pragma GCC diagnostic pop
    // strftime returns 0 when the text and its terminator do not fit in 64 bytes, so the result is
    // then empty.
    return std::string(buffer, length);
}

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace kiln
