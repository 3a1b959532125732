#include "engine/render/renderer.h"

#include <algorithm>
#include <utility>

#include "engine/director/director.h"
#include "engine/render/texture.h"

namespace kiln {

void Renderer::drawQuad(const Texture* texture, const Rect& source, const Rect& destination,
                        const Affine& transform, Color4B color, bool flipX) {
    float tw = texture && texture->width() > 0 ? texture->width() : 1;
    float th = texture && texture->height() > 0 ? texture->height() : 1;
    float u0 = source.minX() / tw;
    float u1 = source.maxX() / tw;
    if (flipX) {
        std::swap(u0, u1);
    }
    // Texture rows run top to bottom; design space runs bottom to top.
    float vTop = source.minY() / th;
    float vBottom = source.maxY() / th;
    Vertex v[4] = {
        {transform.apply({destination.minX(), destination.minY()}), color, {u0, vBottom}},
        {transform.apply({destination.maxX(), destination.minY()}), color, {u1, vBottom}},
        {transform.apply({destination.maxX(), destination.maxY()}), color, {u1, vTop}},
        {transform.apply({destination.minX(), destination.maxY()}), color, {u0, vTop}},
    };
    // Most of a tall stage is off screen: skip what cannot be seen.
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const Vertex& corner : v) {
        x0 = std::min(x0, corner.position.x);
        x1 = std::max(x1, corner.position.x);
        y0 = std::min(y0, corner.position.y);
        y1 = std::max(y1, corner.position.y);
    }
    constexpr Size kScreen = Director::kDesignSize;
    if (x1 < 0 || y1 < 0 || x0 > kScreen.width || y0 > kScreen.height) {
        return;
    }
    // Split along the diagonal from the picture's top-left to its bottom-right:
    // SDL's software renderer draws such a pair as one exact blit, while along
    // the other diagonal its two triangles map texels one apart.
    static constexpr int kIndices[6] = {1, 2, 3, 1, 3, 0};
    drawTriangles(texture, v, 4, kIndices, 6);
}

void Renderer::drawSolid(const Rect& destination, const Affine& transform, Color4B color) {
    drawQuad(nullptr, {0, 0, 1, 1}, destination, transform, color);
}

}  // namespace kiln
