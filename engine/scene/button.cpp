/*
 * Turns touches into button events and clicks, and shows them on a child sprite that sets the
 * button's size. onEnter() registers the touch handlers; a claimed touch then runs from
 * onTouchBegan() through moves to onTouchEnded() or a cancel. Two flags carry the state between
 * them: tracking_ lasts for the whole touch, while pressed_ drops as soon as a scroll view takes
 * the touch over.
 */
#include "engine/scene/button.h"

#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace kiln {

std::shared_ptr<Button> Button::create(const std::string& normalImage) {
    return makeNode<Button>(normalImage);
}

bool Button::init(const std::string& normalImage) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    picture_ = Sprite::create();
    picture_->setAnchorPoint({0, 0});
    addChild(picture_, -1);
    loadTextureNormal(normalImage);
    return true;
}

void Button::loadTextureNormal(const std::string& normalImage) {
    picture_->setTexture(normalImage);
    setContentSize(picture_->getContentSize());
}

void Button::setFlippedX(bool flipped) {
    picture_->setFlippedX(flipped);
}

void Button::onEnter() {
    Node::onEnter();
    TouchListener handlers;
    handlers.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    handlers.onMoved = [this](const Touch& t) { onTouchMoved(t); };
    handlers.onEnded = [this](const Touch& t) { onTouchEnded(t); };
    handlers.onCancelled = [this](const Touch&) {
        tracking_ = false;
        cancel();
    };
    listenToTouchesOnce(std::move(handlers));
}

bool Button::onTouchBegan(const Touch& touch) {
    if (!touchEnabled_ || !hitTest(touch.location) || isClippedOut(touch.location)) {
        return false;
    }
    tracking_ = true;
    pressed_ = true;
    forwardTouchToScrollViews(*this, TouchPhase::Began, touch);
    notify(TouchEventType::Began);
    return true;
}

void Button::onTouchMoved(const Touch& touch) {
    if (!tracking_) {
        return;
    }
    // Keeps feeding a scroll view that took the touch over as a drag.
    if (forwardTouchToScrollViews(*this, TouchPhase::Moved, touch)) {
        // Only pressed_ is cleared here; tracking_ stays set so that later moves and the end still
        // reach the scroll view.
        cancel();
        return;
    }
    if (pressed_) {
        notify(TouchEventType::Moved);
    }
}

void Button::onTouchEnded(const Touch& touch) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // Comes before the pressed_ test, since a scroll view that took over the drag must also learn
    // that it ended.
    forwardTouchToScrollViews(*this, TouchPhase::Ended, touch);
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    auto keep = weak_from_this().lock();  // the handler may remove the button
    if (touchEnabled_ && hitTest(touch.location) && !isClippedOut(touch.location)) {
        notify(TouchEventType::Ended);
        if (clickCallback_) {
            // The copy keeps the function alive if the handler replaces clickCallback_ while it
            // runs.
            auto click = clickCallback_;
            click(this);
        }
    } else {
        notify(TouchEventType::Canceled);
    }
}

void Button::cancel() {
    if (pressed_) {
        // Cleared before notifying, so a second cancel, even one from inside the callback, sends
        // nothing.
        pressed_ = false;
        notify(TouchEventType::Canceled);
    }
}

void Button::notify(TouchEventType type) {
    if (touchCallback_) {
        auto keep = weak_from_this().lock();
        auto callback = touchCallback_;
        callback(this, type);
    }
}

}  // namespace kiln
