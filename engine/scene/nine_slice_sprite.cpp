/*
 * Draws one region of a texture as up to nine quads, so that a picture can fill another content
 * size while its corners keep their shape. The init overloads fetch the texture from the engine's
 * cache and store the frame and the stretchable centre. From these, draw works out four cut
 * positions per axis, in the source and in the node, and pairs them cell by cell. The cuts are not
 * stored, so a new centre or content size counts from the next draw.
 */
#include "engine/scene/nine_slice_sprite.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace kiln {

std::shared_ptr<NineSliceSprite> NineSliceSprite::create(const std::string& file, const Rect& frame,
                                                         const Rect& centre) {
    return makeNode<NineSliceSprite>(file, frame, centre);
}

std::shared_ptr<NineSliceSprite> NineSliceSprite::create(const std::string& file) {
    return makeNode<NineSliceSprite>(file);
}

bool NineSliceSprite::init(const std::string& file, const Rect& frame, const Rect& centre) {
    setAnchorPoint({0.5f, 0.5f});
    texture_ = Engine::get().textures().get(file);
    // A missing texture is no failure: init still returns true, so create gives a node that draws
    // nothing instead of a null pointer.
    frame_ = texture_ ? frame : Rect();
    centre_ = centre;
    setContentSize(frame_.size);
    return true;
}

bool NineSliceSprite::init(const std::string& file) {
    auto texture = Engine::get().textures().get(file);
    Size s = texture ? texture->size() : Size();
    // Without insets, the middle third stretches.
    return init(file, {0, 0, s.width, s.height},
                {s.width / 3, s.height / 3, s.width / 3, s.height / 3});
}

void NineSliceSprite::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    Size size = getContentSize();
    if (!texture_ || opacity == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    // Source columns and rows, in texture points (rows from the top).
    float left = std::clamp(centre_.minX(), 0.0f, frame_.size.width);
    // The right inset can only take what the left one has left over, so the two never overlap. A
    // frame 30 wide with a centre from x 10 to 20 gives 10 and 10.
    float right = std::clamp(frame_.size.width - centre_.maxX(), 0.0f, frame_.size.width - left);
    float top = std::clamp(centre_.minY(), 0.0f, frame_.size.height);
    float bottom = std::clamp(frame_.size.height - centre_.maxY(), 0.0f, frame_.size.height - top);
    float srcX[4] = {0, left, frame_.size.width - right, frame_.size.width};
    float srcY[4] = {0, top, frame_.size.height - bottom, frame_.size.height};
    // Corners keep their size unless the content is smaller than both together.
    float sx = std::min(1.0f, size.width / std::max(1.0f, left + right));
    // Insets of 10 and 10 in a height of 10 give 0.5: each is drawn 5 high and the middle row
    // shrinks to nothing. The lower bound of 1 prevents a division by zero when there are no
    // insets.
    float sy = std::min(1.0f, size.height / std::max(1.0f, top + bottom));
    float dstX[4] = {0, left * sx, size.width - right * sx, size.width};
    // Destination rows run bottom to top: the texture's top row is the node's top.
    float dstY[4] = {size.height, size.height - top * sy, bottom * sy, 0};
    Color3B c = getColor();
    Color4B color{c.r, c.g, c.b, opacity};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float w = srcX[col + 1] - srcX[col];
            float h = srcY[row + 1] - srcY[row];
            // A centre that touches the frame's edge leaves an empty column or row, which has no
            // texture to draw.
            if (w <= 0 || h <= 0) {
                continue;
            }
            Rect source{frame_.minX() + srcX[col], frame_.minY() + srcY[row], w, h};
            // dstY falls as row grows, so a cell's lower edge is the entry at row + 1.
            Rect destination{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col],
                             dstY[row] - dstY[row + 1]};
            renderer.drawQuad(texture_.get(), source, destination, transform, color);
        }
    }
}

}  // namespace kiln
