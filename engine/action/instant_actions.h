#pragma once

#include <functional>
#include <memory>

#include "engine/action/action.h"

namespace kiln {

// Happens in one go, in the frame its turn comes, and takes no time.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool done_ = false;
};

// Sets the flip of a Sprite target; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static std::shared_ptr<FlipX> create(bool flipped);
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;

private:
    bool flipped_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create();
    std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create();
    std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;
};

class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

// Takes the target out of its parent and cleans it up (stops its actions and schedules).
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create();
    std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;
};

}  // namespace kiln
