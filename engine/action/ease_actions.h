#pragma once

#include <memory>

#include "engine/action/action_interval.h"

namespace kiln {

// Runs an interval action on a reshaped time curve; the end state is the inner one's.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    explicit EaseAction(std::shared_ptr<ActionInterval> inner);
    // Maps progress in [0, 1) onto the inner action's progress.
    virtual float ease(float progress) const = 0;

    std::shared_ptr<ActionInterval> inner_;
};

// Fast start, slow end: progress^(1/rate).
class EaseOut : public EaseAction {
public:
    // nullptr without an action.
    static std::shared_ptr<EaseOut> create(std::shared_ptr<ActionInterval> inner, float rate);
    EaseOut(std::shared_ptr<ActionInterval> inner, float rate);
    std::shared_ptr<Action> clone() const override;

protected:
    float ease(float progress) const override;

private:
    float rate_;
};

class EaseSineOut : public EaseAction {
public:
    // nullptr without an action.
    static std::shared_ptr<EaseSineOut> create(std::shared_ptr<ActionInterval> inner);
    explicit EaseSineOut(std::shared_ptr<ActionInterval> inner) : EaseAction(std::move(inner)) {}
    std::shared_ptr<Action> clone() const override;

protected:
    float ease(float progress) const override;
};

class EaseExponentialOut : public EaseAction {
public:
    // nullptr without an action.
    static std::shared_ptr<EaseExponentialOut> create(std::shared_ptr<ActionInterval> inner);
    explicit EaseExponentialOut(std::shared_ptr<ActionInterval> inner)
        : EaseAction(std::move(inner)) {}
    std::shared_ptr<Action> clone() const override;

protected:
    float ease(float progress) const override;
};

}  // namespace kiln
