/*
 * These actions change a node's position, rotation, scale, opacity or color as a function of
 * progress, with 1 as the end. startWithTarget() reads the node's present state and has to come
 * before update(), which writes the value for the given progress. The path actions, RotateBy and
 * ScaleBy also compare the node with what they last wrote and carry outside changes along, so
 * several can act on one node; RotateTo, ScaleTo, FadeTo and TintTo overwrite such changes.
 * clone() passes on the settings, not the progress.
 */
#include "engine/action/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace kiln {

namespace {

float lerp(float from, float to, float progress) {
    return from + (to - from) * progress;
}

// Rounds to the nearest value: 0 to 255 at progress 0.5 is 127.5 and gives 128. Progress from 0 to
// 1 keeps the result between the two ends, so it fits a byte.
uint8_t lerpByte(uint8_t from, uint8_t to, float progress) {
    return static_cast<uint8_t>(std::lround(lerp(from, to, progress)));
}

// Height above the straight line for one of `jumps` equal parabolic hops.
float hopHeight(float height, int jumps, float progress) {
    // The fraction is the place within the current hop. With 2 jumps, progress 0.25 is 0.5 into
    // the first hop, where 4 * 0.5 * 0.5 is 1 and the full height is reached. Zero jumps give
    // height 0 throughout.
    float frac = std::fmod(progress * static_cast<float>(jumps), 1.0f);
    return height * 4 * frac * (1 - frac);
}

}  // namespace

PathAction::PathAction(float duration, Path path) : ActionInterval(duration), path_(path) {
    // A negative count would make the hop fraction negative and send the arc to the wrong side of
    // the line; zero gives a straight path.
    path_.jumps = std::max(path_.jumps, 0);
}

void PathAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    drift_ = Vec2();
    // The goal is a position or an offset depending on path_.absolute; both are turned into an
    // offset and an end point here. path_ itself stays as given, so clone() can pass it on.
    line_ = path_.absolute ? path_.goal - start_ : path_.goal;
    end_ = path_.absolute ? path_.goal : start_ + path_.goal;
}

void PathAction::update(float progress) {
    // Whatever moved the node since the last write is added to drift_. If this action wrote x = 50
    // and the node is now at 60, the drift is 10, and a path ending at 100 ends at 110. This holds
    // for absolute goals too.
    drift_ += target_->getPosition() - previous_;
    // The end point is taken as stored, without the rounding of start_ + line_ * progress.
    Vec2 at = end_;
    if (progress < 1) {
        Vec2 offset = line_ * progress;
        if (path_.jumping) {
            offset = offset + Vec2(0, hopHeight(path_.height, path_.jumps, progress));
        }
        at = start_ + offset;
    }
    // Must hold exactly what is written to the node, or the next update would take the difference
    // for an outside change.
    previous_ = at + drift_;
    target_->setPosition(previous_);
}

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}

std::shared_ptr<Action> MoveBy::clone() const {
    return create(duration_, path_.goal);
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return std::make_shared<MoveTo>(duration, position);
}

std::shared_ptr<Action> MoveTo::clone() const {
    return create(duration_, path_.goal);
}

std::shared_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : PathAction(duration, {.goal = delta, .jumping = true, .height = height, .jumps = jumps}) {}

std::shared_ptr<Action> JumpBy::clone() const {
    return create(duration_, path_.goal, path_.height, path_.jumps);
}

std::shared_ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : PathAction(
          duration,
          {.goal = position, .absolute = true, .jumping = true, .height = height, .jumps = jumps}) {
}

std::shared_ptr<Action> JumpTo::clone() const {
    return create(duration_, path_.goal, path_.height, path_.jumps);
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(float progress) {
    // Outside turns are folded into the start angle. Starting at 10 with a delta of 90, the
    // halfway value is 55; if something sets 60, the start becomes 15 and the end 105.
    start_ += target_->getRotation() - previous_;
    previous_ = progress >= 1 ? start_ + delta_ : start_ + delta_ * progress;
    target_->setRotation(previous_);
}

std::shared_ptr<Action> RotateBy::clone() const {
    return create(duration_, delta_);
}

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes +20. fmod
    // keeps the sign and stays within one turn, so a single correction brings the result into -180
    // to 180; a half turn keeps its direction.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) {
        delta_ -= 360;
    } else if (delta_ < -180) {
        delta_ += 360;
    }
}

void RotateTo::update(float progress) {
    // The end writes the requested angle itself. Going from 350 to 10 the value climbs towards 370
    // and then becomes 10, which is the same direction.
    target_->setRotation(progress >= 1 ? end_ : start_ + delta_ * progress);
}

std::shared_ptr<Action> RotateTo::clone() const {
    return create(duration_, end_);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return std::make_shared<ScaleBy>(duration, factorX, factorY);
}

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ActionInterval(duration), factor_(factorX, factorY) {}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The scale at the start is the base that the factor is applied to, separately for x and y.
    base_ = previous_ = Vec2(target->getScaleX(), target->getScaleY());
}

void ScaleBy::update(float progress) {
    // A scale of zero carries no ratio, so a change made from zero is not taken in.
    Vec2 current(target_->getScaleX(), target_->getScaleY());
    // Outside changes are taken as ratios. With base 2 and factor 3, halfway writes 4; if
    // something doubles that to 8, the base becomes 4 and the end 12.
    if (previous_.x != 0) {
        base_.x *= current.x / previous_.x;
    }
    if (previous_.y != 0) {
        base_.y *= current.y / previous_.y;
    }
    // The factor itself runs from 1 to its final value, so progress 0 leaves the base scale as it
    // is.
    Vec2 factor =
        progress >= 1 ? factor_ : Vec2(lerp(1, factor_.x, progress), lerp(1, factor_.y, progress));
    previous_ = Vec2(base_.x * factor.x, base_.y * factor.y);
    target_->setScale(previous_.x, previous_.y);
}

std::shared_ptr<Action> ScaleBy::clone() const {
    return create(duration_, factor_.x, factor_.y);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), end_(scaleX, scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = Vec2(target->getScaleX(), target->getScaleY());
}

void ScaleTo::update(float progress) {
    // Computed from the start and end alone, so a scale set by other code in between lasts only
    // until the next update.
    Vec2 scale = progress >= 1 ? end_ : start_ + (end_ - start_) * progress;
    target_->setScale(scale.x, scale.y);
}

std::shared_ptr<Action> ScaleTo::clone() const {
    return create(duration_, end_.x, end_.y);
}

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    // The last update writes end_ directly, so the fade ends on the exact byte.
    target_->setOpacity(progress >= 1 ? end_ : lerpByte(start_, end_, progress));
}

std::shared_ptr<Action> FadeTo::clone() const {
    return create(duration_, end_);
}

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    return std::make_shared<FadeIn>(duration);
}

// Overridden so that the copy is again a FadeIn; the duration is the only setting it needs.
std::shared_ptr<Action> FadeIn::clone() const {
    return create(duration_);
}

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    return std::make_shared<FadeOut>(duration);
}

std::shared_ptr<Action> FadeOut::clone() const {
    return create(duration_);
}

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B color) {
    return std::make_shared<TintTo>(duration, color);
}

TintTo::TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (progress >= 1) {
        target_->setColor(end_);
        return;
    }
    // The channels are blended and rounded independently of each other, from the color read at the
    // start.
    target_->setColor({lerpByte(start_.r, end_.r, progress), lerpByte(start_.g, end_.g, progress),
                       lerpByte(start_.b, end_.b, progress)});
}

std::shared_ptr<Action> TintTo::clone() const {
    return create(duration_, end_);
}

}  // namespace kiln
