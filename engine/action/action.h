#pragma once

#include <memory>

#include "engine/action/running_intervals.h"

namespace kiln {

class Node;

// A timed change of a node, driven by dt. step() consumes time and returns
// what it did not use once it is done, so a sequence hands the leftover to its
// next step and long chains never drift; the end state is written exactly.
class Action {
public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds; returns the unused part of dt (0 while running).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual std::shared_ptr<Action> clone() const = 0;
    // Adds the intervals it is made of right now to `out`, in the order it
    // steps them, when stepping just those is all it does until one of them
    // ends; false when it cannot say, as by default.
    virtual bool listRunningIntervals(RunningIntervals& out);

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
};

}  // namespace kiln
