#pragma once

#include "engine/action/action.h"

namespace kiln {

// An action that spreads a change over its duration. Subclasses write the
// state for a progress in [0, 1]; progress 1 is the exact end state.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Final, so composites that know a part is an interval step it without a virtual call.
    float step(float dt) final;
    bool isDone() const final { return done_; }
    virtual void update(float progress) = 0;
    std::shared_ptr<ActionInterval> cloneInterval() const;

protected:
    explicit ActionInterval(float duration);

private:
    double elapsed_ = 0;  // double: long actions stepped at 1/60 s must not drift
    bool done_ = false;
};

}  // namespace kiln
