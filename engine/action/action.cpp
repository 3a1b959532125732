/*
 * Holds an action's target from start to stop, when it becomes null.
 */
#include "engine/action/action.h"

namespace kiln {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::listRunningIntervals(RunningIntervals&) {
    return false;
}

}  // namespace kiln
