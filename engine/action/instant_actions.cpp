/*
 * One-shot actions built on a single step: the first step() after a start runs execute(), and
 * later ones do nothing. The whole dt is handed back, so a sequence can go on in the same frame.
 * startWithTarget() clears the flag, which lets a repeated action fire again.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace kiln {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

float ActionInstant::step(float dt) {
    if (!done_) {
        // Set before execute(), so code called from there already sees the action as done.
        done_ = true;
        execute();
    }
    return dt;
}

std::shared_ptr<FlipX> FlipX::create(bool flipped) {
    return std::make_shared<FlipX>(flipped);
}

std::shared_ptr<Action> FlipX::clone() const {
    return create(flipped_);
}

void FlipX::execute() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
        sprite->setFlippedX(flipped_);
    }
}

std::shared_ptr<Show> Show::create() {
    return std::make_shared<Show>();
}

std::shared_ptr<Action> Show::clone() const {
    return create();
}

void Show::execute() {
    target_->setVisible(true);
}

std::shared_ptr<Hide> Hide::create() {
    return std::make_shared<Hide>();
}

std::shared_ptr<Action> Hide::clone() const {
    return create();
}

void Hide::execute() {
    target_->setVisible(false);
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

std::shared_ptr<Action> CallFunc::clone() const {
    return create(fn_);
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (fn_) {
        fn_();
    }
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() {
    return std::make_shared<RemoveSelf>();
}

std::shared_ptr<Action> RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::execute() {
    target_->removeFromParentAndCleanup(true);
}

}  // namespace kiln
