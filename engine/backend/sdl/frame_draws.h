#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace kiln {

// Whole output pixels, x0 and y0 in, x1 and y1 out.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool contains(const PixelBox& o) const {
        return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    bool overlaps(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelBox intersect(const PixelBox& o) const;
    PixelBox unite(const PixelBox& o) const;
};

// The draws of one frame, kept until it ends and then sent in batches. A draw
// that lies wholly under an opaque upright quad drawn after it is left out,
// and a draw joins an earlier batch of its texture, blending and clip when
// nothing drawn in between touches its pixels. The pixels come out as they
// would drawing every draw in turn, in fewer calls.
class FrameDraws {
public:
    struct State {
        SDL_Texture* texture = nullptr;  // null: a solid colour
        bool blends = true;
        int clip = 0;  // which clip rectangle of the frame it is cut by
        bool operator==(const State& o) const {
            return texture == o.texture && blends == o.blends && clip == o.clip;
        }
    };

    void clear();
    // The draw being made appends its vertices and its indices (into all the
    // frame's vertices) here, then ends it; one with none is dropped.
    std::vector<SDL_Vertex>& vertices() { return vertices_; }
    std::vector<int>& indices() { return indices_; }
    // What was appended since the last draw becomes one draw, cut by the clip.
    // An opaque draw of one upright quad hides what it surely covers.
    void endDraw(const State& state, const PixelBox& clip, bool opaqueUprightQuad);

    // Calls send(state, vertices, vertexCount, indices, indexCount) for each
    // batch, in drawing order.
    template <typename Send>
    void send(Send&& send) {
        plan();
        for (std::size_t i = 0; i < batchCount_; ++i) {
            const Batch& batch = batches_[i];
            send(batch.state, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                 batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
    }
    // Draws left out as hidden in the last frame sent (tests, benchmarks).
    int hiddenCount() const { return hidden_; }

private:
    struct Draw {
        State state;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        PixelBox reach;  // every pixel it may touch
        PixelBox cover;  // the pixels it surely replaces; empty unless opaque
        bool hidden = false;
    };
    struct Batch {
        State state;
        PixelBox reach;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void plan();
    void hideCovered();
    void append(Batch& batch, const Draw& draw);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Draw> draws_;
    int openVertex_ = 0;  // where the draw being made begins
    int openIndex_ = 0;
    std::vector<Batch> batches_;  // kept between frames, with their storage
    std::size_t batchCount_ = 0;
    std::vector<PixelBox> covers_;
    int hidden_ = 0;
};

}  // namespace kiln
