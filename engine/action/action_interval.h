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
    bool isDone() const final { return done_; }
    virtual void update(float progress) = 0;
    std::shared_ptr<ActionInterval> cloneInterval() const;

protected:
    explicit ActionInterval(float duration);

private:
    // Rounding of summed frame times must not leave a sliver of an action for the next frame.
    static constexpr double kTimeEpsilon = 1e-6;

    double elapsed_ = 0;  // double: long actions stepped at 1/60 s must not drift
    bool done_ = false;
};

}  // namespace kiln
