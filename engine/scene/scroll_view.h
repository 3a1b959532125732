#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/event/touch.h"
#include "engine/scene/node.h"

namespace kiln {

// A vertical scroll view: a view of its content size over a taller inner
// container. Drag to scroll, flick for inertia; the content never goes past
// its ends (no bounce). The mouse wheel glides it as a drag of the same
// distance would move it. Children added to it go into the inner container,
// and are clipped to the view.
class ScrollView : public Node {
public:
    // How far a touch that began on a child may move before the view takes it.
    static constexpr float kChildCancelDistance = 10;
    // Design points a wheel notch moves the content: about three lines of text.
    static constexpr float kWheelStep = 120;
    // Seconds a notch's glide takes; notches that come during it add up.
    static constexpr float kWheelGlide = 0.15f;

    static std::shared_ptr<ScrollView> create();
    bool init() override;

    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    void setContentSize(Size size) override;
    void setBackGroundColor(Color3B color);

    void jumpToTop();
    void jumpToBottom();
    // Scrolls over the given seconds, slowing down towards the end when attenuated.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    bool isScrolling() const;
    // The container's y: from view height - inner height (top shown) to 0 (bottom shown).
    float getScrollY() const;

    // Touches claimed by a child (button, menu) are shown to the view first;
    // returns true once the view has taken the touch over as a drag.
    bool interceptChildTouch(TouchPhase phase, const Touch& touch);

    // Children go into the container.
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    const std::vector<std::shared_ptr<Node>>& getChildren() const override;

    bool clipsChildren() const override { return true; }
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity) override;
    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;
    void update(float dt) override;
    void onEnter() override;

protected:
    void insertChild(std::shared_ptr<Node> child, int localZOrder) override;

private:
    struct AutoScroll {
        float from = 0;
        float to = 0;
        float duration = 0;
        float elapsed = 0;
        bool attenuated = false;
        bool wheel = false;
    };
    float topY() const;
    void setScrollY(float y);
    void beginDrag(const Touch& touch);
    void drag(const Touch& touch);
    void endDrag();
    bool onTouchBegan(const Touch& touch);
    bool onWheel(Vec2 location, float notches);
    bool isUnderPoint(Vec2 worldPoint) const;

    std::shared_ptr<Node> container_;
    std::optional<Color3B> background_;
    bool dragging_ = false;
    bool childTouch_ = false;
    Vec2 childTouchStart_;
    float velocity_ = 0;  // points per second, while flung
    struct Sample {
        float dy;
        float dt;
    };
    std::vector<Sample> samples_;
    double lastMoveTime_ = 0;
    std::optional<AutoScroll> autoScroll_;
};

// Shows a child's touch to every scroll view above it; true when one of them
// has taken it over (the child must then stop acting on it).
bool forwardTouchToScrollViews(Node& child, TouchPhase phase, const Touch& touch);

}  // namespace kiln
