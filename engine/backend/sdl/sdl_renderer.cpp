#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/software_triangles.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"

namespace kiln {

namespace {

Letterbox::PixelRect intersect(const Letterbox::PixelRect& a, const Letterbox::PixelRect& b) {
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w);
    int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A quad whose picture runs along the output's axes, as drawQuad lays out an
// upright or mirrored one: SDL's software renderer blits such a pair exactly.
bool isUprightQuad(const SDL_Vertex* v, int vertexCount) {
    return vertexCount == 4 && v[0].position.x == v[3].position.x &&
           v[1].position.x == v[2].position.x && v[0].position.y == v[1].position.y &&
           v[2].position.y == v[3].position.y;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), software_(isSoftware(renderer)), uploads_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawFrame(Director& director, Director::View view) {
    beginFrame();
    director.render(*this, view);
    endFrame();
}

void SdlRenderer::beginFrame() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    letterbox_ = Letterbox::fit(w, h);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nodes outside the design area must not show in the bars.
    clips_.assign(1, letterbox_.viewport());
    applyClip();
    batches_ = 0;
}

void SdlRenderer::endFrame() {
    flush();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    uploads_.endFrame();
    lastFrameBatches_ = batches_;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0 ||
        (!clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0))) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = uploads_.get(*texture);
        if (!sdlTexture) {
            return;  // no pixels: a transparent picture
        }
    }
    // Opaque pixels at full opacity replace what is under them: blending them
    // gives the same pixels for more work.
    bool blends = texture && !texture->opaque();
    for (int i = 0; i < vertexCount && !blends; ++i) {
        blends = vertices[i].color.a != 255;
    }
    if (sdlTexture != batchTexture_ || blends != batchBlends_) {
        flush();
        batchTexture_ = sdlTexture;
        batchBlends_ = blends;
    }
    auto base = static_cast<int>(vertices_.size());
    const Letterbox& box = letterbox_;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = box.toOutput(v.position);
        vertices_.push_back(
            {{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    }
    // SDL's software renderer blits an upright quad to whole pixels, cutting
    // its place and its size apart: pieces meeting at a fraction of a pixel (the
    // slices of a stretched nine-slice) would leave a row between them. Each
    // corner goes to its nearest pixel instead, so neighbours share their edge.
    const bool upright = isUprightQuad(vertices_.data() + base, vertexCount);
    if (software_ && upright) {
        for (auto it = vertices_.begin() + base; it != vertices_.end(); ++it) {
            it->position = {std::round(it->position.x), std::round(it->position.y)};
        }
    }
    // Other triangles SDL's software renderer fills itself, and only small ones right.
    if (software_ && !clips_.empty() && !upright) {
        const std::vector<SDL_Vertex> corners(vertices_.begin() + base, vertices_.end());
        vertices_.resize(static_cast<std::size_t>(base));
        const Letterbox::PixelRect& c = clips_.back();
        const SDL_FRect clip{static_cast<float>(c.x), static_cast<float>(c.y),
                             static_cast<float>(c.w), static_cast<float>(c.h)};
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const SDL_Vertex triangle[3] = {corners[indices[i]], corners[indices[i + 1]],
                                            corners[indices[i + 2]]};
            appendSoftwareTriangles(triangle, clip, vertices_, indices_);
        }
        return;
    }
    for (int i = 0; i < indexCount; ++i) {
        indices_.push_back(base + indices[i]);
    }
}

void SdlRenderer::flush() {
    if (indices_.empty()) {
        return;
    }
    const SDL_BlendMode mode = batchBlends_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::pushClip(const Rect& designRect) {
    flush();
    Letterbox::PixelRect rect = letterbox_.toOutputRect(designRect);
    clips_.push_back(clips_.empty() ? rect : intersect(clips_.back(), rect));
    applyClip();
}

void SdlRenderer::popClip() {
    flush();
    if (clips_.size() > 1) {
        clips_.pop_back();
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Letterbox::PixelRect& r = clips_.back();
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace kiln
