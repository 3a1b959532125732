#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace kiln {

class Sprite;

// Shows part of a sprite as a bar: the shown part grows from the midpoint
// along the bar change rate as the percentage goes from 0 to 100.
class ProgressTimer : public Node {
public:
    static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite);
    bool init(std::shared_ptr<Sprite> sprite);

    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // The shown part in 0..1 of the sprite, origin bottom left.
    Rect shownFraction() const;

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

private:
    // Kept out of reach: this node is made only with what it shows.
    using Node::init;
    std::shared_ptr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace kiln
