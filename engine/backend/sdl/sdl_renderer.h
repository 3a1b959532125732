#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/texture_uploads.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"

namespace kiln {

// Draws the scene graph into an SDL renderer (a window's or a surface's):
// design space through the show-all letterbox, consecutive triangles of one
// texture sent in one SDL_RenderGeometry call.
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
    const TextureUploads& uploads() const { return uploads_; }

private:
    void beginFrame();
    void endFrame();
    void flush();
    void applyClip();

    SDL_Renderer* renderer_;
    bool software_;
    TextureUploads uploads_;
    Letterbox letterbox_;
    std::vector<Letterbox::PixelRect> clips_;  // the first is the design area itself
    SDL_Texture* batchTexture_ = nullptr;
    bool batchBlends_ = true;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int batches_ = 0;
    int lastFrameBatches_ = 0;
};

}  // namespace kiln
