/*
 * Keeps the scene tree and walks it for entering, leaving, hit testing and drawing. A parent
 * shares ownership of its children, and each child points back with a raw parent_, so insertion
 * and removal must keep the two in step. Sort order, local transform and pending sizes are only
 * marked stale on change and worked out when needed. Transform and opacity pass down through
 * visit(); visitInDrawOrder() and drawOrderKey() encode the same order, so the three must change
 * together.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scheduler.h"

namespace kiln {

std::shared_ptr<Node> Node::create() {
    return makeNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A node dropped without cleanup must not leave callbacks behind.
    if (Engine::exists()) {
        Engine& engine = Engine::get();
        engine.actions().removeAllActionsFromTarget(this);
        engine.scheduler().unscheduleAll(this);
        engine.events().removeListenersForNode(this);
    }
    // Someone else may still hold a child, and its raw parent_ would point at a destroyed node.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

void Node::addChild(std::shared_ptr<Node> child) {
    if (child) {
        // Read before the call, since the pointer is moved in the same argument list.
        int z = child->localZOrder_;
        insertChild(std::move(child), z);
    }
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    if (child) {
        // Set before insertion, because a running parent calls the child's onEnter at once and
        // that may look at the tag.
        child->tag_ = tag;
        insertChild(std::move(child), localZOrder);
    }
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name) {
    if (child) {
        child->name_ = name;
        insertChild(std::move(child), localZOrder);
    }
}

void Node::insertChild(std::shared_ptr<Node> child, int localZOrder) {
    if (!child || child.get() == this) {
        return;
    }
    if (child->parent_) {
        // Moving to another parent skips cleanup, so the child's actions, callbacks and listeners
        // survive. The shared_ptr argument keeps the child alive between the two parents.
        child->removeFromParentAndCleanup(false);
    }
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // Breaks ties between equal z orders. The counter only grows, so a child added later sorts
    // after its equals, and one taken out and added again goes behind them.
    child->orderOfArrival_ = ++arrivals_;
    children_.push_back(child);
    childrenSorted_ = false;
    // Comes last, so that onEnter finds the child fully linked. Under a parent that is not
    // running, the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it != children_.end()) {
        detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
    }
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Keep the child alive until it has left: it may be running its own callback.
    std::shared_ptr<Node> child = children_[index];
    // The child leaves the list before its callbacks run, but parent_ is cleared only after them,
    // so onExit and cleanup can still reach the parent. Erasing keeps the remaining order, so no
    // new sort is needed.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is moved out first, so a callback that adds or removes children changes children_
    // and not the list being walked.
    auto children = std::move(children_);
    children_.clear();
    for (auto& child : children) {
        if (child->running_) {
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Goes depth first: this node, then each child's whole subtree in sorted order. With duplicate
// names the first one met wins. getChildByName(), by contrast, looks at direct children only and
// does not sort them first.
Node* Node::findByName(const std::string& name) {
    if (name_ == name) {
        return this;
    }
    sortChildren();
    for (const auto& child : children_) {
        if (Node* found = child->findByName(name)) {
            return found;
        }
    }
    return nullptr;
}

const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

const std::vector<std::shared_ptr<Node>>& Node::ownChildren() const {
    sortChildren();
    return children_;
}

// Sorting waits until the order is needed, so a run of addChild calls costs one sort. Code that
// adds to the list or alters a z order must clear childrenSorted_, or the new order is not seen.
void Node::sortChildren() const {
    if (childrenSorted_) {
        return;
    }
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->localZOrder_ != b->localZOrder_) {
            return a->localZOrder_ < b->localZOrder_;
        }
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) {
        return;
    }
    localZOrder_ = z;
    if (parent_) {
        parent_->childrenSorted_ = false;
    }
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// Only the transform to the parent is cached. World transforms are rebuilt by walking up the
// parents, so descendants need no marking.
void Node::markTransformDirty() {
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    // An explicit size replaces a measurement still pending; otherwise the later measurement would
    // overwrite it.
    contentSizePending_ = false;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setContentSizePending() {
    contentSizePending_ = true;
    markTransformDirty();
}

// The transform is not marked here, because setContentSizePending() already did so when the old
// size became stale.
void Node::settleContentSize() const {
    contentSizePending_ = false;
    contentSize_ = measureContentSize();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

Affine Node::getNodeToParentTransform() const {
    if (!transformDirty_) {
        return transform_;
    }
    // Translate to position, rotate clockwise, scale, then shift by the anchor.
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // With a rotation of 90 the cosine is 0 and the sine -1, so the node's x axis (1, 0) turns to
    // (0, -1).
    float cosR = std::cos(radians);
    float sinR = std::sin(radians);
    Size size = getContentSize();
    Vec2 anchorPoints{anchor_.x * size.width, anchor_.y * size.height};
    Affine t;
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    // Makes the anchor land exactly on the position. For a 100 by 40 node with anchor (0.5, 0.5),
    // scale 2, no rotation and position (300, 200), the anchor is at (50, 20) and the shift
    // becomes (200, 160).
    t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // The parent goes on the left, so a point passes through the child's transform first.
        // Swapping the factors would apply the parent's scale and rotation in the wrong space.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Affine Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
    Size size = getContentSize();
    return getNodeToParentTransform().applyRect({0, 0, size.width, size.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    Size size = getContentSize();
    // Moves the origin from the node's corner to its anchor, in the node's own unscaled units: in
    // a 100 by 40 node anchored at its centre, (60, 20) becomes (10, 0).
    return {p.x - anchor_.x * size.width, p.y - anchor_.y * size.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    Size size = getContentSize();
    return convertToWorldSpace(
        {nodePoint.x + anchor_.x * size.width, nodePoint.y + anchor_.y * size.height});
}

bool Node::hitTest(Vec2 worldPoint) const {
    Affine world = getNodeToWorldTransform();
    // Scaled to nothing, as a popup is at the start of its grow-in, it covers no point.
    if (world.determinant() == 0) {
        return false;
    }
    Vec2 p = world.inverse().apply(worldPoint);
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(p);
}

Rect Node::clipRectInWorld() const {
    Size size = getContentSize();
    return getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
}

bool Node::isClippedOut(Vec2 worldPoint) const {
    // Starts at the parent, since a node's clipping applies to its children and not to itself. A
    // point outside just one clipping ancestor is enough to count as clipped out.
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p->clipsChildren() && !p->clipRectInWorld().containsPoint(worldPoint)) {
            return true;
        }
    }
    return false;
}

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) {
        return nullptr;
    }
    return Engine::get().actions().addAction(std::move(action), this);
}

void Node::stopAllActions() {
    Engine::get().actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Engine::get().actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Engine::get().actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Engine::get().actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Engine::get().actions().getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    // The flag keeps the node from being registered twice, so repeated calls do no harm.
    if (!updateScheduled_) {
        updateScheduled_ = true;
        Engine::get().scheduler().scheduleUpdate(this);
    }
}

void Node::unscheduleUpdate() {
    if (updateScheduled_) {
        updateScheduled_ = false;
        Engine::get().scheduler().unscheduleUpdate(this);
    }
}

void Node::update(float) {}

void Node::listenToTouchesOnce(TouchListener handlers) {
    // Makes repeated calls harmless: a node that left without cleanup still has its listener, and
    // a second one would handle each touch twice. Swallowing is switched on below whatever the
    // caller passed.
    if (listeningToTouches_) {
        return;
    }
    listeningToTouches_ = true;
    handlers.swallowTouches = true;
    Engine::get().events().addTouchListener(std::make_shared<TouchListener>(std::move(handlers)),
                                            this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Engine::get().scheduler().schedule(this, std::move(callback), interval, true, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Engine::get().scheduler().schedule(this, std::move(callback), delay, false, key);
}

void Node::unschedule(const std::string& key) {
    Engine::get().scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    // unscheduleAll() bypasses unscheduleUpdate(), so the flag is reset by hand; left set, it
    // would turn the next scheduleUpdate() into a no-op.
    updateScheduled_ = false;
    Engine::get().scheduler().unscheduleAll(this);
}

void Node::onEnter() {
    // Set before the children are entered, so that a child added by one of their callbacks is
    // entered by insertChild(), as it is missing from the copy below.
    running_ = true;
    sortChildren();
    auto children = children_;  // a child's onEnter may change the list
    for (auto& child : children) {
        // An earlier sibling's onEnter may have removed this child, or it may have been entered
        // already.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Cleared first, so a child added by a callback during the exit is not entered under a node
    // that is leaving.
    running_ = false;
    if (Engine::exists()) {
        Engine::get().actions().targetLeaving(this);
        Engine::get().scheduler().targetLeaving(this);
    }
    auto children = children_;
    for (auto& child : children) {
        // Skips a child that an earlier sibling's exit has already taken out, so onExit does not
        // run twice.
        if (child->running_) {
            child->onExit();
        }
    }
}

// Covers the whole subtree, running or not. Where removal asks for it, it follows onExit, which
// only tells the managers that the target is leaving, while this drops its actions, callbacks and
// listeners for good.
void Node::cleanup() {
    if (Engine::exists()) {
        Engine& engine = Engine::get();
        engine.actions().removeAllActionsFromTarget(this);
        engine.scheduler().unscheduleAll(this);
        engine.events().removeListenersForNode(this);
    }
    updateScheduled_ = false;
    // Its own touch handling comes back at the next onEnter, should it be added again.
    listeningToTouches_ = false;
    auto children = children_;
    for (auto& child : children) {
        child->cleanup();
    }
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity) {
    if (!visible_) {
        return;
    }
    Affine world = parentTransform * getNodeToParentTransform();
    // Opacities multiply and round down: 128 under a parent's 128 gives 64.
    auto own = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading, children start again from 255, so the opacity of ancestors higher up does
    // not reach them either.
    uint8_t forChildren = cascadeOpacity_ ? own : 255;
    sortChildren();
    std::size_t i = 0;
    // Sorting puts negative z orders first, so one index serves both loops: children below zero
    // are drawn under the node, those at zero and above over it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world, forChildren);
    }
    draw(renderer, world, own);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world, forChildren);
    }
}

void Node::draw(Renderer&, const Affine&, uint8_t) {}

// Follows visit() step for step with fn in place of draw(), and likewise skips the whole subtree
// of a hidden node.
void Node::visitInDrawOrder(const std::function<void(Node&)>& fn) {
    if (!visible_) {
        return;
    }
    sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visitInDrawOrder(fn);
    }
    fn(*this);
    for (; i < children_.size(); ++i) {
        children_[i]->visitInDrawOrder(fn);
    }
}

// A child at sorted index i adds 2i + 1; the node itself, drawn after its
// children below zero, ends its key with twice their count. Every key ends
// in an even number and every step of a path is odd, so no key is the start
// of another and plain lexicographic order is the visit's.
const Node* Node::drawOrderKey(std::vector<uint32_t>& key) const {
    key.clear();
    sortChildren();
    // In a sorted list, the index of the first child at zero or above is also the number of
    // children below zero; when there is none, end() gives the full count.
    auto below = std::find_if(children_.begin(), children_.end(),
                              [](const auto& child) { return child->localZOrder_ >= 0; });
    key.push_back(2 * static_cast<uint32_t>(below - children_.begin()));
    const Node* node = this;
    for (; node->parent_; node = node->parent_) {
        // One hidden ancestor means the node is not drawn, so there is no place in the order to
        // report. The key is then left half built and must not be used.
        if (!node->visible_) {
            return nullptr;
        }
        const Node& parent = *node->parent_;
        parent.sortChildren();
        auto at = std::find_if(parent.children_.begin(), parent.children_.end(),
                               [node](const auto& child) { return child.get() == node; });
        key.push_back(2 * static_cast<uint32_t>(at - parent.children_.begin()) + 1);
    }
    // The loop stops at the root without testing it, so its visibility is checked here.
    if (!node->visible_) {
        return nullptr;
    }
    // The steps were gathered from the node upwards, while comparison must begin at the root. A
    // node at index 1 under the root, with two children below zero of its own, pushes 4 and then
    // 3, giving 3, 4. The returned root tells which tree the key belongs to; keys from different
    // roots do not compare.
    std::reverse(key.begin(), key.end());
    return node;
}

std::size_t Node::countNodes() const {
    // Starts at one for the node itself, and hidden nodes count as well.
    std::size_t n = 1;
    for (const auto& child : children_) {
        n += child->countNodes();
    }
    return n;
}

}  // namespace kiln
