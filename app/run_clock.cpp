/*
 * A run's time is its start plus its jumps plus elapsed time, summed from ticks or read from the
 * steady clock, which system clock changes do not move.
 */
#include "app/run_clock.h"

namespace milfos::app {

RunClock::RunClock(double start, Follows follows)
    : start_(start), follows_(follows), realStart_(std::chrono::steady_clock::now()) {}

double RunClock::now() const {
    double elapsed =
        follows_ == Follows::GameTime
            ? gameTime_
            : std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
    return start_ + offset_ + elapsed;
}

void RunClock::tick(double seconds) {
    gameTime_ += seconds;
}

}  // namespace milfos::app
