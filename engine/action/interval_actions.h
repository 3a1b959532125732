#pragma once

#include <cstdint>
#include <memory>

#include "engine/action/action_interval.h"
#include "engine/base/geometry.h"

namespace kiln {

// Position actions and the "By" actions stack: each frame they take in what
// other actions changed on the same node since their last write, so a bobbing
// loop and an arrival move on one node add up. Other "To" actions set
// absolute values.

// A path from the target's start position. Alone, it ends exactly on its end
// position; moves made by other actions meanwhile are added on top.
class PathAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float progress) final;

protected:
    // A line by `goal`, or to it when `absolute`; jumping adds `jumps` equal hops of `height`.
    struct Path {
        Vec2 goal;
        bool absolute = false;
        bool jumping = false;
        float height = 0;
        int jumps = 0;
    };
    PathAction(float duration, Path path);

    Path path_;

private:
    Vec2 start_;
    Vec2 line_;  // from the start to the end
    Vec2 end_;
    Vec2 drift_;  // what other actions moved the target by since the start
    Vec2 previous_;
};

class MoveBy : public PathAction {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : PathAction(duration, {.goal = delta}) {}
    std::shared_ptr<Action> clone() const override;
};

class MoveTo : public PathAction {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position)
        : PathAction(duration, {.goal = position, .absolute = true}) {}
    std::shared_ptr<Action> clone() const override;
};

// Hops along a straight line: each of the jumps rises to height and lands.
class JumpBy : public PathAction {
public:
    static std::shared_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps);
    std::shared_ptr<Action> clone() const override;
};

class JumpTo : public PathAction {
public:
    static std::shared_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps);
    std::shared_ptr<Action> clone() const override;
};

// Degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::shared_ptr<Action> clone() const override;

private:
    float delta_;
    float start_ = 0;
    float previous_ = 0;
};

// Turns the short way round and ends on exactly the given angle.
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::shared_ptr<Action> clone() const override;

private:
    float end_;
    float start_ = 0;
    float delta_ = 0;
};

// Multiplies the scale; concurrent scale changes multiply in.
class ScaleBy : public ActionInterval {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float factor);
    static std::shared_ptr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::shared_ptr<Action> clone() const override;

private:
    Vec2 factor_;
    Vec2 base_;
    Vec2 previous_;
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::shared_ptr<Action> clone() const override;

private:
    Vec2 end_;
    Vec2 start_;
};

class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::shared_ptr<Action> clone() const override;

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    std::shared_ptr<Action> clone() const override;
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    std::shared_ptr<Action> clone() const override;
};

class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(float duration, Color3B color);
    TintTo(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    std::shared_ptr<Action> clone() const override;

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace kiln
