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
    // Rectangles that do not overlap give a zero width or height, which drawTriangles takes as
    // nothing to draw.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A quad whose picture runs along the output's axes, as drawQuad lays out an
// upright or mirrored one: SDL's software renderer blits such a pair exactly.
bool isUprightQuad(const SDL_Vertex* v, int vertexCount) {
    // Corners 0 and 1 must share one horizontal edge and 2 and 3 the other, with vertical sides
    // between them. The comparison is exact, so any tilt in the computed positions fails it.
    return vertexCount == 4 && v[0].position.x == v[3].position.x &&
           v[1].position.x == v[2].position.x && v[0].position.y == v[1].position.y &&
           v[2].position.y == v[3].position.y;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A failed query counts as not software.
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
    clipStack_.assign(1, 0);
    appliedClip_ = -1;
    draws_.clear();
}

void SdlRenderer::endFrame() {
    int batches = 0;
    draws_.send([this, &batches](const FrameDraws::State& state, const SDL_Vertex* vertices,
                                 int vertexCount, const int* indices, int indexCount) {
        setClip(state.clip);
        const SDL_BlendMode mode = state.blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (state.texture) {
            SDL_SetTextureBlendMode(state.texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        SDL_RenderGeometry(renderer_, state.texture, vertices, vertexCount, indices, indexCount);
        ++batches;
    });
    clips_.clear();
    clipStack_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    uploads_.endFrame();
    lastFrameBatches_ = batches;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0 || clipStack_.empty()) {
        return;
    }
    const int clip = clipStack_.back();
    const Letterbox::PixelRect& c = clips_[static_cast<std::size_t>(clip)];
    if (c.w == 0 || c.h == 0) {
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
    std::vector<SDL_Vertex>& out = draws_.vertices();
    std::vector<int>& outIndices = draws_.indices();
    const PixelBox clipBox{c.x, c.y, c.x + c.w, c.y + c.h};
    const FrameDraws::State state{sdlTexture, blends, clip};
    auto base = static_cast<int>(out.size());
    const Letterbox& box = letterbox_;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = box.toOutput(v.position);
        out.push_back({{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    }
    // SDL's software renderer blits an upright quad to whole pixels, cutting
    // its place and its size apart: pieces meeting at a fraction of a pixel (the
    // slices of a stretched nine-slice) would leave a row between them. Each
    // corner goes to its nearest pixel instead, so neighbours share their edge.
    const bool upright = isUprightQuad(out.data() + base, vertexCount);
    if (software_ && upright) {
        for (auto it = out.begin() + base; it != out.end(); ++it) {
            it->position = {std::round(it->position.x), std::round(it->position.y)};
        }
    }
    // Other triangles SDL's software renderer fills itself, and only small ones right.
    if (software_ && !upright) {
        const std::vector<SDL_Vertex> corners(out.begin() + base, out.end());
        out.resize(static_cast<std::size_t>(base));
        const SDL_FRect clipRect{static_cast<float>(c.x), static_cast<float>(c.y),
                                 static_cast<float>(c.w), static_cast<float>(c.h)};
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const SDL_Vertex triangle[3] = {corners[indices[i]], corners[indices[i + 1]],
                                            corners[indices[i + 2]]};
            appendSoftwareTriangles(triangle, clipRect, out, outIndices);
        }
        draws_.endDraw(state, clipBox, false);
        return;
    }
    for (int i = 0; i < indexCount; ++i) {
        outIndices.push_back(base + indices[i]);
    }
    draws_.endDraw(state, clipBox, upright && !blends);
}

void SdlRenderer::pushClip(const Rect& designRect) {
    if (clipStack_.empty()) {
        return;
    }
    Letterbox::PixelRect rect = letterbox_.toOutputRect(designRect);
    clips_.push_back(intersect(clips_[static_cast<std::size_t>(clipStack_.back())], rect));
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void SdlRenderer::popClip() {
    if (clipStack_.size() > 1) {
        clipStack_.pop_back();
    }
}

void SdlRenderer::setClip(int clip) {
    if (clip == appliedClip_) {
        return;
    }
    appliedClip_ = clip;
    const Letterbox::PixelRect& r = clips_[static_cast<std::size_t>(clip)];
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace kiln
