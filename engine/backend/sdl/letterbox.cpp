/*
 * Maps between design coordinates and output pixels with one scale and two offsets. fit derives
 * these from the output size and the other methods only apply them, flipping y on the way.
 */
#include "engine/backend/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"

namespace kiln {

namespace {

constexpr Size kDesign = Director::kDesignSize;

}  // namespace

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
    Letterbox box;
    // A size of zero or less counts as one pixel, so scale stays above zero and toDesign can
    // divide by it.
    float w = static_cast<float>(std::max(outputWidth, 1));
    float h = static_cast<float>(std::max(outputHeight, 1));
    box.scale = std::min(w / kDesign.width, h / kDesign.height);
    // A 1080 x 1080 output gives scale min(1.5, 0.84375) = 0.84375, offsetX (1080 - 607.5) / 2 =
    // 236.25 and offsetY 0.
    box.offsetX = (w - kDesign.width * box.scale) / 2;
    box.offsetY = (h - kDesign.height * box.scale) / 2;
    return box;
}

Vec2 Letterbox::toOutput(Vec2 design) const {
    return {offsetX + design.x * scale, offsetY + (kDesign.height - design.y) * scale};
}

std::optional<Vec2> Letterbox::toDesign(Vec2 output) const {
    Vec2 design{(output.x - offsetX) / scale, kDesign.height - (output.y - offsetY) / scale};
    if (design.x < 0 || design.x > kDesign.width || design.y < 0 || design.y > kDesign.height) {
        return std::nullopt;
    }
    return design;
}

Letterbox::PixelRect Letterbox::toOutputRect(const Rect& design) const {
    Vec2 topLeft = toOutput({design.minX(), design.maxY()});
    Vec2 bottomRight = toOutput({design.maxX(), design.minY()});
    // Edges are rounded, not sizes, so rectangles that share a design edge share a pixel edge. In
    // a 1080 x 1080 output the viewport runs from x 236 to 844, a width of 608.
    auto x0 = static_cast<int>(std::lround(topLeft.x));
    auto y0 = static_cast<int>(std::lround(topLeft.y));
    auto x1 = static_cast<int>(std::lround(bottomRight.x));
    auto y1 = static_cast<int>(std::lround(bottomRight.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Letterbox::PixelRect Letterbox::viewport() const {
    return toOutputRect({0, 0, kDesign.width, kDesign.height});
}

}  // namespace kiln
