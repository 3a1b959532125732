/*
 * Draws the part of a sprite's texture that matches a percentage, as for a bar that fills.
 * setPercentage only stores the clamped value; draw gets the visible part from shownFraction in
 * units of 0 to 1 and cuts it from both the texture rectangle and the content area. The sprite is
 * not a child: it supplies the texture, its rectangle and the colour.
 */
#include "engine/scene/progress_timer.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace kiln {

std::shared_ptr<ProgressTimer> ProgressTimer::create(std::shared_ptr<Sprite> sprite) {
    return makeNode<ProgressTimer>(std::move(sprite));
}

bool ProgressTimer::init(std::shared_ptr<Sprite> sprite) {
    setAnchorPoint({0.5f, 0.5f});
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

// At 50 percent with midpoint (0, 0.5) and change rate (1, 0), half is (0.25, 0.5). The x range of
// -0.25 to 0.25 is then shifted to 0 to 0.5, so the bar fills from the left.
Rect ProgressTimer::shownFraction() const {
    float alpha = percentage_ / 100.0f;
    // Along a changing axis the shown length is alpha; along a fixed one it is whole.
    Vec2 half{((1 - barChangeRate_.x) + alpha * barChangeRate_.x) * 0.5f,
              ((1 - barChangeRate_.y) + alpha * barChangeRate_.y) * 0.5f};
    Vec2 lo = midpoint_ - half;
    Vec2 hi = midpoint_ + half;
    // A part that sticks out is shifted back inside and not cut, which keeps its length true to
    // the percentage.
    if (lo.x < 0) {
        hi.x -= lo.x;
        lo.x = 0;
    }
    if (hi.x > 1) {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0) {
        hi.y -= lo.y;
        lo.y = 0;
    }
    if (hi.y > 1) {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ProgressTimer::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (!sprite_ || opacity == 0 || percentage_ <= 0) {
        return;
    }
    Size s = getContentSize();
    Rect f = shownFraction();
    const Rect& tr = sprite_->getTextureRect();
    // Texture rows run from the top, so the fraction's bottom is the source's lower edge.
    Rect source{tr.minX() + f.minX() * tr.size.width, tr.minY() + (1 - f.maxY()) * tr.size.height,
                f.size.width * tr.size.width, f.size.height * tr.size.height};
    Rect destination{f.minX() * s.width, f.minY() * s.height, f.size.width * s.width,
                     f.size.height * s.height};
    Color3B c = sprite_->getColor();
    renderer.drawQuad(sprite_->getTexture().get(), source, destination, transform,
                      {c.r, c.g, c.b, opacity});
}

}  // namespace kiln
