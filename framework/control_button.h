#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace kiln {
class NineSliceSprite;
}

namespace nimbo {

// A button drawn as a nine-slice picture stretched to its preferred size,
// with a second picture while it is held; it grows a little while touched
// and acts when a touch that began on it ends on it.
class ControlButton : public kiln::Node {
public:
    static std::shared_ptr<ControlButton> create(std::shared_ptr<kiln::NineSliceSprite> normal,
                                                 std::shared_ptr<kiln::NineSliceSprite> pressed,
                                                 kiln::Size preferredSize);
    using Node::init;
    bool init(std::shared_ptr<kiln::NineSliceSprite> normal,
              std::shared_ptr<kiln::NineSliceSprite> pressed, kiln::Size preferredSize);

    void addClickEventListener(std::function<void()> callback) { click_ = std::move(callback); }
    bool isHighlighted() const { return held_; }
    void onEnter() override;

    static constexpr float kZoom = 1.1f;

private:
    void hold(bool held);

    std::shared_ptr<kiln::NineSliceSprite> normal_;
    std::shared_ptr<kiln::NineSliceSprite> pressed_;
    std::function<void()> click_;
    bool held_ = false;
};

}  // namespace nimbo
