/*
 * Runs a group of tappable items from one touch listener owned by the menu. onTouchBegan() picks
 * the item under the finger, moves shift the selection between items, and onTouchEnded() activates
 * the selected item if the finger is still on it. A scroll view that takes the touch over ends the
 * selection but not the tracking. MenuItem only swaps its two pictures and runs its callback; the
 * menu decides when.
 */
#include "engine/scene/menu.h"

#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace kiln {

std::shared_ptr<MenuItem> MenuItem::createWithSprites(std::shared_ptr<Node> normal,
                                                      std::shared_ptr<Node> selected,
                                                      Callback callback) {
    return makeNode<MenuItem>(std::move(normal), std::move(selected), std::move(callback));
}

std::shared_ptr<MenuItem> MenuItem::createWithImages(const std::string& normalFile,
                                                     const std::string& selectedFile,
                                                     Callback callback) {
    std::shared_ptr<Node> selected;
    // An empty name leaves selected null, and the item then shows its normal picture in both
    // states.
    if (!selectedFile.empty()) {
        selected = Sprite::create(selectedFile);
    }
    return createWithSprites(Sprite::create(normalFile), std::move(selected), std::move(callback));
}

bool MenuItem::init(std::shared_ptr<Node> normal, std::shared_ptr<Node> selected,
                    Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    callback_ = std::move(callback);
    normal_ = std::move(normal);
    selectedImage_ = std::move(selected);
    if (normal_) {
        normal_->setAnchorPoint({0, 0});
        normal_->setPosition(0, 0);
        // Only the normal picture sets the size, so a larger selected picture does not widen the
        // item.
        setContentSize(normal_->getContentSize());
        addChild(normal_);
    }
    if (selectedImage_) {
        selectedImage_->setAnchorPoint({0, 0});
        selectedImage_->setPosition(0, 0);
        selectedImage_->setVisible(false);
        addChild(selectedImage_);
    }
    return true;
}

void MenuItem::selected() {
    selected_ = true;
    if (selectedImage_) {
        selectedImage_->setVisible(true);
        // The normal picture is hidden only when another takes its place; otherwise a pressed item
        // would vanish.
        if (normal_) {
            normal_->setVisible(false);
        }
    }
}

void MenuItem::unselected() {
    selected_ = false;
    if (selectedImage_) {
        selectedImage_->setVisible(false);
    }
    if (normal_) {
        normal_->setVisible(true);
    }
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // Holds the item until the callback returns, as it gets a raw pointer to it.
        auto keep = weak_from_this().lock();
        auto callback = callback_;  // the item may be removed inside
        callback(this);
    }
}

std::shared_ptr<Menu> Menu::create() {
    return makeNode<Menu>();
}

std::shared_ptr<Menu> Menu::create(std::initializer_list<std::shared_ptr<MenuItem>> items) {
    return makeNode<Menu>(std::vector<std::shared_ptr<MenuItem>>(items));
}

bool Menu::init() {
    return init({});
}

bool Menu::init(std::vector<std::shared_ptr<MenuItem>> items) {
    setCascadeOpacityEnabled(true);
    setPosition(Vec2(360, 640));  // the centre of the design space, like the usual engines
    for (auto& item : items) {
        addChild(item);
    }
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    TouchListener handlers;
    handlers.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    handlers.onMoved = [this](const Touch& t) { onTouchMoved(t); };
    handlers.onEnded = [this](const Touch& t) { onTouchEnded(t); };
    handlers.onCancelled = [this](const Touch&) { cancelTouch(); };
    listenToTouchesOnce(std::move(handlers));
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = ownChildren();
    // Goes from the last child to the first, so where items overlap the later one in the list
    // wins. Children that are not a MenuItem are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(worldPoint) &&
            !item->isClippedOut(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

// An item that was destroyed or moved to another parent during the touch counts as no selection.
// The static_cast holds because selectedItem_ is only ever set from a MenuItem.
MenuItem* Menu::selectedItem() const {
    auto item = selectedItem_.lock();
    return item && item->getParent() == this ? static_cast<MenuItem*>(item.get()) : nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    // While one touch is tracked, a second is refused, so there is a single selection to follow.
    if (!enabled_ || tracking_) {
        return false;
    }
    MenuItem* item = itemAt(touch.location);
    if (!item) {
        return false;
    }
    tracking_ = true;
    cancelled_ = false;
    selectedItem_ = item->weak_from_this();
    item->selected();
    forwardTouchToScrollViews(*this, TouchPhase::Began, touch);
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (!tracking_) {
        return;
    }
    // Keeps feeding a scroll view that took the touch over as a drag.
    if (forwardTouchToScrollViews(*this, TouchPhase::Moved, touch)) {
        if (MenuItem* item = selectedItem()) {
            item->unselected();
        }
        selectedItem_.reset();
        // tracking_ stays set, so later moves still feed the scroll view, while this flag stops
        // them from selecting an item again if the scroll view no longer claims them.
        cancelled_ = true;
        return;
    }
    if (cancelled_) {
        return;
    }
    MenuItem* current = itemAt(touch.location);
    MenuItem* previous = selectedItem();
    // Sliding changes the selection: press A, slide to B and release there, and only B is
    // activated. Over a gap nothing is selected, but coming back onto an item selects it.
    if (current != previous) {
        if (previous) {
            previous->unselected();
        }
        selectedItem_.reset();
        if (current) {
            selectedItem_ = current->weak_from_this();
            current->selected();
        }
    }
}

void Menu::onTouchEnded(const Touch& touch) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // Sent even when the selection was cancelled, so a scroll view that took the drag also gets
    // its end.
    forwardTouchToScrollViews(*this, TouchPhase::Ended, touch);
    MenuItem* item = selectedItem();
    // The selection and tracking_ are cleared before activate(), so a callback that changes the
    // menu finds no touch in progress.
    selectedItem_.reset();
    if (item) {
        item->unselected();
        // Tested again at the release point, because the item may have been hidden, disabled or
        // clipped since the last move.
        if (itemAt(touch.location) == item) {
            item->activate();
        }
    }
}

// Drops the touch without activating anything. cancelled_ can keep its value, as onTouchBegan()
// resets it.
void Menu::cancelTouch() {
    tracking_ = false;
    if (MenuItem* item = selectedItem()) {
        item->unselected();
    }
    selectedItem_.reset();
}

}  // namespace kiln
