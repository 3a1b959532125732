/*
 * Renders frames into memory through three stacked objects: a surface holding the pixels, an SDL
 * software renderer writing to it, and the engine's renderer issuing the draws. Each uses the one
 * before it, so they are built in that order and released in reverse. A draw runs one frame
 * through the stack and copies the surface out, so the returned image is unaffected by later
 * frames.
 */
#include "engine/backend/sdl/offscreen_frame.h"

#include <cstring>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/base/log.h"
#include "engine/director/director.h"

namespace kiln {

std::unique_ptr<OffscreenFrame> OffscreenFrame::create(int width, int height) {
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        logLine(std::string("cannot make an offscreen frame: ") + SDL_GetError());
        return nullptr;
    }
    RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        logLine(std::string("cannot make an offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<OffscreenFrame>(
        new OffscreenFrame(std::move(surface), std::move(renderer)));
}

std::unique_ptr<OffscreenFrame> OffscreenFrame::createAtDesignSize() {
    return create(static_cast<int>(Director::kDesignSize.width),
                  static_cast<int>(Director::kDesignSize.height));
}

// Members are set in declaration order, so sdlRenderer_ is already filled when its pointer is
// taken for renderer_.
OffscreenFrame::OffscreenFrame(SurfaceHandle surface, RendererHandle renderer)
    : surface_(std::move(surface)),
      sdlRenderer_(std::move(renderer)),
      renderer_(std::make_unique<SdlRenderer>(sdlRenderer_.get())) {}

// The engine's renderer goes before the SDL renderer it draws with.
OffscreenFrame::~OffscreenFrame() {
    renderer_.reset();
}

Image OffscreenFrame::draw(Director& director, Director::View view) {
    renderer_->drawFrame(director, view);
    SDL_RenderPresent(sdlRenderer_.get());
    return pixels();
}

Image OffscreenFrame::pixels() const {
    // SDL may still hold queued draw commands; unflushed, they would be missing from the surface.
    SDL_RenderFlush(sdlRenderer_.get());
    Image image;
    image.width = surface_->w;
    image.height = surface_->h;
    auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
    SDL_LockSurface(surface_.get());
    for (int y = 0; y < image.height; ++y) {
        // Rows go one at a time because the surface's pitch may exceed its visible width: at width
        // 720 the image's rows start 2880 bytes apart, the surface's start pitch bytes apart.
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const uint8_t*>(surface_->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(surface_.get());
    return image;
}

}  // namespace kiln
