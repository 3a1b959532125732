#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/frame_draws.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/texture_uploads.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"

namespace kiln {

// Draws the scene graph into an SDL renderer (a window's or a surface's):
// design space through the show-all letterbox, the frame's draws sent as it
// ends in batches of one texture each, what cannot show left out.
class SdlRenderer final : public Renderer {
public:
    // The SDL renderer is borrowed and must outlive this one.
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Clears to black and draws the director's frame; presenting is the caller's.
    void drawFrame(Director& director, Director::View view = Director::View::Window);

    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;

    const Letterbox& letterbox() const { return letterbox_; }
    // SDL_RenderGeometry calls in the last frame (tests, benchmarks).
    int lastFrameBatches() const { return lastFrameBatches_; }
    // Draws left out of the last frame as hidden under opaque ones.
    int lastFrameHidden() const { return draws_.hiddenCount(); }
    const TextureUploads& uploads() const { return uploads_; }

private:
    void beginFrame();
    void endFrame();
    void setClip(int clip);

    SDL_Renderer* renderer_;
    bool software_;
    TextureUploads uploads_;
    Letterbox letterbox_;
    FrameDraws draws_;
    std::vector<Letterbox::PixelRect>
        clips_;                   // every clip of the frame; the first is the design area
    std::vector<int> clipStack_;  // the clips pushed and not popped
    int appliedClip_ = -1;
    int lastFrameBatches_ = 0;
};

}  // namespace kiln
