/*
 * Checks how FrameDraws turns a frame's quads into batches, using plain data and no renderer. Each
 * quad goes through add(), which appends its vertices and indices and then closes the draw; send()
 * hands the resulting batches to a callback that records them. The first test runs a table of
 * small frames and compares texture, quad count and order of the batches, plus the number of draws
 * left out. The second follows the indices back to positions, to show that vertices survive the
 * regrouping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/frame_draws.h"

namespace {

using kiln::FrameDraws;
using kiln::PixelBox;

// Stand-ins for textures: only their addresses are compared.
char pictureA;
char pictureB;
// Each points at a single char, so they serve as identities only and must not reach a real SDL
// call.
SDL_Texture* const kA = reinterpret_cast<SDL_Texture*>(&pictureA);
SDL_Texture* const kB = reinterpret_cast<SDL_Texture*>(&pictureB);

constexpr PixelBox kScreen{0, 0, 720, 1280};

// One quad of a frame, in output pixels.
struct Quad {
    SDL_Texture* texture;
    bool opaque;  // opaque, upright and not blended: it hides what it covers
    float x0, y0, x1, y1;
    PixelBox clip = kScreen;
    // Goes into the batch state, while the box itself is passed separately, so a case with its own
    // clip also gives its own id.
    int clipId = 0;
};

struct Sent {
    SDL_Texture* texture;
    int quads;
};

struct Case {
    const char* name;
    std::vector<Quad> draws;
    // Expected in sending order, which may differ from drawing order.
    std::vector<Sent> batches;
    int hidden;
};

void add(FrameDraws& draws, const Quad& q) {
    // Taken before the corners are appended, so the indices count from this quad's first vertex:
    // the third quad of a frame has base 8 and indices 9, 10, 11, 9, 11, 8.
    auto base = static_cast<int>(draws.vertices().size());
    for (auto [x, y] : {std::pair{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}}) {
        draws.vertices().push_back({{x, y}, {255, 255, 255, 255}, {0, 0}});
    }
    for (int i : {1, 2, 3, 1, 3, 0}) {
        draws.indices().push_back(base + i);
    }
    // Comes last, once the quad's vertices and indices are in. The second state field is the blend
    // flag, hence the negation.
    draws.endDraw({q.texture, !q.opaque, q.clipId}, q.clip, q.opaque);
}

// Regrouping example: with B at x 100 to 150, an A quad at 200 can join the earlier A batch, but
// one at 120 overlaps B and must stay after it.
const Case kCases[] = {
    {"an opaque quad on top hides what lies wholly under it",
     {{kA, false, 100, 100, 200, 200}, {kB, true, 0, 0, 720, 1280}},
     {{kB, 1}},
     1},
    {"a quad that blends hides nothing",
     {{kA, false, 100, 100, 200, 200}, {kB, false, 0, 0, 720, 1280}},
     {{kA, 1}, {kB, 1}},
     0},
    {"a quad reaching out from under the cover is drawn",
     {{kA, false, 100, 100, 200, 200}, {kB, true, 150, 0, 720, 1280}},
     {{kA, 1}, {kB, 1}},
     0},
    {"what is drawn after the cover is not under it",
     {{kB, true, 0, 0, 720, 1280}, {kA, false, 100, 100, 200, 200}},
     {{kB, 1}, {kA, 1}},
     0},
    {"a cover hides only inside its clip",
     {{kA, false, 100, 100, 200, 200}, {kB, true, 0, 0, 720, 1280, PixelBox{0, 0, 720, 150}, 1}},
     {{kA, 1}, {kB, 1}},
     0},
    // The centres of pixels 10 .. 99 lie inside 9.6 .. 100.6; with 10.6, pixel 10 is out.
    {"a cover's fractional edge hides the pixels whose centres it holds",
     {{kA, false, 10, 10, 100, 100}, {kB, true, 9.6f, 9.6f, 100.6f, 100.6f}},
     {{kB, 1}},
     1},
    {"a cover's fractional edge leaves the pixel whose centre is out",
     {{kA, false, 10, 10, 100, 100}, {kB, true, 10.6f, 9.6f, 100.6f, 100.6f}},
     {{kA, 1}, {kB, 1}},
     0},
    {"draws of one texture apart from the others go in one batch",
     {{kA, false, 0, 0, 50, 50}, {kB, false, 100, 0, 150, 50}, {kA, false, 200, 0, 250, 50}},
     {{kA, 2}, {kB, 1}},
     0},
    {"a draw over one of another texture keeps its place after it",
     {{kA, false, 0, 0, 50, 50}, {kB, false, 100, 0, 150, 50}, {kA, false, 120, 20, 170, 70}},
     {{kA, 1}, {kB, 1}, {kA, 1}},
     0},
    {"quads that only meet at an edge do not overlap",
     {{kA, false, 0, 0, 50, 50}, {kB, false, 50, 0, 100, 50}, {kA, false, 100, 0, 150, 50}},
     {{kA, 2}, {kB, 1}},
     0},
    {"blending and clip are part of a batch's state",
     {{kA, false, 0, 0, 50, 50},
      {kA, true, 100, 0, 150, 50},
      {kA, false, 200, 0, 250, 50, PixelBox{200, 0, 300, 100}, 1}},
     {{kA, 1}, {kA, 1}, {kA, 1}},
     0},
    {"a quad outside its clip is not drawn",
     {{kA, false, 0, 0, 50, 50, PixelBox{100, 100, 200, 200}, 1}},
     {},
     1},
};

TEST(FrameDraws, HiddenDrawsAreLeftOutAndBatchesFormWhereOrderCannotShow) {
    FrameDraws draws;
    for (const Case& c : kCases) {
        // One object serves every case, so geometry and the hidden count must not carry over.
        draws.clear();
        for (const Quad& q : c.draws) {
            add(draws, q);
        }
        std::vector<Sent> sent;
        draws.send([&sent](const FrameDraws::State& state, const SDL_Vertex*, int vertexCount,
                           const int* indices, int indexCount) {
            // Four vertices and six indices a quad: two quads give 8 * 6 = 12 * 4.
            EXPECT_EQ(vertexCount * 6, indexCount * 4);
            for (int i = 0; i < indexCount; ++i) {
                EXPECT_TRUE(indices[i] >= 0 && indices[i] < vertexCount);
            }
            sent.push_back({state.texture, indexCount / 6});
        });
        EXPECT_EQ(draws.hiddenCount(), c.hidden) << c.name;
        // Stops the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(sent.size(), c.batches.size()) << c.name;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].texture, c.batches[i].texture) << c.name << ", batch " << i;
            EXPECT_EQ(sent[i].quads, c.batches[i].quads) << c.name << ", batch " << i;
        }
    }
}

// A batch's vertices are the draws' own, in their order, with indices moved along.
TEST(FrameDraws, ABatchCarriesEachDrawsVerticesInOrder) {
    FrameDraws draws;
    add(draws, {kA, false, 0, 0, 10, 10});
    add(draws, {kB, false, 100, 0, 110, 10});
    add(draws, {kA, false, 200, 0, 210, 10});
    std::vector<float> firstBatch;
    draws.send([&firstBatch](const FrameDraws::State& state, const SDL_Vertex* vertices, int,
                             const int* indices, int indexCount) {
        if (state.texture != kA) {
            return;
        }
        for (int i = 0; i < indexCount; ++i) {
            firstBatch.push_back(vertices[indices[i]].position.x);
        }
    });
    // The corner order 1, 2, 3, 1, 3, 0 gives x1, x1, x0, x1, x0, x0 for each quad. When both A
    // quads share a batch, the second one's indices must drop from base 8 to base 4, as B's
    // vertices are not in it.
    const std::vector<float> want{10, 10, 0, 10, 0, 0, 210, 210, 200, 210, 200, 200};
    EXPECT_EQ(firstBatch, want);
}

}  // namespace
