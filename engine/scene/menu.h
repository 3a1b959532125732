#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/touch.h"
#include "engine/scene/node.h"

namespace kiln {

class Sprite;

// An item of a menu: shows its normal picture, or its selected one while pressed.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static std::shared_ptr<MenuItem> createWithSprites(std::shared_ptr<Node> normal,
                                                       std::shared_ptr<Node> selected,
                                                       Callback callback);
    static std::shared_ptr<MenuItem> createWithImages(const std::string& normalFile,
                                                      const std::string& selectedFile,
                                                      Callback callback);
    bool init(std::shared_ptr<Node> normal, std::shared_ptr<Node> selected, Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    void activate();
    Node* getNormalImage() const { return normal_.get(); }

private:
    // Kept out of reach: this node is made only with what it shows.
    using Node::init;
    std::shared_ptr<Node> normal_;
    std::shared_ptr<Node> selectedImage_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Holds menu items and gives them touches: an item acts when a touch that
// began on it ends on it. Items are placed relative to the menu's position.
class Menu : public Node {
public:
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> create(std::initializer_list<std::shared_ptr<MenuItem>> items);
    bool init() override;
    bool init(std::vector<std::shared_ptr<MenuItem>> items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void onEnter() override;

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    MenuItem* selectedItem() const;
    void cancelTouch();
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);

    bool enabled_ = true;
    std::weak_ptr<Node> selectedItem_;  // may be removed while pressed
    bool tracking_ = false;
    bool cancelled_ = false;  // a scroll view took the touch
};

}  // namespace kiln
