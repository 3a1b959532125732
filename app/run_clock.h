#pragma once

#include <chrono>

#include "engine/base/clock.h"

namespace milfos::app {

// The wall clock of a run: it starts at a chosen time and then follows either
// real time (in a window) or game time (headless, advanced frame by frame).
// A script can make it jump forward.
class RunClock final : public kiln::Clock {
public:
    enum class Follows { RealTime, GameTime };
    RunClock(double start, Follows follows);

    double now() const override;
    // Headless: one frame of game time has passed.
    void tick(double seconds);
    void jump(double seconds) { offset_ += seconds; }

private:
    double start_;
    Follows follows_;
    double offset_ = 0;
    double gameTime_ = 0;
    std::chrono::steady_clock::time_point realStart_;
};

}  // namespace milfos::app
