#pragma once

#include <optional>

#include "engine/base/geometry.h"

namespace kiln {

// Where the 720 x 1280 design space lands in an output of pixels: shown whole
// (show-all), centred, with bars on the sides left over. Design space has its
// origin at the bottom left with y up; output pixels run from the top left.
struct Letterbox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;

    static Letterbox fit(int outputWidth, int outputHeight);

    Vec2 toOutput(Vec2 design) const;
    // nullopt when the pixel lies in a bar.
    std::optional<Vec2> toDesign(Vec2 output) const;
    // A design rectangle as whole output pixels: x, y from the top left.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    PixelRect toOutputRect(const Rect& design) const;
    PixelRect viewport() const;
};

}  // namespace kiln
