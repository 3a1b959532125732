/*
 * Prepares an interval to run: a negative duration counts as 0, and each start clears the progress
 * of the last run.
 */
#include "engine/action/action_interval.h"

#include <algorithm>

namespace kiln {

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(std::max(duration, 0.0f)) {}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

std::shared_ptr<ActionInterval> ActionInterval::cloneInterval() const {
    // The static cast relies on every subclass's clone returning an ActionInterval.
    return std::static_pointer_cast<ActionInterval>(clone());
}

}  // namespace kiln
