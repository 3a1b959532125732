/*
 * Reads the system clock as fractional seconds; system time adjustments show through.
 */
#include "engine/base/clock.h"

#include <chrono>

namespace kiln {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace kiln
