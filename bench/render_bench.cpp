// Bunnymark without a GPU: N moving, rotating, translucent 32 x 32 sprites
// from 4 textures in the design space, drawn through the engine (update plus
// draw) and through a hand-written loop that sends the same quads with one
// SDL_RenderGeometry call per texture. Each SDL video driver named in
// MILFOS_BENCH_DRIVERS (default "offscreen,dummy") is measured in turn.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kTextures = 4;
constexpr float kSide = 32;
constexpr uint8_t kAlpha = 180;
constexpr kiln::Size kDesign = kiln::Director::kDesignSize;

// Splits the list at commas without trimming spaces. An unset variable gives the two defaults,
// while one set to an empty string gives no drivers, so nothing is registered.
std::vector<std::string> drivers() {
    const char* env = std::getenv("MILFOS_BENCH_DRIVERS");
    std::stringstream list(env ? env : "offscreen,dummy");
    std::vector<std::string> out;
    for (std::string name; std::getline(list, name, ',');) {
        out.push_back(name);
    }
    return out;
}

// Each variant has its own red and green, so the textures differ: variant 0 has red 80 and green
// 255, variant 3 has red 230 and green 135. Blue rises with x from 0 to 248.
std::shared_ptr<kiln::Image> bunnyPicture(int variant) {
    auto image = std::make_shared<kiln::Image>();
    image->width = image->height = static_cast<int>(kSide);
    image->rgba.resize(32 * 32 * 4);
    for (int i = 0; i < 32 * 32; ++i) {
        int x = i % 32;
        int y = i / 32;
        // Pixels run from 0 to 31, so 15.5 is the centre. Outside the disc alpha is 0, which
        // leaves transparent corners to blend.
        bool inside = std::hypot(x - 15.5, y - 15.5) < 15;
        image->rgba[i * 4 + 0] = static_cast<uint8_t>(80 + variant * 50);
        image->rgba[i * 4 + 1] = static_cast<uint8_t>(255 - variant * 40);
        image->rgba[i * 4 + 2] = static_cast<uint8_t>(x * 8);
        image->rgba[i * 4 + 3] = inside ? 255 : 0;
    }
    return image;
}

// Where every bunny starts and how it moves, the same for both loops.
struct Motion {
    float x, y, vx, vy, degrees, spin;
};

std::vector<Motion> motions(int n) {
    // The fixed seed gives both benchmarks the same bunnies on every run.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Motion> out(static_cast<std::size_t>(n));
    for (Motion& m : out) {
        // A braced list is evaluated left to right, so the six draws always land in the same
        // fields. Speeds lie between -4 and 4 units a frame, spin between -3 and 3 degrees a
        // frame.
        m = {unit(random) * kDesign.width, unit(random) * kDesign.height,
             unit(random) * 8 - 4,         unit(random) * 8 - 4,
             unit(random) * 360,           unit(random) * 6 - 3};
    }
    return out;
}

// Steps first and turns round afterwards, so a bunny can be outside for one frame: from x = 1 with
// vx = -3 it goes to -2, vx becomes 3, and the next step brings it back to 1.
void move(Motion& m) {
    m.x += m.vx;
    m.y += m.vy;
    if (m.x < 0 || m.x > kDesign.width) {
        m.vx = -m.vx;
    }
    if (m.y < 0 || m.y > kDesign.height) {
        m.vy = -m.vy;
    }
    m.degrees += m.spin;
}

// A sprite that moves itself from the engine's scheduler.
class Bunny : public kiln::Sprite {
public:
    void start(const Motion& m) {
        motion_ = m;
        setOpacity(kAlpha);
        place();
        scheduleUpdate();
    }
    // The elapsed time is ignored: one call is one step, as in the hand-written loop, so both move
    // the same distance per frame.
    void update(float) override {
        move(motion_);
        place();
    }

private:
    void place() {
        setPosition(motion_.x, motion_.y);
        setRotation(motion_.degrees);
    }
    Motion motion_{};
};

// One video driver with a 720 x 1280 window and its renderer, no vsync.
class Video {
public:
    // On failure the renderer stays null and the reason is kept in error_, so callers must test
    // renderer() before using anything else.
    explicit Video(const std::string& driver) {
        // SDL offers its dummy driver only when asked for by name in the environment.
        setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
        if (SDL_VideoInit(driver.c_str()) != 0) {
            error_ = SDL_GetError();
            return;
        }
        // SDL reads this hint when it creates a renderer, so it has to be set before that call.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window_.reset(SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN));
        if (window_) {
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        }
        // Catches a failed window as well, since the renderer is then never created.
        if (!renderer_) {
            error_ = SDL_GetError();
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_.get(), &info);
        name_ = info.name;
    }
    // The handles are reset by hand because members are destroyed only after this body, which
    // would be after SDL_VideoQuit. The renderer goes before the window it draws to.
    ~Video() {
        renderer_.reset();
        window_.reset();
        SDL_VideoQuit();
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    const std::string& error() const { return error_; }
    const std::string& rendererName() const { return name_; }

private:
    kiln::WindowHandle window_;
    kiln::RendererHandle renderer_;
    std::string error_;
    std::string name_;
};

void BM_BunnymarkEngine(benchmark::State& state, const std::string& driver) {
    // Declared first so that it is destroyed last, after the engine, the scene and the renderer
    // wrapper that draw through it.
    Video video(driver);
    if (!video.renderer()) {
        state.SkipWithError(("no " + driver + " video: " + video.error()).c_str());
        return;
    }
    kiln::Engine::Options options;
    options.storeInMemory = true;
    kiln::Engine engine(std::move(options));
    auto scene = kiln::Scene::create();
    auto all = motions(static_cast<int>(state.range(0)));
    // One parent per texture, as a game groups sprites that share a picture.
    std::array<std::shared_ptr<kiln::Node>, kTextures> groups;
    for (int t = 0; t < kTextures; ++t) {
        auto texture = std::make_shared<kiln::Texture>("bunny", bunnyPicture(t));
        groups[t] = kiln::Node::create();
        // Deals the bunnies out in turn: group 1 takes 1, 5, 9 and so on, the same split as i %
        // kTextures in the hand-written loop. With 500 bunnies each group holds 125.
        for (std::size_t i = t; i < all.size(); i += kTextures) {
            auto bunny = kiln::makeNode<Bunny>(texture);
            bunny->start(all[i]);
            groups[t]->addChild(bunny);
        }
        scene->addChild(groups[t]);
    }
    engine.director().runWithScene(scene);
    kiln::SdlRenderer renderer(video.renderer());
    for (auto _ : state) {
        engine.stepFrame(kiln::Director::kFrameInterval);
        renderer.drawFrame(engine.director());
        SDL_RenderPresent(video.renderer());
    }
    // The batch count is that of the last frame drawn, to set against the hand-written loop's one
    // call per texture.
    state.SetLabel(video.rendererName() + ", " + std::to_string(renderer.lastFrameBatches()) +
                   " geometry calls a frame");
}

// The baseline for the engine: the same pictures, motions and clear-draw-present cycle, but with
// vertices computed in place and no scene, nodes or scheduler.
void BM_BunnymarkHandWritten(benchmark::State& state, const std::string& driver) {
    Video video(driver);
    if (!video.renderer()) {
        state.SkipWithError(("no " + driver + " video: " + video.error()).c_str());
        return;
    }
    SDL_Renderer* r = video.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Declared after the video so the textures are released while their renderer still exists.
    std::array<kiln::TextureHandle, kTextures> textures;
    for (int t = 0; t < kTextures; ++t) {
        auto picture = bunnyPicture(t);
        textures[t].reset(
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32));
        SDL_UpdateTexture(textures[t].get(), nullptr, picture->rgba.data(), 32 * 4);
        SDL_SetTextureBlendMode(textures[t].get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(textures[t].get(), SDL_ScaleModeLinear);
    }
    auto all = motions(static_cast<int>(state.range(0)));
    std::array<std::vector<SDL_Vertex>, kTextures> vertices;
    std::array<std::vector<int>, kTextures> indices;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    for (auto _ : state) {
        kiln::Letterbox box = kiln::Letterbox::fit(w, h);
        for (int t = 0; t < kTextures; ++t) {
            // Clearing keeps the capacity, so after the first frame the vectors are refilled
            // without allocating.
            vertices[t].clear();
            indices[t].clear();
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            Motion& m = all[i];
            move(m);
            // The corners with y = -1 take the picture's bottom edge (v = 1), so y grows upward
            // here and the negated angle turns positive degrees clockwise. At 90 degrees c is 0
            // and s is -16, which moves the top right corner to (x + 16, y - 16), the bottom
            // right.
            float radians = -m.degrees * std::numbers::pi_v<float> / 180;
            float c = std::cos(radians) * kSide / 2;
            float s = std::sin(radians) * kSide / 2;
            auto& v = vertices[i % kTextures];
            // Indices count within one texture's list, so each quad starts at the current vertex
            // count: the second bunny of a texture has base 4 and indices 4, 5, 6, 4, 6, 7.
            auto base = static_cast<int>(v.size());
            const float corners[4][4] = {
                {-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 1, 0}, {-1, 1, 0, 0}};
            for (const auto& k : corners) {
                kiln::Vec2 p = box.toOutput({m.x + c * k[0] - s * k[1], m.y + s * k[0] + c * k[1]});
                // White leaves the texture's colours as they are; only the vertex alpha makes the
                // sprite translucent.
                v.push_back({{p.x, p.y}, {255, 255, 255, kAlpha}, {k[2], k[3]}});
            }
            for (int index : {0, 1, 2, 0, 2, 3}) {
                indices[i % kTextures].push_back(base + index);
            }
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Draws all quads of one texture before the next, as the engine scene does with its
        // groups. At 8000 bunnies each call carries 8000 vertices and 12000 indices.
        for (int t = 0; t < kTextures; ++t) {
            SDL_RenderGeometry(r, textures[t].get(), vertices[t].data(),
                               static_cast<int>(vertices[t].size()), indices[t].data(),
                               static_cast<int>(indices[t].size()));
        }
        SDL_RenderPresent(r);
    }
    state.SetLabel(video.rendererName());
}

// Engine and hand-written loop side by side for each driver and N.
int registerAll() {
    for (const std::string& driver : drivers()) {
        for (auto [name, fn] : {std::pair{"engine", &BM_BunnymarkEngine},
                                std::pair{"hand_written", &BM_BunnymarkHandWritten}}) {
            // Wall time is what counts here, so that time spent outside the main thread's CPU
            // time, such as in a renderer's other threads, is measured too.
            benchmark::RegisterBenchmark(("BM_Bunnymark/" + driver + "/" + name).c_str(), fn,
                                         driver)
                ->Arg(500)
                ->Arg(2000)
                ->Arg(8000)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return 0;
}

// Initialized before main runs, so the benchmarks are already registered by then, and
// MILFOS_BENCH_DRIVERS must be set before the program starts.
const int registered = registerAll();

}  // namespace
