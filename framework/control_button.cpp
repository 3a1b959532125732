/*
 * Builds a button from one or two stretched pictures and turns touches into a held look and a
 * click. init adds the faces as children, onEnter registers the touch handlers, and these change
 * the look through hold().
 */
#include "framework/control_button.h"

#include "engine/event/touch.h"
#include "engine/scene/nine_slice_sprite.h"

namespace nimbo {

std::shared_ptr<ControlButton> ControlButton::create(std::shared_ptr<kiln::NineSliceSprite> normal,
                                                     std::shared_ptr<kiln::NineSliceSprite> pressed,
                                                     kiln::Size preferredSize) {
    return kiln::makeNode<ControlButton>(std::move(normal), std::move(pressed), preferredSize);
}

bool ControlButton::init(std::shared_ptr<kiln::NineSliceSprite> normal,
                         std::shared_ptr<kiln::NineSliceSprite> pressed, kiln::Size preferredSize) {
    // The normal face is required because hold() uses it unchecked; the pressed one may be null.
    if (!Node::init() || !normal) {
        return false;
    }
    setContentSize(preferredSize);
    setAnchorPoint({0.5f, 0.5f});
    normal_ = std::move(normal);
    pressed_ = std::move(pressed);
    for (const auto& face : {normal_, pressed_}) {
        if (face) {
            face->setAnchorPoint({0, 0});
            face->setContentSize(preferredSize);
            addChild(face);
        }
    }
    hold(false);
    return true;
}

void ControlButton::onEnter() {
    Node::onEnter();
    kiln::TouchListener handlers;
    handlers.onBegan = [this](const kiln::Touch& touch) {
        if (!hitTest(touch.location) || isClippedOut(touch.location)) {
            return false;
        }
        hold(true);
        return true;
    };
    // Sliding off the button drops the held look and sliding back restores it, while the touch
    // stays tracked.
    handlers.onMoved = [this](const kiln::Touch& touch) { hold(hitTest(touch.location)); };
    handlers.onEnded = [this](const kiln::Touch& touch) {
        auto keep = weak_from_this().lock();  // the callback may remove the button
        hold(false);
        if (hitTest(touch.location) && click_) {
            // Running a copy keeps the callback's captures alive even if it sets a new click
            // listener on this button.
            auto click = click_;
            click();
        }
    };
    handlers.onCancelled = [this](const kiln::Touch&) { hold(false); };
    listenToTouchesOnce(std::move(handlers));
}

void ControlButton::hold(bool held) {
    held_ = held;
    setScale(held ? kZoom : 1);
    // Without a pressed picture the normal one stays visible, and just the zoom shows the hold.
    normal_->setVisible(!held || !pressed_);
    if (pressed_) {
        pressed_->setVisible(held);
    }
}

}  // namespace nimbo
