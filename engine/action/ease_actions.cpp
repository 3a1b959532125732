/*
 * Easing wraps an interval action and changes only the progress it is given. The wrapper has the
 * inner action's duration and forwards start and stop, but it drives the inner action through
 * update() alone, so the inner step() is not used here. A subclass supplies the curve in ease().
 */
#include "engine/action/ease_actions.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kiln {

// Needs a non-null inner action; the create() functions check for it.
EaseAction::EaseAction(std::shared_ptr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (target_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void EaseAction::update(float progress) {
    // The end bypasses the curve because a curve may miss 1: the exponential one gives about 0.999
    // there.
    inner_->update(progress >= 1 ? 1 : ease(progress));
}

std::shared_ptr<EaseOut> EaseOut::create(std::shared_ptr<ActionInterval> inner, float rate) {
    if (!inner) {
        return nullptr;
    }
    return std::make_shared<EaseOut>(std::move(inner), rate);
}

EaseOut::EaseOut(std::shared_ptr<ActionInterval> inner, float rate)
    : EaseAction(std::move(inner)), rate_(rate) {}

std::shared_ptr<Action> EaseOut::clone() const {
    return create(inner_->cloneInterval(), rate_);
}

// With rate 2, progress 0.25 becomes 0.5. A rate of zero or less leaves the progress linear.
float EaseOut::ease(float progress) const {
    return rate_ > 0 ? std::pow(progress, 1 / rate_) : progress;
}

std::shared_ptr<EaseSineOut> EaseSineOut::create(std::shared_ptr<ActionInterval> inner) {
    if (!inner) {
        return nullptr;
    }
    return std::make_shared<EaseSineOut>(std::move(inner));
}

std::shared_ptr<Action> EaseSineOut::clone() const {
    return create(inner_->cloneInterval());
}

float EaseSineOut::ease(float progress) const {
    return std::sin(progress * std::numbers::pi_v<float> / 2);
}

std::shared_ptr<EaseExponentialOut> EaseExponentialOut::create(
    std::shared_ptr<ActionInterval> inner) {
    if (!inner) {
        return nullptr;
    }
    return std::make_shared<EaseExponentialOut>(std::move(inner));
}

std::shared_ptr<Action> EaseExponentialOut::clone() const {
    return create(inner_->cloneInterval());
}

// Starts at exactly 0; progress 0.1 already gives 0.5.
float EaseExponentialOut::ease(float progress) const {
    return 1 - std::pow(2.0f, -10 * progress);
}

}  // namespace kiln
