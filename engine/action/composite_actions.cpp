/*
 * Combines finite actions so that they run in order, side by side or repeated, and hands unused
 * frame time along. Composites nest because they share one contract: step takes the frame's time
 * and returns what it did not use, or 0 while still running. A composite starts its children,
 * steps them, and stops each as it ends, before starting the next. A child's step may stop the
 * whole composite, which shows as a null target_, so that is checked after each child step.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace kiln {

namespace {

// Null actions are dropped here, so the rest of the code can dereference its parts freely. The
// braces build either a plain ActionPart or a Branch, whose finished flag keeps its default of
// true.
template <typename Part>
std::vector<Part> partsOf(FiniteTimeActions actions) {
    std::vector<Part> parts;
    parts.reserve(actions.size());
    for (auto& action : actions) {
        if (action) {
            parts.push_back(Part{ActionPart(std::move(action))});
        }
    }
    return parts;
}

// The cast is unchecked: it relies on the clone of a finite action being finite too.
std::shared_ptr<FiniteTimeAction> cloneOf(const ActionPart& part) {
    return std::static_pointer_cast<FiniteTimeAction>(part.action().clone());
}

template <typename Part, typename Projection = std::identity>
FiniteTimeActions cloneAll(const std::vector<Part>& parts, Projection projection = {}) {
    FiniteTimeActions copies;
    copies.reserve(parts.size());
    for (const auto& part : parts) {
        copies.push_back(cloneOf(std::invoke(projection, part)));
    }
    return copies;
}

}  // namespace

// The cast reads action_, so that member has to stay declared before interval_.
ActionPart::ActionPart(std::shared_ptr<FiniteTimeAction> action)
    : action_(std::move(action)), interval_(dynamic_cast<ActionInterval*>(action_.get())) {}

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_shared<DelayTime>(duration);
}

std::shared_ptr<Action> DelayTime::clone() const {
    return create(duration_);
}

std::shared_ptr<Sequence> Sequence::create(FiniteTimeActions actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(FiniteTimeActions actions)
    : FiniteTimeAction(0), actions_(partsOf<ActionPart>(std::move(actions))) {
    for (const auto& part : actions_) {
        duration_ += part.action().getDuration();
    }
}

// No step starts here: each is started when its turn comes, so it sees the target as the previous
// step left it. With no steps the sequence is done at once.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_].action().stop();
    }
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

// With steps of 0.1 and 0.5 s and dt 0.25, the first ends and returns 0.15, the second starts and
// uses that, and the result is 0.
float Sequence::step(float dt) {
    while (current_ < actions_.size()) {
        const ActionPart& part = actions_[current_];
        if (!currentStarted_) {
            part.action().startWithTarget(target_);
            currentStarted_ = true;
        }
        dt = part.step(dt);
        // target_ goes first: after a stop from inside, the step has already been stopped, and
        // going on would start the next one on a null target.
        if (!target_ || !part.isDone()) {
            return 0;  // still running, or stopped from inside the step
        }
        part.action().stop();
        currentStarted_ = false;
        ++current_;
    }
    return dt;
}

std::shared_ptr<Action> Sequence::clone() const {
    return create(cloneAll(actions_));
}

bool Sequence::listRunningIntervals(RunningIntervals& out) {
    return currentStarted_ && current_ < actions_.size() &&
           actions_[current_].action().listRunningIntervals(out);
}

std::shared_ptr<Spawn> Spawn::create(FiniteTimeActions actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(FiniteTimeActions actions)
    : FiniteTimeAction(0), actions_(partsOf<Branch>(std::move(actions))) {
    for (const Branch& branch : actions_) {
        duration_ = std::max(duration_, branch.part.action().getDuration());
    }
}

// All branches start together, unlike the steps of a sequence.
void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    running_ = actions_.size();
    for (Branch& branch : actions_) {
        branch.finished = false;
    }
    for (const Branch& branch : actions_) {
        branch.part.action().startWithTarget(target);
    }
}

// A branch is marked before its stop is called, so a nested call skips it. Branches that ended
// earlier are not stopped twice.
void Spawn::stop() {
    for (Branch& branch : actions_) {
        if (!branch.finished) {
            branch.finished = true;
            branch.part.action().stop();
        }
    }
    running_ = 0;
    FiniteTimeAction::stop();
}

// Each branch gets the full dt. The leftover is that of the branch that ended last: with 0.1 and
// 0.3 s to go and dt 0.5 they leave 0.4 and 0.2, so 0.2 is returned.
float Spawn::step(float dt) {
    float leftover = dt;
    for (Branch& branch : actions_) {
        if (branch.finished) {
            continue;
        }
        float left = branch.part.step(dt);
        // stop() has zeroed running_ by now, so counting this branch down would wrap it around.
        if (!target_) {
            return 0;
        }
        if (branch.part.isDone()) {
            branch.part.action().stop();
            branch.finished = true;
            --running_;
            leftover = std::min(leftover, left);
        }
    }
    return running_ == 0 ? leftover : 0;
}

std::shared_ptr<Action> Spawn::clone() const {
    return create(cloneAll(actions_, &Branch::part));
}

// On false, out may already hold intervals of earlier branches.
bool Spawn::listRunningIntervals(RunningIntervals& out) {
    return std::all_of(actions_.begin(), actions_.end(), [&out](const Branch& branch) {
        return branch.finished || branch.part.action().listRunningIntervals(out);
    });
}

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    return std::make_shared<Repeat>(std::move(action), times);
}

// The duration is read in the base initializer, which runs before the action is moved into its
// member.
Repeat::Repeat(std::shared_ptr<FiniteTimeAction> action, unsigned times)
    : FiniteTimeAction(action->getDuration() * static_cast<float>(times)),
      action_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    count_ = 0;
    cycleStarted_ = false;
}

void Repeat::stop() {
    if (cycleStarted_) {
        action_.action().stop();
    }
    cycleStarted_ = false;
    FiniteTimeAction::stop();
}

// One call can finish several cycles: 0.2 s cycles with dt 0.5 complete two and put 0.1 into the
// third. Zero times returns dt untouched.
float Repeat::step(float dt) {
    while (count_ < times_) {
        if (!cycleStarted_) {
            action_.action().startWithTarget(target_);
            cycleStarted_ = true;
        }
        dt = action_.step(dt);
        if (!target_ || !action_.isDone()) {
            return 0;
        }
        action_.action().stop();
        cycleStarted_ = false;
        ++count_;
    }
    return dt;
}

std::shared_ptr<Action> Repeat::clone() const {
    return create(cloneOf(action_), times_);
}

bool Repeat::listRunningIntervals(RunningIntervals& out) {
    return cycleStarted_ && action_.action().listRunningIntervals(out);
}

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<FiniteTimeAction> action) {
    if (!action) {
        return nullptr;
    }
    return std::make_shared<RepeatForever>(std::move(action));
}

RepeatForever::RepeatForever(std::shared_ptr<FiniteTimeAction> action)
    : action_(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_.action().startWithTarget(target);
}

void RepeatForever::stop() {
    // The action runs whenever target_ is set, so no separate flag is needed; this has to come
    // before the base stop.
    if (target_) {
        action_.action().stop();
    }
    Action::stop();
}

float RepeatForever::step(float dt) {
    for (;;) {
        float left = action_.step(dt);
        if (!target_ || !action_.isDone()) {
            return 0;
        }
        action_.action().stop();
        action_.action().startWithTarget(target_);
        // An instant action leaves all of dt, so without this test the loop would not end. The
        // restart above comes first so that the next frame finds a started action.
        if (left >= dt) {
            return 0;  // the cycle took no time: the next one waits for the next frame
        }
        dt = left;
    }
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return create(cloneOf(action_));
}

bool RepeatForever::listRunningIntervals(RunningIntervals& out) {
    return target_ && action_.action().listRunningIntervals(out);
}

}  // namespace kiln
