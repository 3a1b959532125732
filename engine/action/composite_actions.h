#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/action/action_interval.h"

namespace kiln {

using FiniteTimeActions = std::vector<std::shared_ptr<FiniteTimeAction>>;

// One part of a composite action. Interval actions, most parts, are stepped
// through their final step and end check, without a virtual call.
class ActionPart {
public:
    explicit ActionPart(std::shared_ptr<FiniteTimeAction> action);
    FiniteTimeAction& action() const { return *action_; }
    float step(float dt) const { return interval_ ? interval_->step(dt) : action_->step(dt); }
    bool isDone() const { return interval_ ? interval_->isDone() : action_->isDone(); }

private:
    std::shared_ptr<FiniteTimeAction> action_;
    ActionInterval* interval_;  // the same action when it is an interval one, else null
};
using ActionParts = std::vector<ActionPart>;

// Waits; useful as a step of a sequence.
class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
    std::shared_ptr<Action> clone() const override;
};

// Runs its steps one after another; the time one step leaves over goes to the
// next in the same frame. Stops at once when it is removed from inside a step.
class Sequence : public FiniteTimeAction {
public:
    static std::shared_ptr<Sequence> create(FiniteTimeActions actions);
    explicit Sequence(FiniteTimeActions actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    bool isDone() const override { return current_ == actions_.size(); }
    std::shared_ptr<Action> clone() const override;
    bool listRunningIntervals(RunningIntervals& out) override;

private:
    ActionParts actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; done when the longest is.
class Spawn : public FiniteTimeAction {
public:
    static std::shared_ptr<Spawn> create(FiniteTimeActions actions);
    explicit Spawn(FiniteTimeActions actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    bool isDone() const override { return running_ == 0; }
    std::shared_ptr<Action> clone() const override;
    bool listRunningIntervals(RunningIntervals& out) override;

private:
    struct Branch {
        ActionPart part;
        bool finished = true;
    };
    std::vector<Branch> actions_;
    std::size_t running_ = 0;
};

// Runs its action a number of times, restarting it from the target's state then.
class Repeat : public FiniteTimeAction {
public:
    // nullptr without an action.
    static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> action, unsigned times);
    Repeat(std::shared_ptr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    bool isDone() const override { return count_ == times_; }
    std::shared_ptr<Action> clone() const override;
    bool listRunningIntervals(RunningIntervals& out) override;

private:
    ActionPart action_;
    unsigned times_;
    unsigned count_ = 0;
    bool cycleStarted_ = false;
};

// Restarts its action whenever it ends. A cycle that takes no time runs once a frame.
class RepeatForever : public Action {
public:
    // nullptr without an action.
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<FiniteTimeAction> action);
    explicit RepeatForever(std::shared_ptr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    std::shared_ptr<Action> clone() const override;
    bool listRunningIntervals(RunningIntervals& out) override;

private:
    ActionPart action_;
};

}  // namespace kiln
