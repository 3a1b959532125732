#include "engine/action/action_interval.h"

#include <algorithm>

namespace kiln {

namespace {

// Rounding of summed frame times must not leave a sliver of an action for the next frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(std::max(duration, 0.0f)) {}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float ActionInterval::step(float dt) {
    if (done_) {
        return dt;
    }
    double remaining = duration_ - elapsed_;
    double time = std::max(dt, 0.0f);
    if (time + kTimeEpsilon >= remaining) {
        elapsed_ = duration_;
        done_ = true;
        update(1);
        return static_cast<float>(std::max(time - remaining, 0.0));
    }
    elapsed_ += time;
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

std::shared_ptr<ActionInterval> ActionInterval::cloneInterval() const {
    return std::static_pointer_cast<ActionInterval>(clone());
}

}  // namespace kiln
