#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/event/touch.h"
#include "engine/scene/node.h"

namespace kiln {

class Sprite;

// A picture that acts when a touch that began on it ends on it.
class Button : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Node* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Node* sender)>;

    static std::shared_ptr<Button> create(const std::string& normalImage);
    bool init(const std::string& normalImage);

    void loadTextureNormal(const std::string& normalImage);
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled) { touchEnabled_ = enabled; }
    // Called for every phase of a touch it claimed.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called when a touch ends on the button.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    void setFlippedX(bool flipped);
    Sprite* getRenderer() const { return picture_.get(); }
    bool isHighlighted() const { return pressed_; }

    void onEnter() override;

private:
    // Kept out of reach: this node is made only with what it shows.
    using Node::init;
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void cancel();
    void notify(TouchEventType type);

    std::shared_ptr<Sprite> picture_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = true;
    bool tracking_ = false;  // claimed the current touch
    bool pressed_ = false;   // and may still act on it
};

}  // namespace kiln
