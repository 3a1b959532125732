#include "engine/backend/sdl/frame_draws.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// How many batches back a draw may look for one of its state.
constexpr std::size_t kLookBack = 16;
// How many of the largest covers are kept while walking back from the top.
constexpr std::size_t kCovers = 8;
// A pixel is surely covered when its centre lies this far inside a quad,
// whatever rounding the rasterizer does at the edges.
constexpr float kCoverMargin = 0.25f;

// A coordinate as a pixel, held to a range ints take (NaN goes low).
int pixelFloor(float v) {
    constexpr float kFar = 1e7f;
    return static_cast<int>(v > -kFar ? std::floor(std::min(v, kFar)) : -kFar);
}
int pixelCeil(float v) {
    return -pixelFloor(-v);
}

}  // namespace

PixelBox PixelBox::intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::unite(const PixelBox& o) const {
    if (empty()) {
        return o;
    }
    if (o.empty()) {
        return *this;
    }
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void FrameDraws::clear() {
    vertices_.clear();
    indices_.clear();
    draws_.clear();
    openVertex_ = 0;
    openIndex_ = 0;
}

void FrameDraws::endDraw(const State& state, const PixelBox& clip, bool opaqueUprightQuad) {
    Draw draw;
    draw.state = state;
    draw.firstVertex = openVertex_;
    draw.vertexCount = static_cast<int>(vertices_.size()) - openVertex_;
    draw.firstIndex = openIndex_;
    draw.indexCount = static_cast<int>(indices_.size()) - openIndex_;
    openVertex_ = static_cast<int>(vertices_.size());
    openIndex_ = static_cast<int>(indices_.size());
    if (draw.vertexCount <= 0 || draw.indexCount <= 0) {
        return;
    }
    const auto first = vertices_.begin() + draw.firstVertex;
    float minX = first->position.x;
    float maxX = minX;
    float minY = first->position.y;
    float maxY = minY;
    for (auto v = first; v != vertices_.end(); ++v) {
        minX = std::min(minX, v->position.x);
        maxX = std::max(maxX, v->position.x);
        minY = std::min(minY, v->position.y);
        maxY = std::max(maxY, v->position.y);
    }
    // No rasterizer fills a pixel its triangles do not reach into.
    draw.reach =
        PixelBox{pixelFloor(minX), pixelFloor(minY), pixelCeil(maxX), pixelCeil(maxY)}.intersect(
            clip);
    if (opaqueUprightQuad) {
        // Every pixel whose centre lies inside is replaced.
        draw.cover =
            PixelBox{pixelCeil(minX + kCoverMargin - 0.5f), pixelCeil(minY + kCoverMargin - 0.5f),
                     pixelFloor(maxX - kCoverMargin - 0.5f) + 1,
                     pixelFloor(maxY - kCoverMargin - 0.5f) + 1}
                .intersect(clip);
    }
    draws_.push_back(draw);
}

// Walking back from the top, a draw that lies inside what a later opaque
// quad replaces cannot show.
void FrameDraws::hideCovered() {
    covers_.clear();
    hidden_ = 0;
    for (auto draw = draws_.rbegin(); draw != draws_.rend(); ++draw) {
        draw->hidden = draw->reach.empty() ||
                       std::any_of(covers_.begin(), covers_.end(),
                                   [&draw](const PixelBox& c) { return c.contains(draw->reach); });
        if (draw->hidden) {
            ++hidden_;
            continue;
        }
        if (draw->cover.empty()) {
            continue;
        }
        if (covers_.size() < kCovers) {
            covers_.push_back(draw->cover);
            continue;
        }
        auto smallest = std::min_element(
            covers_.begin(), covers_.end(),
            [](const PixelBox& a, const PixelBox& b) { return a.area() < b.area(); });
        if (smallest->area() < draw->cover.area()) {
            *smallest = draw->cover;
        }
    }
}

void FrameDraws::append(Batch& batch, const Draw& draw) {
    const int base = static_cast<int>(batch.vertices.size()) - draw.firstVertex;
    for (int i = draw.firstIndex; i < draw.firstIndex + draw.indexCount; ++i) {
        batch.indices.push_back(indices_[static_cast<std::size_t>(i)] + base);
    }
    const auto first = vertices_.begin() + draw.firstVertex;
    batch.vertices.insert(batch.vertices.end(), first, first + draw.vertexCount);
    batch.reach = batch.reach.unite(draw.reach);
}

void FrameDraws::plan() {
    hideCovered();
    batchCount_ = 0;
    for (const Draw& draw : draws_) {
        if (draw.hidden) {
            continue;
        }
        // Back through the batches until one of the same state, or one the
        // draw would have to pass over pixels it shares with.
        Batch* join = nullptr;
        for (std::size_t back = 0; back < std::min(batchCount_, kLookBack); ++back) {
            Batch& batch = batches_[batchCount_ - 1 - back];
            if (batch.state == draw.state) {
                join = &batch;
                break;
            }
            if (batch.reach.overlaps(draw.reach)) {
                break;
            }
        }
        if (!join) {
            if (batchCount_ == batches_.size()) {
                batches_.emplace_back();
            }
            join = &batches_[batchCount_++];
            join->state = draw.state;
            join->reach = {};
            join->vertices.clear();
            join->indices.clear();
        }
        append(*join, draw);
    }
}

}  // namespace kiln
