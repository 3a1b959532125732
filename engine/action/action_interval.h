#pragma once

#include <algorithm>

#include "engine/action/action.h"

namespace kiln {

// An action that spreads a change over its duration. Subclasses write the
// state for a progress in [0, 1]; progress 1 is the exact end state.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Final and here, so composites that know a part is an interval step it
    // inline, without a virtual call.
    float step(float dt) final {
        if (done_) {
            return dt;
        }
        if (runsOn(dt)) {
            advance(dt);
            return 0;
        }
        double remaining = duration_ - elapsed_;
        elapsed_ = duration_;
        done_ = true;
        update(1);
        return static_cast<float>(std::max(std::max(dt, 0.0f) - remaining, 0.0));
    }
    // Whether a step of dt leaves it running; if so, advance(dt) is that step.
    bool runsOn(float dt) const {
        double time = std::max(dt, 0.0f);
        return !done_ && !(time + kTimeEpsilon >= duration_ - elapsed_);
    }
    void advance(float dt) {
        elapsed_ += std::max(dt, 0.0f);
        update(static_cast<float>(elapsed_ / duration_));
    }
    bool isDone() const final { return done_; }
    virtual void update(float progress) = 0;
    std::shared_ptr<ActionInterval> cloneInterval() const;
    bool listRunningIntervals(RunningIntervals& out) final { return out.add(this); }

protected:
    explicit ActionInterval(float duration);

private:
    // Rounding of summed frame times must not leave a sliver of an action for the next frame.
    static constexpr double kTimeEpsilon = 1e-6;

    double elapsed_ = 0;  // double: long actions stepped at 1/60 s must not drift
    bool done_ = false;
};

}  // namespace kiln
