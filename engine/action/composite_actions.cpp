#include "engine/action/composite_actions.h"

#include <algorithm>
#include <utility>

namespace kiln {

namespace {

FiniteTimeActions withoutNulls(FiniteTimeActions actions) {
    std::erase(actions, nullptr);
    return actions;
}

FiniteTimeActions cloneAll(const FiniteTimeActions& actions) {
    FiniteTimeActions copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) {
        copies.push_back(std::static_pointer_cast<FiniteTimeAction>(action->clone()));
    }
    return copies;
}

}  // namespace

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
    : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions))) {
    for (const auto& action : actions_) {
        duration_ += action->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

float Sequence::step(float dt) {
    while (current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(target_);
            currentStarted_ = true;
        }
        dt = action.step(dt);
        if (!target_ || !action.isDone()) {
            return 0;  // still running, or stopped from inside the step
        }
        action.stop();
        currentStarted_ = false;
        ++current_;
    }
    return dt;
}

std::shared_ptr<Action> Sequence::clone() const {
    return create(cloneAll(actions_));
}

std::shared_ptr<Spawn> Spawn::create(FiniteTimeActions actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(FiniteTimeActions actions)
    : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions))) {
    for (const auto& action : actions_) {
        duration_ = std::max(duration_, action->getDuration());
    }
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    running_ = actions_.size();
    for (const auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    running_ = 0;
    FiniteTimeAction::stop();
}

float Spawn::step(float dt) {
    float leftover = dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction& action = *actions_[i];
        float left = action.step(dt);
        if (!target_) {
            return 0;
        }
        if (action.isDone()) {
            action.stop();
            finished_[i] = true;
            --running_;
            leftover = std::min(leftover, left);
        }
    }
    return running_ == 0 ? leftover : 0;
}

std::shared_ptr<Action> Spawn::clone() const {
    return create(cloneAll(actions_));
}

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    return std::make_shared<Repeat>(std::move(action), times);
}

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
        action_->stop();
    }
    cycleStarted_ = false;
    FiniteTimeAction::stop();
}

float Repeat::step(float dt) {
    while (count_ < times_) {
        if (!cycleStarted_) {
            action_->startWithTarget(target_);
            cycleStarted_ = true;
        }
        dt = action_->step(dt);
        if (!target_ || !action_->isDone()) {
            return 0;
        }
        action_->stop();
        cycleStarted_ = false;
        ++count_;
    }
    return dt;
}

std::shared_ptr<Action> Repeat::clone() const {
    return create(std::static_pointer_cast<FiniteTimeAction>(action_->clone()), times_);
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
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) {
        action_->stop();
    }
    Action::stop();
}

float RepeatForever::step(float dt) {
    for (;;) {
        float left = action_->step(dt);
        if (!target_ || !action_->isDone()) {
            return 0;
        }
        action_->stop();
        action_->startWithTarget(target_);
        if (left >= dt) {
            return 0;  // the cycle took no time: the next one waits for the next frame
        }
        dt = left;
    }
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return create(std::static_pointer_cast<FiniteTimeAction>(action_->clone()));
}

}  // namespace kiln
