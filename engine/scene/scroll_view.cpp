/*
 * Scrolls a taller inner container vertically inside a clipped view. The container's y is the
 * scroll position, and each change of it goes through setScrollY, which clamps it between topY()
 * and 0. Touches arrive from the view's own listener or, when a child claimed them, through
 * interceptChildTouch; both feed beginDrag, drag and endDrag. A drag can leave a velocity behind,
 * while the wheel and the scrollTo calls set up autoScroll_. The update method advances whichever
 * is active and unschedules itself once nothing moves.
 */
#include "engine/scene/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/renderer.h"

namespace kiln {

namespace {

constexpr float kFlingDecay = 3.0f;    // per second, exponential
constexpr float kFlingStop = 20.0f;    // points per second
constexpr float kSampleWindow = 0.1f;  // seconds of moves that set the flick speed

// Time counted in frames, so moves handled within the same frame are 0 seconds apart.
double gameTime() {
    return static_cast<double>(Engine::get().director().getTotalFrames()) *
           Director::kFrameInterval;
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
    return makeNode<ScrollView>();
}

bool ScrollView::init() {
    setCascadeOpacityEnabled(true);
    container_ = Node::create();
    // The base version is called on purpose: the override would try to add the container to
    // itself.
    Node::insertChild(container_, 0);
    return true;
}

void ScrollView::insertChild(std::shared_ptr<Node> child, int localZOrder) {
    container_->addChild(std::move(child), localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Children added from outside have the container as parent, so this branch serves the
    // container itself.
    if (child && child->getParent() == this) {
        Node::removeChild(child, cleanup);
    } else {
        container_->removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getChildByTag(int tag) const {
    return container_->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return container_->getChildByName(name);
}

const std::vector<std::shared_ptr<Node>>& ScrollView::getChildren() const {
    return container_->getChildren();
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // The container does not exist until init has made it. The inner size only grows here:
    // enlarging a view from 300 to 500 raises an inner height of 400 to 500, and shrinking the
    // view back leaves it at 500.
    if (container_) {
        Size inner = container_->getContentSize();
        setInnerContainerSize(
            {std::max(inner.width, size.width), std::max(inner.height, size.height)});
    }
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    // An inner size no smaller than the view keeps topY() at or below 0, which std::clamp in
    // setScrollY needs as its lower bound.
    size = {std::max(size.width, view.width), std::max(size.height, view.height)};
    container_->setContentSize(size);
    // Keep the top edge where it was seen, as content grows downwards.
    setScrollY(topY());
}

Size ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

void ScrollView::setBackGroundColor(Color3B color) {
    background_ = color;
}

float ScrollView::topY() const {
    // With a view 400 high and an inner height of 1000 this is -600; raising y from there to 0
    // moves the content up until its bottom shows.
    return getContentSize().height - container_->getContentSize().height;
}

float ScrollView::getScrollY() const {
    return container_->getPositionY();
}

void ScrollView::setScrollY(float y) {
    container_->setPosition(0, std::clamp(y, topY(), 0.0f));
}

void ScrollView::jumpToTop() {
    autoScroll_.reset();
    velocity_ = 0;
    setScrollY(topY());
}

void ScrollView::jumpToBottom() {
    autoScroll_.reset();
    velocity_ = 0;
    setScrollY(0);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    velocity_ = 0;
    // The motion happens in update, so even 0 seconds takes effect at the next update and not
    // inside this call.
    autoScroll_ = AutoScroll{getScrollY(), topY(), std::max(0.0f, seconds), 0, attenuated};
    scheduleUpdate();
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    velocity_ = 0;
    autoScroll_ = AutoScroll{getScrollY(), 0, std::max(0.0f, seconds), 0, attenuated};
    scheduleUpdate();
}

bool ScrollView::isScrolling() const {
    return dragging_ || autoScroll_ || velocity_ != 0;
}

void ScrollView::update(float dt) {
    if (autoScroll_) {
        AutoScroll& a = *autoScroll_;
        a.elapsed += dt;
        float t = a.duration > 0 ? std::min(1.0f, a.elapsed / a.duration) : 1.0f;
        // Cubic ease-out: halfway through the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is
        // done.
        float eased = a.attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
        setScrollY(a.from + (a.to - a.from) * eased);
        if (t >= 1) {
            autoScroll_.reset();
        }
    } else if (velocity_ != 0 && !dragging_) {
        float before = getScrollY();
        setScrollY(before + velocity_ * dt);
        // The exponential keeps the slowdown independent of frame length: after one second about
        // 5% of the speed is left. An unchanged position, as when the clamp holds the content at
        // an end, stops the fling too.
        velocity_ *= std::exp(-kFlingDecay * dt);
        if (std::fabs(velocity_) < kFlingStop || getScrollY() == before) {
            velocity_ = 0;
        }
    }
    if (!isScrolling()) {
        unscheduleUpdate();
    }
}

void ScrollView::onEnter() {
    Node::onEnter();
    TouchListener handlers;
    handlers.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    handlers.onMoved = [this](const Touch& t) { drag(t); };
    handlers.onEnded = [this](const Touch&) { endDrag(); };
    handlers.onCancelled = [this](const Touch&) { endDrag(); };
    handlers.onWheel = [this](Vec2 location, float notches) { return onWheel(location, notches); };
    listenToTouchesOnce(std::move(handlers));
}

bool ScrollView::isUnderPoint(Vec2 worldPoint) const {
    return clipRectInWorld().containsPoint(worldPoint) && !isClippedOut(worldPoint);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!isUnderPoint(touch.location)) {
        return false;
    }
    beginDrag(touch);
    return true;
}

bool ScrollView::onWheel(Vec2 location, float notches) {
    if (!isUnderPoint(location)) {
        return false;
    }
    // The distance a finger would drag for it (a notch towards the user pulls
    // the content up), in this node's space as a drag's is.
    float dragged = -notches * kWheelStep;
    // Converting two points and subtracting cancels the view's position but keeps its scale: a
    // notch of -1 drags 120 points, which is 60 in a view scaled by 2.
    float dy = convertToNodeSpace(location + Vec2{0, dragged}).y - convertToNodeSpace(location).y;
    // A notch during a wheel glide adds to that glide's target: from -600, two quick notches of
    // 120 aim at -480 and then -360. A scrollTo in progress is dropped, and the notch counts from
    // the current position.
    float from = autoScroll_ && autoScroll_->wheel ? autoScroll_->to : getScrollY();
    float to = std::clamp(from + dy, topY(), 0.0f);
    velocity_ = 0;
    autoScroll_ = AutoScroll{getScrollY(), to, kWheelGlide, 0, true, true};
    scheduleUpdate();
    return true;
}

void ScrollView::beginDrag(const Touch&) {
    dragging_ = true;
    autoScroll_.reset();
    velocity_ = 0;
    samples_.clear();
    // The first sample's time runs from the press, so a hold before the first move lowers the
    // flick speed.
    lastMoveTime_ = gameTime();
}

void ScrollView::drag(const Touch& touch) {
    if (!dragging_) {
        return;
    }
    // The container moves in this node's space; the touch is in world space.
    Vec2 now = convertToNodeSpace(touch.location);
    Vec2 before = convertToNodeSpace(touch.previousLocation);
    float dy = now.y - before.y;
    setScrollY(getScrollY() + dy);
    double t = gameTime();
    samples_.push_back({dy, static_cast<float>(t - lastMoveTime_)});
    lastMoveTime_ = t;
}

void ScrollView::endDrag() {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // The flick speed comes from the last moments of the drag.
    float distance = 0;
    float time = 0;
    // Walks back from the newest sample, and the one that crosses the window counts in full. Steps
    // of 10, 8 and 6 points over 0.05, 0.04 and 0.03 seconds give 24 / 0.12 = 200 points per
    // second.
    for (auto it = samples_.rbegin(); it != samples_.rend() && time < kSampleWindow; ++it) {
        distance += it->dy;
        time += it->dt;
    }
    // A finger that rested longer than the window before lifting leaves no fling.
    bool stale = gameTime() - lastMoveTime_ > kSampleWindow;
    velocity_ = (time > 0 && !stale) ? distance / std::max(time, Director::kFrameInterval) : 0;
    samples_.clear();
    if (velocity_ != 0) {
        scheduleUpdate();
    }
}

bool ScrollView::interceptChildTouch(TouchPhase phase, const Touch& touch) {
    switch (phase) {
        case TouchPhase::Began:
            childTouch_ = true;
            childTouchStart_ = touch.location;
            // A press on a child stops any motion at once, yet the child keeps the touch until it
            // moves far enough.
            autoScroll_.reset();
            velocity_ = 0;
            return false;
        case TouchPhase::Moved:
            if (!childTouch_) {
                return false;
            }
            // The distance is in world space and counts sideways movement too. Only the step that
            // crosses the limit scrolls the content: moving 6 and then 6 more points passes 10 and
            // scrolls by the last 6.
            if (!dragging_ && (touch.location - childTouchStart_).length() > kChildCancelDistance) {
                beginDrag(touch);
            }
            if (dragging_) {
                drag(touch);
            }
            return dragging_;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            // Read before endDrag, which clears dragging_.
            bool taken = dragging_;
            childTouch_ = false;
            endDrag();
            return taken;
        }
    }
    return false;
}

void ScrollView::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity) {
    if (!isVisible()) {
        return;
    }
    Affine world = parentTransform * getNodeToParentTransform();
    Size s = getContentSize();
    // The clip is pushed before the base visit and popped after it, so it covers what that visit
    // draws. Node::visit takes the parent's transform, not world, which already includes this
    // node's own.
    renderer.pushClip(world.applyRect({0, 0, s.width, s.height}));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

void ScrollView::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (background_ && opacity > 0) {
        Size s = getContentSize();
        renderer.drawSolid({0, 0, s.width, s.height}, transform,
                           {background_->r, background_->g, background_->b, opacity});
    }
}

bool forwardTouchToScrollViews(Node& child, TouchPhase phase, const Touch& touch) {
    bool taken = false;
    for (Node* p = child.getParent(); p; p = p->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p)) {
            // The call stands left of the || so that every scroll view above sees each phase, even
            // after an inner one has taken the touch; otherwise an outer view could miss the end
            // of its drag.
            taken = view->interceptChildTouch(phase, touch) || taken;
        }
    }
    return taken;
}

}  // namespace kiln
