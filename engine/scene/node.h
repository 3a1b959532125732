#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/event/touch.h"

namespace kiln {

class Action;
class Renderer;

// The base of everything in the scene graph. A parent owns its children
// through shared_ptr; a child knows its parent by a plain pointer.
class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool init() { return true; }

    // Hierarchy. Children are kept in z order; equal z keeps insertion order.
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int localZOrder);
    void addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    void addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Depth-first search of the whole subtree by name (tests and tools).
    Node* findByName(const std::string& name);
    virtual const std::vector<std::shared_ptr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    std::shared_ptr<Node> self() { return shared_from_this(); }

    // State.
    void setPosition(Vec2 position) {
        position_ = position;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Anchor point relative to the content size: (0, 0) bottom left, (1, 1) top right.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const {
        if (contentSizePending_) {
            settleContentSize();
        }
        return contentSize_;
    }
    void setScale(float scale);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) {
        rotation_ = degrees;
        transformDirty_ = true;
    }
    float getRotation() const { return rotation_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // When on, children are drawn with their opacity multiplied by this one's.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and under every ancestor.
    bool isVisibleInTree() const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Spaces. The bounding box is in the parent's space.
    Rect getBoundingBox() const;
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // True when the world point lies inside this node's content rectangle.
    bool hitTest(Vec2 worldPoint) const;
    // True when an ancestor that clips its children (a scroll view) hides the point.
    bool isClippedOut(Vec2 worldPoint) const;
    virtual bool clipsChildren() const { return false; }
    virtual Rect clipRectInWorld() const;

    // Actions (paused while the node is not running).
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules (paused while the node is not running).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // Lifecycle: onEnter when the node joins the running scene, onExit when it
    // leaves; cleanup stops its actions, schedules and listeners for good.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing: the renderer walks the tree in z order; draw() emits this node only.
    virtual void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const Affine& transform, uint8_t opacity);
    // Visits in draw order, calling fn for every node that is visible in the tree.
    void visitInDrawOrder(const std::function<void(Node&)>& fn);

    // Where a visitInDrawOrder from the root of this node's tree reaches it:
    // the keys of the nodes of one tree compare as that visit goes. Returns
    // the root, or nullptr when the node or an ancestor is hidden (the visit
    // never reaches it).
    const Node* drawOrderKey(std::vector<uint32_t>& key) const;

    // Count of nodes in this subtree, this one included (tests, benchmarks).
    std::size_t countNodes() const;

protected:
    // For a node that measures itself: the size is worked out when first read,
    // so a text changed many times between reads is measured once.
    void setContentSizePending();
    virtual Size measureContentSize() const { return contentSize_; }
    void sortChildren() const;
    // Where addChild puts a child; a scroll view redirects to its container.
    virtual void insertChild(std::shared_ptr<Node> child, int localZOrder);
    // Registers a swallowing touch listener bound to this node, the first time only.
    void listenToTouchesOnce(TouchListener handlers);
    // The children of this node itself, whatever the overrides above say.
    const std::vector<std::shared_ptr<Node>>& ownChildren() const;

private:
    void detachChild(std::size_t index, bool cleanup);
    void markTransformDirty();
    void settleContentSize() const;

    // What the actions that move a node read and write every frame, and
    // whether it runs, first: one cache line from the start of the object.
    Vec2 position_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool cascadeOpacity_ = false;
    mutable bool contentSizePending_ = false;
    mutable bool childrenSorted_ = true;
    bool updateScheduled_ = false;
    bool listeningToTouches_ = false;
    Node* parent_ = nullptr;
    Vec2 anchor_;
    mutable Size contentSize_;
    int localZOrder_ = 0;
    int tag_ = -1;
    mutable std::vector<std::shared_ptr<Node>> children_;
    uint64_t orderOfArrival_ = 0;  // among its siblings
    uint64_t arrivals_ = 0;        // children added so far, for their order of arrival
    std::string name_;
    mutable Affine transform_;
};

// Builds a node of type T, runs its init and returns nullptr when init fails.
template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    auto node = std::make_shared<T>();
    if (!node->init(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return node;
}

}  // namespace kiln
