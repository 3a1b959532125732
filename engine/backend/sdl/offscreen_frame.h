#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/director/director.h"
#include "engine/media/image.h"

namespace kiln {

class SdlRenderer;

// A software renderer on a surface in memory: draws frames without a window,
// a GPU or even a video driver. Captures are drawn here at the design size,
// whatever the window's size.
class OffscreenFrame {
public:
    // nullptr (and one line on stderr) when the surface cannot be made.
    static std::unique_ptr<OffscreenFrame> create(int width, int height);
    static std::unique_ptr<OffscreenFrame> createAtDesignSize();
    ~OffscreenFrame();

    // Draws the director's current frame and returns its pixels.
    Image draw(Director& director, Director::View view = Director::View::Window);
    SdlRenderer& renderer() { return *renderer_; }

private:
    OffscreenFrame(SurfaceHandle surface, RendererHandle renderer);
    Image pixels() const;

    SurfaceHandle surface_;
    RendererHandle sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace kiln
